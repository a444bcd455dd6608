#include "match/player/TTAiPlayerDefinitions.h"

#include <gtest/gtest.h>

#include "core/testing/ShippedAssets.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

class AiDefinitionsTest : public engine::testing::EngineTest {};

TEST_F(AiDefinitionsTest, AnIndexOutsideTheLadderGivesItsNearestEnd) {
  TTAiPlayerDefinitions defs;
  EXPECT_EQ(defs.GetDefinition(0), nullptr);
  for (const char* name : {"a", "b", "c"}) {
    TTAiPlayerDefinition d;
    d.name = name;
    defs.players.push_back(d);
  }
  struct Case {
    int index;
    const char* name;
  };
  for (const Case c :
       {Case{-5, "a"}, Case{-1, "a"}, Case{0, "a"}, Case{1, "b"}, Case{2, "c"}, Case{3, "c"}, Case{99, "c"}}) {
    const TTAiPlayerDefinition* d = defs.GetDefinition(c.index);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, c.name) << c.index;
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(defs.players[static_cast<size_t>(i)].index(), i);
  EXPECT_EQ(defs.IndexOf("b"), 1);
  EXPECT_EQ(defs.IndexOf("zz"), -1);
}

TEST_F(AiDefinitionsTest, TheShippedLadderRisesFromWeakToStrongAndNoneIsFlawless) {
  EXPECT_EQ(ShippedAssetErrors({"TTAiPlayerDefinitions"}), std::vector<std::string>{});
  const auto defs = engine::Resources::Load<TTAiPlayerDefinitions>("TTAiPlayerDefinitions");
  ASSERT_TRUE(defs);
  ASSERT_GE(defs->players.size(), 3u);
  for (size_t i = 0; i < defs->players.size(); ++i) {
    const TTAiPlayerDefinition& d = defs->players[i];
    SCOPED_TRACE(d.name);
    EXPECT_FALSE(d.name.empty());
    EXPECT_GT(d.speedRange.min, 0.0f);
    EXPECT_GE(d.speedRange.max, d.speedRange.min);
    EXPECT_GT(d.shotsToMinSpeed, 0.0f);
    // Every opponent spreads its timing and power: none strikes perfectly every time.
    EXPECT_GT(d.timing.sigma2, 0.0f);
    EXPECT_GT(d.power.sigma2, 0.0f);
    if (i == 0) continue;
    const TTAiPlayerDefinition& weaker = defs->players[i - 1];
    EXPECT_GT(d.speedRange.max, weaker.speedRange.max);
    EXPECT_LT(d.timing.median, weaker.timing.median);
    EXPECT_LT(d.timing.sigma2, weaker.timing.sigma2);
    EXPECT_LT(d.power.sigma2, weaker.power.sigma2);
  }
}

}  // namespace
