#pragma once

// The sibling-game model families: their record types, added to the record codec's registry.
void RegisterModelsModule();
