#pragma once

// Adds the save module's record types to the record registry.
void RegisterSaveModule();
