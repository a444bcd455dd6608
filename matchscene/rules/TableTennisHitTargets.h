#pragma once

#include "core/HitTargetsDefinition.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"

// The hit-targets training game type. So far it keeps the game type's neutral hooks.
class TableTennisHitTargets : public TableTennisGameTypeBase {
 public:
  using HitTargetsDefinition = ::HitTargetsDefinition;
};
