#pragma once

#include <memory>

#include "match/setup/MatchSetupRecord.h"
#include "multiplayer/lobby/IntroExchange.h"
#include "multiplayer/network/MIntro.h"

// The own intro of the lobbies, from the saved player: name, flag, rating, record, coins, gear,
// looks and skills. The exchange sets the version, stamp, support room, id and place.
namespace online_intro {

MIntro Create(IntroExchange::Lobby lobby);
// The opponent's skills record (RemoteStats) from its intro.
std::shared_ptr<const MatchSetupRecord> RemoteSkills(const MIntro& peer);
// Sets the exchange's intro and skills sources and its clock.
void Attach(IntroExchange& exchange);

}  // namespace online_intro
