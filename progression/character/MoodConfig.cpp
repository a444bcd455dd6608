/*
 * Picks the sprite for a mood in one pass over the stages and reads the stages from JSON through
 * field tables built on first use. The pass also keeps the stages that reach lowest and highest,
 * so the list needs no order.
 */
#include "progression/character/MoodConfig.h"

#include "engine/Json.h"

const std::string& MoodConfig::GetSpriteForMood(float mood) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string none;
  const MoodStage* lowest = nullptr;
  const MoodStage* highest = nullptr;
  for (const MoodStage& stage : stages) {
    if (stage.IsStageActive(mood)) return stage.spriteName;
    if (stage.IsLowerStage(lowest)) lowest = &stage;
    if (stage.IsHigherStage(highest)) highest = &stage;
  }
  if (lowest != nullptr && mood <= lowest->minMood) return lowest->spriteName;
  // Stages exclude their upper end, so a mood of 1.0 above a stage of 0.7 to 1.0 is answered here.
  if (highest != nullptr && mood >= highest->maxMood) return highest->spriteName;
  return none;
}

void from_json(const nlohmann::json& j, MoodConfig::MoodStage& stage) {
  using Stage = MoodConfig::MoodStage;
  static const engine::json::Fields<Stage> fields = engine::json::Fields<Stage>()
                                                        .Add("spriteName", &Stage::spriteName)
                                                        .Add("minMood", &Stage::minMood)
                                                        .Add("maxMood", &Stage::maxMood);
  fields.Read(j, stage);
}

void from_json(const nlohmann::json& j, MoodConfig& config) {
  static const engine::json::Fields<MoodConfig> fields =
      engine::json::Fields<MoodConfig>().Add("stages", &MoodConfig::stages);
  fields.Read(j, config);
}
