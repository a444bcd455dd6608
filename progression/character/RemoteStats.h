#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/setup/MatchParameters.h"
#include "match/setup/MatchSetupRecord.h"
#include "progression/character/SkillProvider.h"
#include "progression/store/StoreItemAdapter.h"
#include "save/records/PlayerModelRecords.h"

// The online opponent's skills, from its intro: the level of each listed skill on the level
// curve, the racket's and the shoe's visual speeds. The lobby keeps it in the match parameters
// (MultiplayerParams::remoteSkills); Of reads it back.
class RemoteStats : public SkillProvider, public MatchSetupRecord {
 public:
  std::vector<SkillLevel> skills;
  float normalizedVisualSpeed = 0;
  std::unique_ptr<StoreItemAdapter::StoreRacket> racket;

  // The racket is the store item with that id (none when the catalogue has none).
  RemoteStats(std::vector<SkillLevel> skillList, float visualSpeed, const std::string& racketId);

  // Racket: the racket's visual speed; Speed: the shoe's; any other skill: its level on the
  // level curve plus the progress within it (a skill the intro does not list counts as level 0).
  float DoGetSkillValue(SkillType skillTypeIndex) const override;
  // The listed skill of that type, or a level-0 record (not added).
  SkillLevel GetOrAddSkill(SkillType skillTypeIndex) const;

  // The remote skills the match parameters hold, or null.
  static const RemoteStats* Of(const MatchParameters::MatchParams& params);
};
