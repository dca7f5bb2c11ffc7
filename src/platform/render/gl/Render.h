#pragma once
// The GL back end: draws the scene data of platform/render and the widgets through OpenGL ES 3
// in an SDL window. Linked only into the windowed program.
