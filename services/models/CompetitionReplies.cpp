/*
 * Binds the competition reply structs to protobuf tags, so that the shared record code can read
 * and write them without a parser for each struct. A descriptor joins a tag and a name to a member
 * pointer, and names the member that keeps unknown fields. The tag is what the bytes carry:
 * renaming a C++ member leaves stored data readable, while changing a tag does not. Nested records
 * have descriptors of their own.
 */
#include "services/models/CompetitionReplies.h"

#include "save/records/RecordDescriptor.h"

// CombinationLeads has the same two board lists at tags 2 and 3, not 4 and 5, so its bytes do not
// fit this record. Both timestamps are int64_t, so exchanging their tags would still compile.
const RecordDescriptor<EventLeads>& EventLeads::Descriptor() {
  // Built on the first call; C++ runs this initialisation once even if several threads arrive
  // together. Being static, it outlives the call, so the returned reference stays valid.
  static const RecordDescriptor<EventLeads> d(
      "ProtoModels.EventLeads",
      {
          Field(1, "competitionIndex", &EventLeads::competitionIndex),
          Field(2, "endTimestamp", &EventLeads::endTimestamp),
          Field(3, "startTimestamp", &EventLeads::startTimestamp),
          Field(4, "segmentedLeaderboards", &EventLeads::segmentedLeaderboards),
          Field(5, "nonSegmentedLeaderboards", &EventLeads::nonSegmentedLeaderboards),
          Field(6, "eventId", &EventLeads::eventId),
      },
      &EventLeads::extensions);
  return d;
}

using Update = UpdateLeadResponse::LeaderboardUpdate;

// Tag 5 fills score1 and tag 9 fills score, where a board's own entry has score and scoreComposit.
// Tags 10, 11 and 20 of that entry have no row here, so they end up in extensions.
const RecordDescriptor<Update::Ranking>& Update::Ranking::Descriptor() {
  static const RecordDescriptor<Update::Ranking> d("ProtoModels.UpdateLeadResponse.LeaderboardUpdate.Ranking",
                                                   {
                                                       Field(1, "name", &Update::Ranking::name),
                                                       Field(2, "playerId", &Update::Ranking::playerId),
                                                       Field(3, "stars", &Update::Ranking::stars),
                                                       Field(4, "country", &Update::Ranking::country),
                                                       Field(5, "score1", &Update::Ranking::score1),
                                                       Field(6, "leaderboardIndex", &Update::Ranking::leaderboardIndex),
                                                       Field(7, "imageUrl", &Update::Ranking::imageUrl),
                                                       Field(8, "score2", &Update::Ranking::score2),
                                                       Field(9, "score", &Update::Ranking::score),
                                                   },
                                                   &Update::Ranking::extensions);
  return d;
}

// Tags and names match Lead::Leaderboard::Prize row by row, but the tables are separate: a field
// added to one must be added to the other to keep them alike.
const RecordDescriptor<Update::Prize>& Update::Prize::Descriptor() {
  static const RecordDescriptor<Update::Prize> d(
      "ProtoModels.UpdateLeadResponse.LeaderboardUpdate.Prize",
      {
          Field(1, "prize_rank", &Update::Prize::prize_rank),
          Field(2, "prize_cash", &Update::Prize::prize_cash),
          Field(3, "prize_coins", &Update::Prize::prize_coins),
          Field(4, "name", &Update::Prize::name),
          Field(5, "min_rank", &Update::Prize::min_rank),
          Field(6, "max_rank", &Update::Prize::max_rank),
          Field(7, "min_rank_value_type", &Update::Prize::min_rank_value_type),
          Field(8, "max_rank_value_type", &Update::Prize::max_rank_value_type),
          Field(9, "prize_group_id", &Update::Prize::prize_group_id),
          Field(10, "rewards", &Update::Prize::rewards),
      },
      &Update::Prize::extensions);
  return d;
}

const RecordDescriptor<Update>& Update::Descriptor() {
  static const RecordDescriptor<Update> d("ProtoModels.UpdateLeadResponse.LeaderboardUpdate",
                                          {
                                              Field(1, "name", &Update::name),
                                              Field(2, "player", &Update::player),
                                              Field(3, "winnings", &Update::winnings),
                                          },
                                          &Update::extensions);
  return d;
}

// Both board lists have the same element type, so only tags 2 and 3 tell them apart. A
// responseCode of 0 is not written, and reads back the same as a missing one.
const RecordDescriptor<UpdateLeadResponse>& UpdateLeadResponse::Descriptor() {
  static const RecordDescriptor<UpdateLeadResponse> d(
      "ProtoModels.UpdateLeadResponse",
      {
          Field(1, "responseCode", &UpdateLeadResponse::responseCode),
          Field(2, "updatedLeaderboards", &UpdateLeadResponse::updatedLeaderboards),
          Field(3, "lastPlaces", &UpdateLeadResponse::lastPlaces),
          Field(4, "shouldUploadReplay", &UpdateLeadResponse::shouldUploadReplay),
      },
      &UpdateLeadResponse::extensions);
  return d;
}

// Required() affects writing only: a default message becomes 08 00 instead of no bytes, while
// input without the flag still reads as false.
const RecordDescriptor<StatusMessage>& StatusMessage::Descriptor() {
  static const RecordDescriptor<StatusMessage> d("ProtoModels.StatusMessage",
                                                 {
                                                     Field(1, "success", &StatusMessage::success).Required(),
                                                     Field(2, "message", &StatusMessage::message),
                                                 },
                                                 &StatusMessage::extensions);
  return d;
}

// With currency unset and amount 0 the record takes nine bytes: key 11, then the eight bytes of
// the double. An empty but set currency puts 0A 00 in front, making eleven.
const RecordDescriptor<CurrencyExchange>& CurrencyExchange::Descriptor() {
  static const RecordDescriptor<CurrencyExchange> d("ProtoModels.CurrencyExchange",
                                                    {
                                                        Field(1, "currency", &CurrencyExchange::currency),
                                                        Field(2, "amount", &CurrencyExchange::amount).Required(),
                                                    },
                                                    &CurrencyExchange::extensions);
  return d;
}
