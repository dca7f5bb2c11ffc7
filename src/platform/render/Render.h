#pragma once
// Drawing scenes and widgets through OpenGL ES 3 and the SDL window.
