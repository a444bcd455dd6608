#include "physics/Module.h"

#include "engine/Resources.h"
#include "physics/scene/PhysicsEngineTestScene.h"
#include "physics/scene/PhysicsEngineTestTable.h"

void RegisterPhysicsModule() {
  engine::Resources::RegisterAssetType<ZbPhysics::PhysicsEngineTestTable>(ZbPhysics::PhysicsEngineTestTable::kTypeName);
  ZbPhysics::PhysicsEngineTestScene::Register();
}
