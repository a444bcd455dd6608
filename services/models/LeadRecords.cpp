/*
 * Binds the leaderboard records to protobuf tags for the shared record code. Lead and
 * CombinationLeads are the outer replies; below them come boards, then entries, prizes and rank
 * ranges, each with a descriptor of its own. EventLeads reuses both board types, so a change to
 * their tables alters that reply as well. Similar records here place like-named fields at
 * different tags, so rows must not be copied between them unchecked.
 */
#include "services/models/LeadRecords.h"

#include "save/records/RecordDescriptor.h"

// Tags 12 to 19 have no row, so input that uses them is kept in extensions. From 16 on a key needs
// two bytes: rank2 at tag 20 with length-prefixed data is 20 * 8 + 2 = 162, written as A2 01.
const RecordDescriptor<Lead::Leaderboard::Ranking>& Lead::Leaderboard::Ranking::Descriptor() {
  // Initialised once, on the first call, even when threads race to it; later calls return the same
  // object.
  static const RecordDescriptor<Lead::Leaderboard::Ranking> d(
      "ProtoModels.Lead.Leaderboard.Ranking",
      {
          Field(1, "name", &Lead::Leaderboard::Ranking::name),
          Field(2, "playerId", &Lead::Leaderboard::Ranking::playerId),
          Field(3, "stars", &Lead::Leaderboard::Ranking::stars),
          Field(4, "country", &Lead::Leaderboard::Ranking::country),
          Field(5, "score", &Lead::Leaderboard::Ranking::score),
          Field(6, "leaderboardIndex", &Lead::Leaderboard::Ranking::leaderboardIndex),
          Field(7, "imageUrl", &Lead::Leaderboard::Ranking::imageUrl),
          Field(8, "score2", &Lead::Leaderboard::Ranking::score2),
          Field(9, "scoreComposit", &Lead::Leaderboard::Ranking::scoreComposit),
          Field(10, "replayId", &Lead::Leaderboard::Ranking::replayId),
          Field(11, "replayLikes", &Lead::Leaderboard::Ranking::replayLikes),
          Field(20, "rank2", &Lead::Leaderboard::Ranking::rank2),
      },
      &Lead::Leaderboard::Ranking::extensions);
  return d;
}

// UpdateLeadResponse has a prize type with these same ten rows. The types are unrelated in C++, so
// the compiler does not notice if their tags drift apart.
const RecordDescriptor<Lead::Leaderboard::Prize>& Lead::Leaderboard::Prize::Descriptor() {
  static const RecordDescriptor<Lead::Leaderboard::Prize> d(
      "ProtoModels.Lead.Leaderboard.Prize",
      {
          Field(1, "prize_rank", &Lead::Leaderboard::Prize::prize_rank),
          Field(2, "prize_cash", &Lead::Leaderboard::Prize::prize_cash),
          Field(3, "prize_coins", &Lead::Leaderboard::Prize::prize_coins),
          Field(4, "name", &Lead::Leaderboard::Prize::name),
          Field(5, "min_rank", &Lead::Leaderboard::Prize::min_rank),
          Field(6, "max_rank", &Lead::Leaderboard::Prize::max_rank),
          Field(7, "min_rank_value_type", &Lead::Leaderboard::Prize::min_rank_value_type),
          Field(8, "max_rank_value_type", &Lead::Leaderboard::Prize::max_rank_value_type),
          Field(9, "prize_group_id", &Lead::Leaderboard::Prize::prize_group_id),
          Field(10, "rewards", &Lead::Leaderboard::Prize::rewards),
      },
      &Lead::Leaderboard::Prize::extensions);
  return d;
}

// winnings and totalInLead have tags 5 and 6 here and in a segmented board, but tags 2 to 4
// differ. Tag 3 is player here and rankRange there, so the two kinds of board cannot stand in for
// each other.
const RecordDescriptor<Lead::Leaderboard>& Lead::Leaderboard::Descriptor() {
  static const RecordDescriptor<Lead::Leaderboard> d("ProtoModels.Lead.Leaderboard",
                                                     {
                                                         Field(1, "name", &Lead::Leaderboard::name),
                                                         Field(2, "rankings", &Lead::Leaderboard::rankings),
                                                         Field(3, "player", &Lead::Leaderboard::player),
                                                         Field(4, "prizes", &Lead::Leaderboard::prizes),
                                                         Field(5, "winnings", &Lead::Leaderboard::winnings),
                                                         Field(6, "totalInLead", &Lead::Leaderboard::totalInLead),
                                                     },
                                                     &Lead::Leaderboard::extensions);
  return d;
}

