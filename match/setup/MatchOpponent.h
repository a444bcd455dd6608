#pragma once

#include <string>

#include "match/setup/MatchSetupRecord.h"
#include "match/shot/PlayerSkillType.h"

// Which computer-player behaviour drives an opponent: an index into its definitions.
struct AiBehaviourIndex {
  int index = 0;
};

// What the computer player reads of a career or tournament opponent: its computer-player
// definition, skills, gear and pace. The module that keeps the opponents implements it.
class MatchOpponent : public MatchSetupRecord {
 public:
  // Index into the racket computer's definitions, AiPlayerDefinitions.
  virtual int AiDefinitionIndex() const = 0;
  virtual float SkillValue(PlayerSkillType type) const = 0;
  // Catalogue ids of the opponent's racket and shoes.
  virtual const std::string& RacketId() const = 0;
  virtual const std::string& ShoeId() const = 0;
  // Factor of the shoes' speed, and of the shots it takes the shoes to tire (0 counts as 1).
  virtual float SpeedMult() const = 0;
  virtual float EnduranceMult() const = 0;
};
