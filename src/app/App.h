#pragma once
// Start-up of the program: the command line, the headless runner and the windowed game.
