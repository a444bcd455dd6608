#pragma once

// The authored definition of one hit-targets drill. The record needs the shot tables' hit types,
// so it is defined in match/rules/HitTargetsDefinition.h; the game type names it
// TableTennisHitTargets::HitTargetsDefinition.
class HitTargetsDefinition;
