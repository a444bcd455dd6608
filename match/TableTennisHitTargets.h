#pragma once

#include "match/HitTargetsDefinition.h"
#include "match/rules/TableTennisGameTypeBase.h"

// The hit-targets training game type. So far it keeps the game type's neutral hooks.
class TableTennisHitTargets : public TableTennisGameTypeBase {
 public:
  using HitTargetsDefinition = ::HitTargetsDefinition;
};
