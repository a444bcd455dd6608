#pragma once

// Registers the progression assets' types by name, and wires the saved player into the modules
// below it: the name in formatted texts, the level of analytics events and the reminders switch
// of notifications.
void RegisterProgressionModule();
