#pragma once

// Wires the shell into the modules below it (the way back to the menu after a match) and
// registers the game's scenes and templates (an engine reset drops the scenes: register again).
void RegisterShellModule();
