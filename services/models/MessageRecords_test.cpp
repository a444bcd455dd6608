#include "services/models/MessageRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/models/proto/message_records.pb.h"
#include "services/models/proto/status_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;
using Message = ServerMessages::ZbServerMessage;

class MessageRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(MessageRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, MessageRecordsTest,
    ::testing::Values(
        KeepingRow<ServerMessages, wirecheck::ServerMessages>(),
        KeepingRow<Message, wirecheck::ServerMessages_ZbServerMessage>(),
        KeepingRow<Message::Sender, wirecheck::ServerMessages_ZbServerMessage_Sender>(),
        KeepingRow<Message::Attachment, wirecheck::ServerMessages_ZbServerMessage_Attachment>(),
        KeepingRow<Message::Attachment::Params, wirecheck::ServerMessages_ZbServerMessage_Attachment_Params>(),
        KeepingRow<CompetitionMessage, wirecheck::CompetitionMessage>(),
        KeepingRow<MessageDetails, wirecheck::MessageDetails>(),
        KeepingRow<MessageDetails::MessagePoint, wirecheck::MessageDetails_MessagePoint>(),
        KeepingRow<MessageDetails::MessageBody, wirecheck::MessageDetails_MessageBody>(),
        KeepingRow<MessageDetails::MessageAttachment, wirecheck::MessageDetails_MessageAttachment>(),
        KeepingRow<MessageList, wirecheck::MessageList>()),
    record_check::CaseName);

TEST(MessageRecordsBytes, SetTextsAreWrittenEvenWhenEmptyAndPlainOnesNot) {
  Message message;
  message.title = "";
  message.imageUrl = "";
  EXPECT_EQ(Encoded(message), (Bytes{0x0A, 0x00}));
  const auto read = Decoded<Message>(Bytes{0x0A, 0x00});
  EXPECT_EQ(read.title, std::optional<std::string>(""));
  EXPECT_FALSE(read.message);
}

TEST(MessageRecordsBytes, TheActiveCompetitionWritesBothFieldsAlways) {
  EXPECT_EQ(Encoded(CompetitionMessage{}), (Bytes{0x08, 0x00, 0x18, 0x00}));
  // Tag 2 is not one of its fields: kept.
  const auto read = Decoded<CompetitionMessage>(Bytes{0x10, 0x04, 0x18, 0x3C});
  EXPECT_EQ(read.compEndTimestamp, 60);
  EXPECT_EQ(Encoded(read), (Bytes{0x08, 0x00, 0x18, 0x3C, 0x10, 0x04}));
}

TEST(MessageRecordsBytes, MessageDetailsKeepsEverythingAndAPointKeepsTagsAfterSixteen) {
  const Bytes anything = {0x08, 0x05, 0x12, 0x01, 'x'};
  const auto details = Decoded<MessageDetails>(anything);
  EXPECT_EQ(details.extensions, anything);
  EXPECT_EQ(Encoded(details), anything);

  const Bytes point = {0xA0, 0x01, 0x07, 0x82, 0x01, 0x01, 'd'};
  const auto read = Decoded<MessageDetails::MessagePoint>(point);
  EXPECT_EQ(read.send_date, "d");
  EXPECT_EQ(Encoded(read), (Bytes{0x82, 0x01, 0x01, 'd', 0xA0, 0x01, 0x07}));
}

}  // namespace
