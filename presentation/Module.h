#pragma once

// Registers the presentation module's shipped asset by name: ArenaCustomizations.
void RegisterPresentationModule();
