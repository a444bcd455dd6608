#include "services/models/OnlineEventRecords.h"

#include "save/records/RecordDescriptor.h"

const RecordDescriptor<OnlineEvent::DataPoint>& OnlineEvent::DataPoint::Descriptor() {
  static const RecordDescriptor<OnlineEvent::DataPoint> d(
      "ProtoModels.OnlineEvent.DataPoint",
      {
          Field(1, "name", &OnlineEvent::DataPoint::name),
          Field(2, "data_string", &OnlineEvent::DataPoint::data_string),
      },
      &OnlineEvent::DataPoint::extensions);
  return d;
}

const RecordDescriptor<OnlineEvent::ButtonList>& OnlineEvent::ButtonList::Descriptor() {
  static const RecordDescriptor<OnlineEvent::ButtonList> d("ProtoModels.OnlineEvent.ButtonList",
                                                           {
                                                               Field(1, "text", &OnlineEvent::ButtonList::text),
                                                               Field(2, "url", &OnlineEvent::ButtonList::url),
                                                           },
                                                           &OnlineEvent::ButtonList::extensions);
  return d;
}

const RecordDescriptor<OnlineEvent::InfoPanel>& OnlineEvent::InfoPanel::Descriptor() {
  static const RecordDescriptor<OnlineEvent::InfoPanel> d(
      "ProtoModels.OnlineEvent.InfoPanel",
      {
          Field(1, "imageUrl", &OnlineEvent::InfoPanel::imageUrl),
          Field(2, "title", &OnlineEvent::InfoPanel::title),
          Field(3, "footer", &OnlineEvent::InfoPanel::footer),
          Field(4, "main", &OnlineEvent::InfoPanel::main),
          Field(5, "buttonList", &OnlineEvent::InfoPanel::buttonList),
      },
      &OnlineEvent::InfoPanel::extensions);
  return d;
}

const RecordDescriptor<OnlineEvent::EventMessage>& OnlineEvent::EventMessage::Descriptor() {
  static const RecordDescriptor<OnlineEvent::EventMessage> d(
      "ProtoModels.OnlineEvent.EventMessage",
      {
          Field(1, "sender_image", &OnlineEvent::EventMessage::sender_image),
          Field(2, "promoted_player_image", &OnlineEvent::EventMessage::promoted_player_image),
          Field(3, "promoted_player_name", &OnlineEvent::EventMessage::promoted_player_name),
          Field(4, "title", &OnlineEvent::EventMessage::title),
          Field(5, "open_link", &OnlineEvent::EventMessage::open_link),
          Field(6, "message", &OnlineEvent::EventMessage::message),
      },
      &OnlineEvent::EventMessage::extensions);
  return d;
}

const RecordDescriptor<OnlineEvent>& OnlineEvent::Descriptor() {
  static const RecordDescriptor<OnlineEvent> d("ProtoModels.OnlineEvent",
                                               {
                                                   Field(1, "startTimeTimestamp", &OnlineEvent::startTimeTimestamp),
                                                   Field(2, "endTimeTimestamp", &OnlineEvent::endTimeTimestamp),
                                                   Field(3, "name", &OnlineEvent::name),
                                                   Field(4, "eventId", &OnlineEvent::eventId),
                                                   Field(5, "min_client_version", &OnlineEvent::min_client_version),
                                                   Field(6, "data", &OnlineEvent::data),
                                                   Field(7, "imageUrl", &OnlineEvent::imageUrl),
                                                   Field(8, "description", &OnlineEvent::description),
                                                   Field(9, "panel", &OnlineEvent::panel),
                                                   Field(10, "messages", &OnlineEvent::messages),
                                               },
                                               &OnlineEvent::extensions);
  return d;
}

const RecordDescriptor<OnlineEventsList>& OnlineEventsList::Descriptor() {
  static const RecordDescriptor<OnlineEventsList> d(
      "ProtoModels.OnlineEventsList",
      {
          Field(1, "serverTimeTimestamp", &OnlineEventsList::serverTimeTimestamp),
          Field(2, "eventsList", &OnlineEventsList::eventsList),
      },
      &OnlineEventsList::extensions);
  return d;
}

const RecordDescriptor<OnlineEventMessageList>& OnlineEventMessageList::Descriptor() {
  static const RecordDescriptor<OnlineEventMessageList> d("ProtoModels.OnlineEventMessageList",
                                                          {
                                                              Field(1, "messages", &OnlineEventMessageList::messages),
                                                          },
                                                          &OnlineEventMessageList::extensions);
  return d;
}
