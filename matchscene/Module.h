#pragma once

// The match scene's seam: the players the arena looks dress.
void RegisterMatchsceneModule();
