#pragma once

// Registers the screen framework's shipped assets by name (UIStyle, PredefinedMessages) and opens
// the rating page through the platform's support menu.
void RegisterScreensModule();
