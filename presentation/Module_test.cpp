#include "presentation/Module.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/testing/ShippedAssets.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "presentation/looks/ArenaCustomizations.h"

namespace {

class PresentationModuleTest : public engine::testing::EngineTest {};

TEST_F(PresentationModuleTest, ShippedArenaLooksReadStrictlyAsTheirRegisteredType) {
  EXPECT_EQ(ShippedAssetErrors({"ArenaCustomizations"}), std::vector<std::string>{});
  auto looks = engine::Resources::Load<ArenaCustomizations>("ArenaCustomizations");
  ASSERT_TRUE(looks);
  ASSERT_FALSE(looks->arenas.empty());
  EXPECT_NE(looks->GetArenaForName("ClubRoom"), nullptr);
  EXPECT_EQ(looks->GetArenaForNameOrDefault("Nowhere"), &looks->arenas.front());
}

TEST(ArenaCustomizationsTest, AMisspeltLookKeyIsRefusedWithItsPath) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"arenas": [{"lookName": "A"}, {"lookname": "B"}]})", "arenas[1].lookname: unknown key"},
      {R"({"arenas": [{"lookName": 3}]})", "arenas[0].lookName: expected a text, got number 3"},
      {R"({"arenas": {"lookName": "A"}})", "arenas: expected a list, got object {\"lookName\":\"A\"}"},
      {R"({"arena": []})", "arena: unknown key"},
  };
  for (const auto& c : cases) {
    ArenaCustomizations looks;
    try {
      from_json(nlohmann::json::parse(c.text), looks);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

}  // namespace
