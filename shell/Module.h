#pragma once

// Wires the shell into the modules below it: the way back to the menu after a match.
void RegisterShellModule();