// Coins come before cash, at tags 1 and 2, while a board's Prize has cash at 2 and coins at 3.
// Reading one as the other would mix up the amounts.
const RecordDescriptor<Lead::SegmentedLeaderboard::RankRange::Prizes>&
Lead::SegmentedLeaderboard::RankRange::Prizes::Descriptor() {
  // The text name spells out the whole nesting by hand. The compiler checks the member pointers
  // against the type but not these strings, so moving or renaming the struct leaves them as they
  // are.
  static const RecordDescriptor<Lead::SegmentedLeaderboard::RankRange::Prizes> d(
      "ProtoModels.Lead.SegmentedLeaderboard.RankRange.Prizes",
      {
          Field(1, "gets_coins", &Lead::SegmentedLeaderboard::RankRange::Prizes::gets_coins),
          Field(2, "gest_cash", &Lead::SegmentedLeaderboard::RankRange::Prizes::gest_cash),
      },
      &Lead::SegmentedLeaderboard::RankRange::Prizes::extensions);
  return d;
}

// Prizes belong to the range and not to its players: one prizes field at tag 2 stands beside the
// players at tag 3.
const RecordDescriptor<Lead::SegmentedLeaderboard::RankRange>& Lead::SegmentedLeaderboard::RankRange::Descriptor() {
  static const RecordDescriptor<Lead::SegmentedLeaderboard::RankRange> d(
      "ProtoModels.Lead.SegmentedLeaderboard.RankRange",
      {
          Field(1, "name", &Lead::SegmentedLeaderboard::RankRange::name),
          Field(2, "prizes", &Lead::SegmentedLeaderboard::RankRange::prizes),
          Field(3, "players", &Lead::SegmentedLeaderboard::RankRange::players),
      },
      &Lead::SegmentedLeaderboard::RankRange::extensions);
  return d;
}

// The entries sit one level deeper than in a plain board: rankRange holds the players, and there
// is no rankings or prizes row at this level. Code that walks the boards has to handle the two
// kinds separately.
const RecordDescriptor<Lead::SegmentedLeaderboard>& Lead::SegmentedLeaderboard::Descriptor() {
  static const RecordDescriptor<Lead::SegmentedLeaderboard> d(
      "ProtoModels.Lead.SegmentedLeaderboard",
      {
          Field(1, "name", &Lead::SegmentedLeaderboard::name),
          Field(2, "priority", &Lead::SegmentedLeaderboard::priority),
          Field(3, "rankRange", &Lead::SegmentedLeaderboard::rankRange),
          Field(4, "player", &Lead::SegmentedLeaderboard::player),
          Field(5, "winnings", &Lead::SegmentedLeaderboard::winnings),
          Field(6, "totalInLead", &Lead::SegmentedLeaderboard::totalInLead),
      },
      &Lead::SegmentedLeaderboard::extensions);
  return d;
}

// All boards of this reply share the one list at tag 2, which moves the end time to tag 3.
const RecordDescriptor<Lead>& Lead::Descriptor() {
  static const RecordDescriptor<Lead> d("ProtoModels.Lead",
                                        {
                                            Field(1, "competitionIndex", &Lead::competitionIndex),
                                            Field(2, "leaderboards", &Lead::leaderboards),
                                            Field(3, "compEndTimestamp", &Lead::compEndTimestamp),
                                        },
                                        &Lead::extensions);
  return d;
}

// Two board lists take tags 2 and 3, so compEndTimestamp is at 4 and not at 3 as in Lead.
// EventLeads orders the same kinds of data differently again, with the lists at 4 and 5, so the
// bytes must be decoded with the descriptor of the reply that was sent.
const RecordDescriptor<CombinationLeads>& CombinationLeads::Descriptor() {
  static const RecordDescriptor<CombinationLeads> d(
      "ProtoModels.CombinationLeads",
      {
          Field(1, "competitionIndex", &CombinationLeads::competitionIndex),
          Field(2, "segmentedLeaderboards", &CombinationLeads::segmentedLeaderboards),
          Field(3, "nonSegmentedLeaderboards", &CombinationLeads::nonSegmentedLeaderboards),
          Field(4, "compEndTimestamp", &CombinationLeads::compEndTimestamp),
      },
      &CombinationLeads::extensions);
  return d;
}
