#include "services/models/OnlineEventRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/models/proto/online_event_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;

class OnlineEventRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(OnlineEventRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(Records, OnlineEventRecordsTest,
                         ::testing::Values(KeepingRow<OnlineEvent, wirecheck::OnlineEvent>(),
                                           KeepingRow<OnlineEvent::DataPoint, wirecheck::OnlineEvent_DataPoint>(),
                                           KeepingRow<OnlineEvent::ButtonList, wirecheck::OnlineEvent_ButtonList>(),
                                           KeepingRow<OnlineEvent::InfoPanel, wirecheck::OnlineEvent_InfoPanel>(),
                                           KeepingRow<OnlineEvent::EventMessage, wirecheck::OnlineEvent_EventMessage>(),
                                           KeepingRow<OnlineEventsList, wirecheck::OnlineEventsList>(),
                                           KeepingRow<OnlineEventMessageList, wirecheck::OnlineEventMessageList>()),
                         record_check::CaseName);

TEST(OnlineEventRecordsBytes, ListsAndFieldOrder) {
  OnlineEventsList list;
  list.eventsList.emplace_back();
  EXPECT_EQ(Encoded(list), (Bytes{0x12, 0x00}));
  ASSERT_EQ(Decoded<OnlineEventsList>(Bytes{0x12, 0x00}).eventsList.size(), 1u);

  OnlineEvent event;
  event.panel.emplace_back();
  event.panel.emplace_back();
  event.data.emplace_back();
  EXPECT_EQ(Encoded(event), (Bytes{0x32, 0x00, 0x4A, 0x00, 0x4A, 0x00}));

  OnlineEvent::InfoPanel panel;
  panel.main = "x";
  EXPECT_EQ(Encoded(panel), (Bytes{0x22, 0x01, 'x'}));
}

}  // namespace
