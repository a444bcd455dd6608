#include "progression/challenges/PlayerSkills.h"

#include "engine/Json.h"
#include "match/shot/LoopParams.h"

const PlayerSkills::SkillGroupLevel* PlayerSkills::CurrentSkillGroupLevel(SkillGroup /*skillGroup*/) const {
  // No skill item is passed while skill items carry no progress.
  return nullptr;
}

void from_json(const nlohmann::json& j, PlayerSkills::SkillGroupLevel& level) {
  using Level = PlayerSkills::SkillGroupLevel;
  static const engine::json::Fields<Level> fields = engine::json::Fields<Level>()
                                                        .Add("skillGroup", &Level::skillGroup)
                                                        .Add("index", &Level::index)
                                                        // An object gives the level its own loop parameters (unset keys
                                                        // at the loop defaults); null or no key leaves it without.
                                                        .Custom("loopParams", [](const nlohmann::json& v, Level& l) {
                                                          LoopParams loop;
                                                          engine::json::ReadValue(v, loop);
                                                          l.loopParams = std::make_shared<const LoopParams>(loop);
                                                        });
  fields.Read(j, level);
}

void from_json(const nlohmann::json& j, PlayerSkills& skills) {
  static const engine::json::Fields<PlayerSkills> fields =
      engine::json::Fields<PlayerSkills>().Add("skillLevels", &PlayerSkills::skillLevels);
  fields.Read(j, skills);
}
