#pragma once

// The match scene's seams: what the versus intro, the statistics screen and the arena looks ask
// of the match controller.
void RegisterMatchsceneModule();
