#pragma once

// Wires the shell into the modules below it (the way back to the menu after a match) and
// registers the game's scenes and templates (an engine reset drops the scenes: register again).
void RegisterShellModule();

// Every module from the core up to the shell registers what it owns, lowest first, as the game and
// the tools program start (each adds the modules above the shell after it).
void RegisterModulesThroughShell();
