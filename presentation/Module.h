#pragma once

// Registers the presentation module's shipped assets by name: ArenaCustomizations,
// CameraBehavioursDB and CameraSettings.
void RegisterPresentationModule();
