#include "tools/LookPreviewTool.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "presentation/looks/BodySolids.h"
#include "social/looks/PersonaModel.h"
#include "tools/CustomisationImportPreview.h"

namespace {

using Use = CustomisationConfig::ShaderUseType;

class LookPreviewToolTest : public engine::testing::EngineTest {};

// Each previewed model stands as a body of solids, in the shirt of the character it is drawn as.
TEST_F(LookPreviewToolTest, EachModelStandsAsABodyInTheShirtOfItsUse) {
  LookPreviewTool::Register();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(LookPreviewTool::kScene));
  const auto tool = engine::Object::FindObjectOfType<LookPreviewTool>();
  ASSERT_TRUE(tool && tool->preview);
  ASSERT_EQ(tool->preview->modelConfigs.size(), 2u);
  for (const auto& config : tool->preview->modelConfigs) {
    ASSERT_TRUE(config.model);
    const auto torso = config.model->transform()->Find("Torso");
    ASSERT_TRUE(torso);
    const engine::Color shirt =
        config.shaderUseType == Use::MenuConfigPlayer ? BodySolids::kMenuShirt : BodySolids::kHumanShirt;
    const engine::Color got = torso->GetComponent<engine::Renderer>()->material.color;
    EXPECT_EQ(got.r, shirt.r);
    EXPECT_EQ(got.g, shirt.g);
    EXPECT_EQ(got.b, shirt.b);
    EXPECT_EQ(got.a, 1.0f);
    EXPECT_TRUE(config.model->transform()->Find("Arm"));
  }
}

}  // namespace
