#pragma once

// The authored definition of one hit-targets drill (the record lives with the training game
// types; the game type names it TableTennisHitTargets::HitTargetsDefinition).
class HitTargetsDefinition;
