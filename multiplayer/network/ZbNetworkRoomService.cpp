/*
 * Turns typed writes into framed events and received payloads back into typed reads. A message is
 * built by BeginWrite, the Add calls, EndWrite and Send in that order; an overflow on the way is
 * remembered and acted on in Send. Payloads enter through OnEvent, are checked and stored by
 * OnMessage, and are consumed one at a time between BeginRead and EndRead. A failed read sets
 * messageBad_, which makes the message's later reads give zero or empty values.
 */
#include "multiplayer/network/ZbNetworkRoomService.h"

#include <bit>

#include "engine/Log.h"
#include "engine/Runtime.h"

ZbNetworkRoomService::ZbNetworkRoomService(std::unique_ptr<RoomServiceClient> client, std::string appId)
    : client_(std::move(client)), appId_(std::move(appId)) {
  // The client holds a plain pointer to this object, so the destructor takes it back.
  client_->AddListener(this);
  // The callback uses client_; frameDispatch_ is the last member and so is destroyed before it.
  frameDispatch_ = engine::RuntimeHooks::inputUpdate().Connect([this] { client_->Service(); });
}

ZbNetworkRoomService::~ZbNetworkRoomService() { client_->RemoveListener(this); }

void ZbNetworkRoomService::Init() { ClearBuffers(); }

bool ZbNetworkRoomService::Start(const std::string& name) {
  // A connect refused here leaves connectFailed_ as it was.
  if (!client_->Connect(appId_, name)) return false;
  connectFailed_ = false;
  return true;
}

void ZbNetworkRoomService::StartToServer(const std::string& name, ServerType type) {
  if (type == ServerType::FastestServer) {
    if (client_->ConnectToBestRegion(appId_, name)) connectFailed_ = false;
  } else {
    Start(name);
  }
}

void ZbNetworkRoomService::OnConnectedToMaster() { connectFailed_ = false; }

void ZbNetworkRoomService::OnFailedToConnect(RoomError /*cause*/) {
  engine::Log::Warning("The room service cannot be reached");
  connectFailed_ = true;
}

// Writing.

void ZbNetworkRoomService::BeginWrite(int32_t kind) {
  writeBuffer_.Clear();
  writeOverflow_ = false;
  beginPosition_ = writeBuffer_.cursor();
  // Placeholder for the length, which is not known until EndWrite. The three header fields go into
  // a buffer just cleared, so they fit and their results need no check.
  writeBuffer_.WriteInt32(0);
  writeBuffer_.WriteInt32(protocolVersion);
  writeBuffer_.WriteInt32(kind);
}

void ZbNetworkRoomService::AddInt(int32_t value) {
  // A failed write moves nothing, so a smaller field after it could still fit. The flag stays set
  // until the next BeginWrite to keep a message with a gap from being sent.
  if (!writeBuffer_.WriteInt32(value)) writeOverflow_ = true;
}

void ZbNetworkRoomService::AddFloat(float value) {
  if (!writeBuffer_.WriteFloat(value)) writeOverflow_ = true;
}

void ZbNetworkRoomService::AddBool(bool value) {
  const uint8_t b = value ? 1 : 0;
  if (!writeBuffer_.Write(&b, 1)) writeOverflow_ = true;
}

void ZbNetworkRoomService::AddString(std::string_view value) {
  // The text's byte count goes first, seven bits a byte from the low end, with the high bit set
  // while more follow: 200 becomes 0xC8 0x01. Five bytes hold 35 bits, enough for a uint32_t. The
  // loop runs at least once, so an empty text still writes one zero byte.
  uint8_t prefix[5];
  size_t n = 0;
  uint32_t size = static_cast<uint32_t>(value.size());
  do {
    uint8_t b = size & 0x7f;
    size >>= 7;
    if (size != 0) b |= 0x80;
    prefix[n++] = b;
  } while (size != 0 && n < 5);
  // When the prefix fits but the text does not, the prefix stays in the buffer; the overflow flag
  // then stops the whole message.
  if (value.size() > ZbByteBuffer::kCapacity || !writeBuffer_.Write(prefix, n) ||
      !writeBuffer_.Write(reinterpret_cast<const uint8_t*>(value.data()), value.size())) {
    writeOverflow_ = true;
  }
}

void ZbNetworkRoomService::AddVector3(engine::Vector3 v) {
  AddFloat(v.x);
  AddFloat(v.y);
  AddFloat(v.z);
}

void ZbNetworkRoomService::AddFloatRange(FloatRange range) {
  AddFloat(range.min);
  AddFloat(range.max);
}

