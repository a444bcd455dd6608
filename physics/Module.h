#pragma once

// Registers the physics bench's table asset and its developer scene "PhysicsEngineTest".
void RegisterPhysicsModule();
