#include "multiplayer/matchserver/ZbServMessages.h"

#include "multiplayer/matchserver/ZbServTypes.h"
#include "save/records/RecordDescriptor.h"

namespace ZbServ {

const EnumDescriptor& ProtoEnumDescriptor(MessageType) {
  static const EnumDescriptor d("ZbServ.MessageType", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  return d;
}

std::string ToString(MessageType type) {
  static constexpr const char* kNames[] = {"MtMsgNone",
                                           "MtMsgJoinRoom",
                                           "MtMsgSendMesssage",
                                           "MtMsgRequestMatch",
                                           "MtMsgRequestMatchComplete",
                                           "MtMsgJoinRoomResponse",
                                           "MtMsgPlayerCountChanged",
                                           "MtMsgClientMessage",
                                           "MtMsgRoomMapResponse",
                                           "MtMultiPartMessage",
                                           "MtAuthRequest",
                                           "MtAuthResponse",
                                           "MtMsgMatchStateChange",
                                           "MtMsgMatchMessage",
                                           "MtMsgMasterServerStatus"};
  const auto value = static_cast<int32_t>(type);
  if (value < 0 || value > 14) return std::to_string(value);
  return kNames[value];
}

const EnumDescriptor& ProtoEnumDescriptor(ErrorType) {
  static const EnumDescriptor d("ZbServ.ErrorType", {0, 1, 2});
  return d;
}

const EnumDescriptor& ProtoEnumDescriptor(MsgRoomMapResponse::ValueType) {
  static const EnumDescriptor d("ZbServ.MsgRoomMapResponse.ValueType", {0, 1, 2, 3});
  return d;
}

const RecordDescriptor<MessageBase>& MessageBase::Descriptor() {
  using R = MessageBase;
  static const RecordDescriptor<R> d("ZbServ.MessageBase", {Field(1, "MsgType", &R::MsgType)}, &R::extensions);
  return d;
}

const RecordDescriptor<MsgJoinRoom>& MsgJoinRoom::Descriptor() {
  using R = MsgJoinRoom;
  static const RecordDescriptor<R> d("ZbServ.MsgJoinRoom",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "RoomName", &R::RoomName),
                                         Field(102, "Create", &R::Create),
                                         Field(103, "RoomAuthToken", &R::RoomAuthToken),
                                         Field(104, "PlayerId", &R::PlayerId),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgRequestMatch>& MsgRequestMatch::Descriptor() {
  using R = MsgRequestMatch;
  static const RecordDescriptor<R> d("ZbServ.MsgRequestMatch",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "Guid", &R::Guid),
                                         Field(102, "RoomName", &R::RoomName),
                                         Field(103, "Players", &R::Players),
                                         Field(104, "Rank", &R::Rank),
                                         Field(105, "RatingChangeName", &R::RatingChangeName),
                                         Field(106, "PlayerData", &R::PlayerData),
                                         Field(107, "PlayerId", &R::PlayerId),
                                         Field(108, "GameType", &R::GameType),
                                         Field(109, "GameConfigToken", &R::GameConfigToken),
                                         Field(110, "UserAccessToken", &R::UserAccessToken),
                                         Field(111, "PlayerDataString", &R::PlayerDataString),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgRequestMatchComplete>& MsgRequestMatchComplete::Descriptor() {
  using R = MsgRequestMatchComplete;
  static const RecordDescriptor<R> d("ZbServ.MsgRequestMatchComplete",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(2, "Error", &R::Error),
                                         Field(3, "ErrorType", &R::ErrorType),
                                         Field(101, "Guid", &R::Guid),
                                         Field(102, "RoomAuthToken", &R::RoomAuthToken),
                                         Field(103, "RoomName", &R::RoomName),
                                         Field(104, "ServerName", &R::ServerName),
                                         Field(105, "PlayerIndex", &R::PlayerIndex),
                                         Field(106, "GameType", &R::GameType),
                                         Field(107, "Players", &R::Players),
                                         Field(108, "GameConfigToken", &R::GameConfigToken),
                                         Field(109, "PlayerData", &R::PlayerData),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgRoomMapResponse::KeyValue>& MsgRoomMapResponse::KeyValue::Descriptor() {
  using R = MsgRoomMapResponse::KeyValue;
  static const RecordDescriptor<R> d("ZbServ.MsgRoomMapResponse.KeyValue",
                                     {
                                         Field(1, "Key", &R::Key),
                                         Field(2, "valueType", &R::valueType),
                                         Field(3, "StrValue", &R::StrValue),
                                         Field(4, "Int32Value", &R::Int32Value),
                                         Field(5, "FloatValue", &R::FloatValue),
                                         Field(6, "BytesValue", &R::BytesValue),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgRoomMapResponse>& MsgRoomMapResponse::Descriptor() {
  using R = MsgRoomMapResponse;
  static const RecordDescriptor<R> d("ZbServ.MsgRoomMapResponse",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(2, "Error", &R::Error),
                                         Field(101, "Data", &R::Data),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgJoinRoomResponse>& MsgJoinRoomResponse::Descriptor() {
  using R = MsgJoinRoomResponse;
  static const RecordDescriptor<R> d("ZbServ.MsgJoinRoomResponse",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(2, "Error", &R::Error),
                                         Field(101, "PlayerId", &R::PlayerId),
                                         Field(102, "PlayerCount", &R::PlayerCount),
                                         Field(103, "RoomMap", &R::RoomMap),
                                         Field(104, "GameState", &R::GameState),
                                         Field(105, "ConnectedPlayers", &R::ConnectedPlayers),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgPlayerCountChanged>& MsgPlayerCountChanged::Descriptor() {
  using R = MsgPlayerCountChanged;
  static const RecordDescriptor<R> d("ZbServ.MsgPlayerCountChanged",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "PlayerId", &R::PlayerId),
                                         Field(102, "PlayerCount", &R::PlayerCount),
                                         Field(103, "PrevPlayerCount", &R::PrevPlayerCount),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgClientMessage>& MsgClientMessage::Descriptor() {
  using R = MsgClientMessage;
  static const RecordDescriptor<R> d("ZbServ.MsgClientMessage",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "PlayerId", &R::PlayerId),
                                         Field(102, "Data", &R::Data),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MultiPartMessage>& MultiPartMessage::Descriptor() {
  using R = MultiPartMessage;
  static const RecordDescriptor<R> d("ZbServ.MultiPartMessage",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "MsgId", &R::MsgId),
                                         Field(102, "MsgPart", &R::MsgPart),
                                         Field(103, "TotalPars", &R::TotalPars),
                                         Field(104, "Data", &R::Data),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<AuthRequest>& AuthRequest::Descriptor() {
  using R = AuthRequest;
  static const RecordDescriptor<R> d("ZbServ.AuthRequest",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "UserAccessToken", &R::UserAccessToken),
                                         Field(102, "Guid", &R::Guid),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<AuthResponse>& AuthResponse::Descriptor() {
  using R = AuthResponse;
  static const RecordDescriptor<R> d("ZbServ.AuthResponse",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(2, "Error", &R::Error),
                                         Field(101, "Success", &R::Success),
                                         Field(102, "Guid", &R::Guid),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgMatchStateChange>& MsgMatchStateChange::Descriptor() {
  using R = MsgMatchStateChange;
  static const RecordDescriptor<R> d("ZbServ.MsgMatchStateChange",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(102, "Data", &R::Data),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgMatchMessage>& MsgMatchMessage::Descriptor() {
  using R = MsgMatchMessage;
  static const RecordDescriptor<R> d("ZbServ.MsgMatchMessage",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "InnerMsgType", &R::InnerMsgType),
                                         Field(102, "Data", &R::Data),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<MsgMasterServerStatus>& MsgMasterServerStatus::Descriptor() {
  using R = MsgMasterServerStatus;
  static const RecordDescriptor<R> d("ZbServ.MsgMasterServerStatus",
                                     {
                                         Field(1, "MsgType", &R::MsgType),
                                         Field(101, "RoomsWake", &R::RoomsWake),
                                         Field(102, "RoomsSleep", &R::RoomsSleep),
                                         Field(103, "Address", &R::Address),
                                         Field(104, "Port", &R::Port),
                                         Field(105, "Active", &R::Active),
                                     },
                                     &R::extensions);
  return d;
}

const RecordDescriptor<StoreRoomState>& StoreRoomState::Descriptor() {
  using R = StoreRoomState;
  static const RecordDescriptor<R> d("ZbServ.StoreRoomState",
                                     {
                                         Field(1, "Name", &R::Name),
                                         Field(2, "SleepStart", &R::SleepStart),
                                         Field(3, "HandlerState", &R::HandlerState),
                                         Field(4, "RoomMap", &R::RoomMap),
                                         Field(5, "HandlerSavedState", &R::HandlerSavedState),
                                         Field(6, "HandlerName", &R::HandlerName),
                                     },
                                     &R::extensions);
  return d;
}

void AddZbServTypes(ProtoSerializer::Registrar& r) {
  r.Add<MessageBase>();
  r.Add<MessageType>();
  r.Add<ErrorType>();
  r.Add<MsgJoinRoom>();
  r.Add<MsgRequestMatch>();
  r.Add<MsgRequestMatchComplete>();
  r.Add<MsgJoinRoomResponse>();
  r.Add<MsgPlayerCountChanged>();
  r.Add<MsgClientMessage>();
  r.Add<MsgRoomMapResponse>();
  r.Add<MsgRoomMapResponse::KeyValue>();
  r.Add<MsgRoomMapResponse::ValueType>();
  r.Add<MultiPartMessage>();
  r.Add<AuthRequest>();
  r.Add<AuthResponse>();
  r.Add<MsgMatchStateChange>();
  r.Add<MsgMatchMessage>();
  r.Add<MsgMasterServerStatus>();
  r.Add<StoreRoomState>();
}

}  // namespace ZbServ