void ZbNetworkRoomService::EndWrite() {
  const size_t end = writeBuffer_.cursor();
  // The length counts the header too, so a message without a body gets 12. Fields added after this
  // call would not be counted.
  writeBuffer_.PatchInt32(beginPosition_, static_cast<int32_t>(end - beginPosition_));
}

void ZbNetworkRoomService::Send(bool reliable, uint8_t channel) {
  if (writeOverflow_) {
    engine::Log::Error("Message not sent: it would pass " + std::to_string(ZbByteBuffer::kCapacity) + " bytes");
    return;
  }
  // Without EndWrite the length field would still be 0 and the receiver's OnMessage would drop the
  // payload.
  client_->RaiseEvent(1, writeBuffer_.stored(), reliable, channel);
}

// Receiving.

void ZbNetworkRoomService::OnEvent(uint8_t code, std::span<const uint8_t> content, int senderActor) {
  const std::vector<int>& others = client_->otherPlayers();
  // The size test must come before front(), which has no element to give when the player is alone.
  if (code != 1 || others.size() != 1 || others.front() != senderActor) return;
  OnMessage(content);
}

bool ZbNetworkRoomService::OnMessage(std::span<const uint8_t> payload) {
  // Such a payload would not fit even into an empty buffer.
  if (payload.size() > ZbByteBuffer::kCapacity) {
    engine::Log::Warning("Dropped a received message of " + std::to_string(payload.size()) + " bytes");
    return false;
  }
  // One payload is one message: its length field must say its size.
  int32_t length = 0;
  // The size test runs first, so the four length bytes exist when they are joined; 0x0C 0 0 0
  // gives 12. The top byte is made unsigned before its shift, since a value of 0x80 or more would
  // not fit a signed int there.
  if (payload.size() < static_cast<size_t>(kHeaderSize) ||
      (length = static_cast<int32_t>(payload[0] | (payload[1] << 8) | (payload[2] << 16) |
                                     (static_cast<uint32_t>(payload[3]) << 24))) !=
          static_cast<int32_t>(payload.size())) {
    engine::Log::Warning("Dropped a received message whose length field does not match its size");
    return false;
  }
  // Bytes already read make room first; unread ones stay.
  readBuffer_.Compact();
  // One byte more than the payload must be free: with 1000 unread bytes, 24 are left and a 24-byte
  // payload counts as too much. A 1024-byte payload takes this branch even when the buffer is
  // empty.
  if (ZbByteBuffer::kCapacity - readBuffer_.length() < payload.size() + 1) {
    if (onOverflow_ == OnOverflow::DismissNewMessage) return false;
    // Dropping everything, not a part, keeps the buffer starting at a message header; the payload
    // then fits, as its size was checked above.
    readBuffer_.Clear();
  }
  readBuffer_.Append(payload);
  // Raised after the append, so a handler can poll the message at once.
  CallOnMessageReceived();
  return true;
}

void ZbNetworkRoomService::BeginRead() {
  messageBad_ = false;
  curMessageReadPos_ = readBuffer_.cursor();
  const size_t stored = readBuffer_.length();
  int32_t length = 0;
  int32_t version = 0;
  int32_t kind = 0;
  // Both sides of the last test count from the start of the message, header included: with the
  // cursor at 40 and 56 bytes stored, a length of 16 passes and 17 does not.
  if (!readBuffer_.ReadInt32(length, stored) || !readBuffer_.ReadInt32(version, stored) ||
      !readBuffer_.ReadInt32(kind, stored) || length < kHeaderSize ||
      static_cast<size_t>(length) > stored - curMessageReadPos_) {
    // No trustworthy length: nothing stored behind this point can be framed.
    messageBad_ = true;
    curMessageLength_ = static_cast<int32_t>(stored - curMessageReadPos_);
    // EndRead will jump to the end of the stored bytes. Stopping earlier would make the next
    // BeginRead take body bytes for a header.
    messageEnd_ = stored;
    curMessageProtocolVersion_ = version;
    curMessageType_ = kind;
    return;
  }
  curMessageLength_ = length;
  // This is a position in the buffer, which Compact shifts, so no payload may be stored between
  // BeginRead and EndRead.
  messageEnd_ = curMessageReadPos_ + static_cast<size_t>(length);
  curMessageProtocolVersion_ = version;
  curMessageType_ = kind;
}

int32_t ZbNetworkRoomService::GetInt() {
  int32_t v = 0;
  // The flag is tested first because a failed read leaves the cursor in place: with two bytes left
  // GetInt fails, but a GetBool after it would succeed on the wrong byte.
  if (messageBad_ || !readBuffer_.ReadInt32(v, messageEnd())) {
    MarkBad();
    return 0;
  }
  return v;
}

