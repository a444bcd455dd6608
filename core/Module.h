#pragma once

// Registers the core module's shipped assets by name: Config, SettingsUI and AppVersioning.
void RegisterCoreModule();
