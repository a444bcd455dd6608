#pragma once

// Registers the match module's shipped assets by name: BallFlightConstants and HitParamsDB.
void RegisterMatchModule();
