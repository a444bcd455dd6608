#include "tools/LookPreviewTool.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "presentation/looks/CharacterRig.h"
#include "social/looks/PersonaModel.h"
#include "tools/CustomisationImportPreview.h"

namespace {

using Use = CustomisationConfig::ShaderUseType;

class LookPreviewToolTest : public engine::testing::EngineTest {};

// Each previewed model stands as a dressable body, its parts bent by its own rig and dressed in
// the preview's looks for the place it is drawn as.
TEST_F(LookPreviewToolTest, EachModelStandsAsADressedBody) {
  LookPreviewTool::Register();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(LookPreviewTool::kScene));
  engine::Runtime::Step();
  const auto tool = engine::Object::FindObjectOfType<LookPreviewTool>();
  ASSERT_TRUE(tool && tool->preview);
  ASSERT_EQ(tool->preview->modelConfigs.size(), 2u);
  for (const auto& config : tool->preview->modelConfigs) {
    ASSERT_TRUE(config.model);
    const auto rig = config.model->GetComponent<CharacterRig>();
    ASSERT_TRUE(rig);
    const auto shirt = config.model->transform()->Find("Shirt001");
    ASSERT_TRUE(shirt);
    const auto skin = shirt->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->Bends());
    EXPECT_EQ(skin->bones, rig->BoneList());
  }
}

}  // namespace