float ZbNetworkRoomService::GetFloat() {
  float v = 0;
  if (messageBad_ || !readBuffer_.ReadFloat(v, messageEnd())) {
    MarkBad();
    return 0.0f;
  }
  return v;
}

bool ZbNetworkRoomService::GetBool() {
  uint8_t b = 0;
  if (messageBad_ || !readBuffer_.Read(&b, 1, messageEnd())) {
    MarkBad();
    return false;
  }
  return b != 0;
}

void ZbNetworkRoomService::GetString(std::string& out) {
  out.clear();
  if (messageBad_) return;
  uint32_t size = 0;
  for (int shift = 0;; shift += 7) {
    uint8_t b = 0;
    // Shifts of 0, 7, 14, 21 and 28 allow five prefix bytes; a sixth marks the message bad. 0xC8
    // 0x01 gives 72 + 128 = 200.
    if (shift > 28 || !readBuffer_.Read(&b, 1, messageEnd())) {
      MarkBad();
      return;
    }
    size |= static_cast<uint32_t>(b & 0x7f) << shift;
    if ((b & 0x80) == 0) break;
  }
  const size_t left = messageEnd() - readBuffer_.cursor();
  // Tested before the resize, so a false size cannot make the text allocate more than the message
  // holds.
  if (size > left) {
    MarkBad();
    return;
  }
  out.resize(size);
  readBuffer_.Read(reinterpret_cast<uint8_t*>(out.data()), size, messageEnd());
}

engine::Vector3 ZbNetworkRoomService::GetVector3() {
  engine::Vector3 v;
  v.x = GetFloat();
  v.y = GetFloat();
  v.z = GetFloat();
  return v;
}

FloatRange ZbNetworkRoomService::GetFloatRange() {
  const float min = GetFloat();
  const float max = GetFloat();
  return {min, max};
}

void ZbNetworkRoomService::EndRead() {
  // Fields the deserializer left unread are passed over here, so the next read starts at a header.
  if (readBuffer_.cursor() < messageEnd_) readBuffer_.SetCursor(messageEnd_);
}

void ZbNetworkRoomService::ClearBuffers() {
  readBuffer_.Clear();
  writeBuffer_.Clear();
}

// Rooms.

bool ZbNetworkRoomService::CreateRoom(const std::string& name, const std::string& levelName, int maxPlayers,
                                      bool isVisible) {
  RoomOptions options;
  options.isVisible = isVisible;
  options.isOpen = true;
  options.maxPlayers = maxPlayers;
  if (!levelName.empty()) {
    options.customProperties["levelName"] = levelName;
    engine::Log::Info("Creating room " + levelName);
  }
  return client_->CreateRoom(name, options, TypedLobby::NoLobby());
}

bool ZbNetworkRoomService::JoinOrCreateRoom(const std::string& roomName) {
  RoomOptions options;
  options.isVisible = false;
  options.maxPlayers = 2;
  return client_->JoinOrCreateRoom(roomName, options, TypedLobby{});
}

bool ZbNetworkRoomService::JoinRandomRoom(const std::string& levelName) {
  RoomProperties expected;
  if (!levelName.empty()) expected["levelName"] = levelName;
  return client_->JoinRandomRoom(expected, 0, MatchmakingMode::FillRoom, TypedLobby{}, "");
}

bool ZbNetworkRoomService::JoinRandomRoomWithFilter(const std::string& roomName, const std::string& sqlFilter) {
  // The same text is the lobby's name and the expected levelName, as CreateRoomForFilter sets
  // them; the two must stay alike for players to meet.
  return client_->JoinRandomRoom({{"levelName", roomName}}, 2, MatchmakingMode::FillRoom,
                                 TypedLobby{roomName, LobbyType::SqlLobby}, sqlFilter);
}

bool ZbNetworkRoomService::CreateRoomForFilter(const std::string& roomName, std::span<const RoomValue> properties) {
  RoomOptions options;
  options.isVisible = true;
  options.isOpen = true;
  options.maxPlayers = 2;
  options.customProperties["levelName"] = roomName;
  for (size_t i = 0; i < properties.size(); ++i) {
    // The keys follow the order of the span: the first value is C0, the second C1. Filter texts
    // name these keys, so reordering the properties changes what a filter compares.
    const std::string key = "C" + std::to_string(i);
    options.customProperties[key] = properties[i];
    options.propertiesListedInLobby.push_back(key);
  }
  return client_->CreateRoom("", options, TypedLobby{roomName, LobbyType::SqlLobby});
}
