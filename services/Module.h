#pragma once

// Adds the back end's record types (leaderboards replies, winnings) to the record registry.
void RegisterServicesModule();
