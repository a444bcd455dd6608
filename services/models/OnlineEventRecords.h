#pragma once

// The timed online events as the back end publishes them. Nothing in the game sends for or reads
// them; they keep fields they do not know.

#include <cstdint>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

struct OnlineEvent {
  // A named text value.
  struct DataPoint {
    std::string name;
    std::string data_string;
    ProtoExtensionStore extensions;

    bool operator==(const DataPoint&) const = default;
    static const RecordDescriptor<DataPoint>& Descriptor();
  };

  // One button of a panel.
  struct ButtonList {
    std::string text;
    std::string url;
    ProtoExtensionStore extensions;

    bool operator==(const ButtonList&) const = default;
    static const RecordDescriptor<ButtonList>& Descriptor();
  };

  struct InfoPanel {
    std::string imageUrl;
    std::string title;
    std::string footer;
    std::string main;
    std::vector<ButtonList> buttonList;
    ProtoExtensionStore extensions;

    bool operator==(const InfoPanel&) const = default;
    static const RecordDescriptor<InfoPanel>& Descriptor();
  };

  struct EventMessage {
    std::string sender_image;
    std::string promoted_player_image;
    std::string promoted_player_name;
    std::string title;
    std::string open_link;
    std::string message;
    ProtoExtensionStore extensions;

    bool operator==(const EventMessage&) const = default;
    static const RecordDescriptor<EventMessage>& Descriptor();
  };

  int64_t startTimeTimestamp = 0;
  int64_t endTimeTimestamp = 0;
  std::string name;
  std::string eventId;
  int32_t min_client_version = 0;
  std::vector<DataPoint> data;
  std::string imageUrl;
  std::string description;
  std::vector<InfoPanel> panel;
  std::vector<EventMessage> messages;
  ProtoExtensionStore extensions;

  bool operator==(const OnlineEvent&) const = default;
  static const RecordDescriptor<OnlineEvent>& Descriptor();
};

struct OnlineEventsList {
  int64_t serverTimeTimestamp = 0;
  std::vector<OnlineEvent> eventsList;
  ProtoExtensionStore extensions;

  bool operator==(const OnlineEventsList&) const = default;
  static const RecordDescriptor<OnlineEventsList>& Descriptor();
};

struct OnlineEventMessageList {
  std::vector<OnlineEvent::EventMessage> messages;
  ProtoExtensionStore extensions;

  bool operator==(const OnlineEventMessageList&) const = default;
  static const RecordDescriptor<OnlineEventMessageList>& Descriptor();
};
