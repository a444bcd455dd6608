#pragma once

#include <cstdint>
#include <span>

// The friends' profiles fuzz check over one input: read as the back end's profiles answer, every
// friend gives a profile (its career decoded or empty, its stars summed without overflow); read as
// a friend's career file text, the profile holds what the codec reads, or an empty career when the
// text is too long or does not decode. Traps on a broken rule.
void FuzzFriendProfiles(std::span<const uint8_t> input);
