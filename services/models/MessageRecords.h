#pragma once

// The back end's message replies: the player's messages with their attachments, the message
// lists of the event and app messages requests, and the active competition. They keep fields
// they do not know.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"
#include "services/models/LeadRecords.h"

// Texts held in std::optional are written whenever set, also when empty; plain texts only when
// not empty.
struct ServerMessages {
  struct ZbServerMessage {
    struct Sender {
      std::optional<std::string> name;
      std::string FBId;
      ProtoExtensionStore extensions;

      bool operator==(const Sender&) const = default;
      static const RecordDescriptor<Sender>& Descriptor();
    };

    struct Attachment {
      // One argument; a handler reads the member it expects.
      struct Params {
        std::string stringArg;
        int32_t intArg = 0;
        float floatArg = 0.0f;
        bool boolArg = false;
        ProtoExtensionStore extensions;

        bool operator==(const Params&) const = default;
        static const RecordDescriptor<Params>& Descriptor();
      };

      // The handler key.
      std::optional<std::string> functionKey;
      std::vector<Params> args;
      ProtoExtensionStore extensions;

      bool operator==(const Attachment&) const = default;
      static const RecordDescriptor<Attachment>& Descriptor();
    };

    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<std::string> type;
    Nested<Sender> sender;
    // Empty shows a default picture.
    std::string imageUrl;
    std::vector<Attachment> attachments;
    // The message's id for marking it read.
    std::optional<std::string> requestId;
    ProtoExtensionStore extensions;

    bool operator==(const ZbServerMessage&) const = default;
    static const RecordDescriptor<ZbServerMessage>& Descriptor();
  };

  std::vector<ZbServerMessage> messages;
  ProtoExtensionStore extensions;

  bool operator==(const ServerMessages&) const = default;
  static const RecordDescriptor<ServerMessages>& Descriptor();
};

// The active competition; both fields are written always. compEndTimestamp is the seconds from
// the reply until the competition ends.
struct CompetitionMessage {
  int32_t competitionIndex = 0;
  int64_t compEndTimestamp = 0;
  ProtoExtensionStore extensions;

  bool operator==(const CompetitionMessage&) const = default;
  static const RecordDescriptor<CompetitionMessage>& Descriptor();
};

// Declares no fields: read, it keeps every field as unknown and writes them back.
struct MessageDetails {
  struct MessageAttachment {
    std::string attachment;
    ProtoExtensionStore extensions;

    bool operator==(const MessageAttachment&) const = default;
    static const RecordDescriptor<MessageAttachment>& Descriptor();
  };

  struct MessageBody {
    std::string data;
    std::string message;
    ProtoExtensionStore extensions;

    bool operator==(const MessageBody&) const = default;
    static const RecordDescriptor<MessageBody>& Descriptor();
  };

  // One message of a message list.
  struct MessagePoint {
    int64_t message_id = 0;
    int64_t sender = 0;
    int64_t player_id = 0;
    int64_t send_date_old = 0;
    std::string app;
    bool is_read = false;
    Nested<MessageBody> message_body;
    int64_t external_id = 0;
    std::string external_id_type;
    int64_t external_index = 0;
    Nested<MessageAttachment> attachments;
    std::string title;
    std::string sender_img;
    Nested<Lead::Leaderboard::Ranking> rank_obj;
    std::string send_date;
    ProtoExtensionStore extensions;

    bool operator==(const MessagePoint&) const = default;
    static const RecordDescriptor<MessagePoint>& Descriptor();
  };

  ProtoExtensionStore extensions;

  bool operator==(const MessageDetails&) const = default;
  static const RecordDescriptor<MessageDetails>& Descriptor();
};

struct MessageList {
  std::vector<MessageDetails::MessagePoint> messages;
  ProtoExtensionStore extensions;

  bool operator==(const MessageList&) const = default;
  static const RecordDescriptor<MessageList>& Descriptor();
};
