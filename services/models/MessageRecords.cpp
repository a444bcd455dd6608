#include "services/models/MessageRecords.h"

#include "save/records/RecordDescriptor.h"

using Message = ServerMessages::ZbServerMessage;

const RecordDescriptor<Message::Sender>& Message::Sender::Descriptor() {
  static const RecordDescriptor<Message::Sender> d("ProtoModels.ServerMessages.ZbServerMessage.Sender",
                                                   {
                                                       Field(1, "name", &Message::Sender::name),
                                                       Field(2, "FBId", &Message::Sender::FBId),
                                                   },
                                                   &Message::Sender::extensions);
  return d;
}

const RecordDescriptor<Message::Attachment::Params>& Message::Attachment::Params::Descriptor() {
  static const RecordDescriptor<Message::Attachment::Params> d(
      "ProtoModels.ServerMessages.ZbServerMessage.Attachment.Params",
      {
          Field(1, "stringArg", &Message::Attachment::Params::stringArg),
          Field(2, "intArg", &Message::Attachment::Params::intArg),
          Field(3, "floatArg", &Message::Attachment::Params::floatArg),
          Field(4, "boolArg", &Message::Attachment::Params::boolArg),
      },
      &Message::Attachment::Params::extensions);
  return d;
}

const RecordDescriptor<Message::Attachment>& Message::Attachment::Descriptor() {
  static const RecordDescriptor<Message::Attachment> d("ProtoModels.ServerMessages.ZbServerMessage.Attachment",
                                                       {
                                                           Field(1, "functionKey", &Message::Attachment::functionKey),
                                                           Field(2, "args", &Message::Attachment::args),
                                                       },
                                                       &Message::Attachment::extensions);
  return d;
}

const RecordDescriptor<Message>& Message::Descriptor() {
  static const RecordDescriptor<Message> d("ProtoModels.ServerMessages.ZbServerMessage",
                                           {
                                               Field(1, "title", &Message::title),
                                               Field(2, "message", &Message::message),
                                               Field(3, "type", &Message::type),
                                               Field(4, "sender", &Message::sender),
                                               Field(5, "imageUrl", &Message::imageUrl),
                                               Field(6, "attachments", &Message::attachments),
                                               Field(7, "requestId", &Message::requestId),
                                           },
                                           &Message::extensions);
  return d;
}

const RecordDescriptor<ServerMessages>& ServerMessages::Descriptor() {
  static const RecordDescriptor<ServerMessages> d(
      "ProtoModels.ServerMessages", {Field(1, "messages", &ServerMessages::messages)}, &ServerMessages::extensions);
  return d;
}

const RecordDescriptor<CompetitionMessage>& CompetitionMessage::Descriptor() {
  static const RecordDescriptor<CompetitionMessage> d(
      "ProtoModels.CompetitionMessage",
      {
          Field(1, "competitionIndex", &CompetitionMessage::competitionIndex).Required(),
          Field(3, "compEndTimestamp", &CompetitionMessage::compEndTimestamp).Required(),
      },
      &CompetitionMessage::extensions);
  return d;
}

const RecordDescriptor<MessageDetails::MessageAttachment>& MessageDetails::MessageAttachment::Descriptor() {
  static const RecordDescriptor<MessageDetails::MessageAttachment> d(
      "ProtoModels.MessageDetails.MessageAttachment",
      {Field(1, "attachment", &MessageDetails::MessageAttachment::attachment)},
      &MessageDetails::MessageAttachment::extensions);
  return d;
}

const RecordDescriptor<MessageDetails::MessageBody>& MessageDetails::MessageBody::Descriptor() {
  static const RecordDescriptor<MessageDetails::MessageBody> d(
      "ProtoModels.MessageDetails.MessageBody",
      {
          Field(2, "data", &MessageDetails::MessageBody::data),
          Field(3, "message", &MessageDetails::MessageBody::message),
      },
      &MessageDetails::MessageBody::extensions);
  return d;
}

const RecordDescriptor<MessageDetails::MessagePoint>& MessageDetails::MessagePoint::Descriptor() {
  using P = MessageDetails::MessagePoint;
  static const RecordDescriptor<P> d("ProtoModels.MessageDetails.MessagePoint",
                                     {
                                         Field(1, "message_id", &P::message_id),
                                         Field(2, "sender", &P::sender),
                                         Field(4, "player_id", &P::player_id),
                                         Field(5, "send_date_old", &P::send_date_old),
                                         Field(6, "app", &P::app),
                                         Field(7, "is_read", &P::is_read),
                                         Field(8, "message_body", &P::message_body),
                                         Field(9, "external_id", &P::external_id),
                                         Field(10, "external_id_type", &P::external_id_type),
                                         Field(11, "external_index", &P::external_index),
                                         Field(12, "attachments", &P::attachments),
                                         Field(13, "title", &P::title),
                                         Field(14, "sender_img", &P::sender_img),
                                         Field(15, "rank_obj", &P::rank_obj),
                                         Field(16, "send_date", &P::send_date),
                                     },
                                     &P::extensions);
  return d;
}

const RecordDescriptor<MessageDetails>& MessageDetails::Descriptor() {
  static const RecordDescriptor<MessageDetails> d("ProtoModels.MessageDetails", {}, &MessageDetails::extensions);
  return d;
}

const RecordDescriptor<MessageList>& MessageList::Descriptor() {
  static const RecordDescriptor<MessageList> d(
      "ProtoModels.MessageList", {Field(1, "messages", &MessageList::messages)}, &MessageList::extensions);
  return d;
}
