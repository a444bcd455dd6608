/*
 * Opens the "physics" seam level, then registers the test table's asset type under its type name
 * and the test scene.
 */
#include "physics/Module.h"

#include "core/Seam.h"
#include "engine/Resources.h"
#include "physics/scene/PhysicsEngineTestScene.h"
#include "physics/scene/PhysicsEngineTestTable.h"

void RegisterPhysicsModule() {
  SeamRegistry::OpenLevel("physics");
  engine::Resources::RegisterAssetType<ZbPhysics::PhysicsEngineTestTable>(ZbPhysics::PhysicsEngineTestTable::kTypeName);
  ZbPhysics::PhysicsEngineTestScene::Register();
}
