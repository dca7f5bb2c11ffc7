#pragma once
// Start-up of the program: opens the stored settings and the trace, builds the engine with its
// services and scenes, and hands it to the headless runner or the window.

#include "app/CommandLine.h"

// The exit status: 0 after a normal end, 1 when the platform fails (no display), 2 for bad input.
int RunApp(const CommandLine& options);
