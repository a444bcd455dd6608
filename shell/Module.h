#pragma once

// Fills the seams through which the modules below reach the shell (scene loads, the menu around
// their screens, the stores, cloud sync) and registers the game's scenes, templates and headless
// commands (an engine reset drops the scenes: register again).
void RegisterShellModule();

// Every module from the core up to the shell registers what it owns, lowest first, as the game and
// the tools program start (each adds the modules above the shell after it).
void RegisterModulesThroughShell();
