#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Bridge.h"
#include "core/math/FloatRange.h"
#include "engine/Signal.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "multiplayer/network/RoomTypes.h"
#include "multiplayer/network/ZbNetworkDeserializer.h"

class RoomServiceClient;

// The realtime room facade shared by the lobbies and the online match: the room calls and a typed
// writer and reader of the in-match messages, one buffer each way. Every operation has a
// do-nothing default here; ZbNetworkRoomService is the one in use. The backend is chosen at
// start-up (RegisterMultiplayerModule); a test puts its own with SetInstance (null goes back to
// the one chosen at start-up).
class ZbNetwork : public Bridge<ZbNetwork> {
 public:
  enum class OnOverflow : int32_t { DeleteAllUnread = 0, DismissNewMessage = 1 };
  enum class ServerType : int32_t { MainServer = 0, FastestServer = 1 };
  // Written into every message header.
  static constexpr int32_t protocolVersion = 4;
  // Header: length, protocol version and kind, int32 each.
  static constexpr int32_t kHeaderSize = 12;

  virtual ~ZbNetwork() = default;

  // Raised with this object when a payload has been stored for reading (main thread). Handlers
  // may be added or removed while it is raised.
  engine::Sink<ZbNetwork&> onMessageReceived() { return onMessageReceived_.sink(); }

  virtual void Init() {}
  // The room service's client behind the facade (the lobbies and the disconnect handler listen to
  // it); none for a facade without one.
  virtual RoomServiceClient* roomClient() { return nullptr; }
  // The other players of the current room; 0 outside a room.
  virtual int ConnectedPlayers() { return 0; }
  virtual bool isInError() { return false; }
  virtual bool Start(const std::string& /*name*/) { return true; }
  virtual void StartToServer(const std::string& /*name*/, ServerType /*type*/) {}
  virtual bool isReady() { return true; }
  virtual bool isClientServerCapable() { return false; }
  virtual void StartServer(const std::string& /*name*/) {}
  virtual void StartClient(const std::string& /*name*/) {}
  // Ends the room connection when one is open.
  virtual void StopServer() {}

  virtual void BeginWrite(int32_t /*kind*/) {}
  virtual void AddInt(int32_t /*value*/) {}
  virtual void AddFloat(float /*value*/) {}
  virtual void AddString(std::string_view /*value*/) {}
  virtual void AddBool(bool /*value*/) {}
  virtual bool CreateRoom(const std::string& /*name*/, const std::string& /*levelName*/, int /*maxPlayers*/,
                          bool /*isVisible*/) {
    return false;
  }
  virtual bool JoinRoom(const std::string& /*roomName*/) { return false; }
  virtual bool JoinOrCreateRoom(const std::string& /*roomName*/) { return false; }
  virtual bool JoinRandomRoom(const std::string& /*levelName*/) { return false; }
  virtual bool JoinRandomRoomWithFilter(const std::string& /*roomName*/, const std::string& /*sqlFilter*/) {
    return false;
  }
  virtual bool CreateRoomForFilter(const std::string& /*roomName*/, std::span<const RoomValue> /*properties*/) {
    return false;
  }
  virtual void AddVector3(engine::Vector3 v);
  virtual void AddQuaternion(engine::Quaternion q);
  virtual void LeaveRoom() {}
  virtual void AddFloatRange(FloatRange range);
  virtual void EndWrite() {}

  virtual void BeginRead() {}
  virtual int32_t GetInt() { return 0; }
  virtual float GetFloat() { return 0.0f; }
  // Reads a text into out (keeping its storage); the base gives the empty text.
  virtual void GetString(std::string& out) { out.clear(); }
  std::string GetString() {
    std::string text;
    GetString(text);
    return text;
  }
  virtual bool GetBool() { return false; }
  virtual engine::Vector3 GetVector3() { return {}; }
  virtual engine::Quaternion GetQuaternion();
  virtual FloatRange GetFloatRange();
  virtual void EndRead() {}
  virtual void ClearBuffers() {}
  virtual void SetOnOverflow(OnOverflow /*mode*/) {}
  virtual bool HasData() { return false; }
  // A header-only message of this kind.
  virtual void Send(int32_t kind, bool reliable, uint8_t channel);
  virtual void Send(bool /*reliable*/, uint8_t /*channel*/) {}
  // Reads one message through the deserializer; true when more wait. A deserializer that
  // throws still has the message skipped, then the exception goes on to the caller.
  virtual bool PollMessage(ZbNetworkDeserializer& deserializer);

  // The round trip to the room service in milliseconds.
  virtual int ping() const { return 0; }
  // Whether the message being read broke its bounds (its fields past the failing read are
  // zero or empty and it should not be used).
  virtual bool isMessageBad() const { return false; }
  // The reader found the message's content out of bounds (a count past its limit).
  virtual void MarkMessageBad() {}

  int32_t NextIndex() { return index_++; }
  int32_t curMessageProtocolVersion() const { return curMessageProtocolVersion_; }
  void SetCurMessageProtocolVersion(int32_t version) { curMessageProtocolVersion_ = version; }
  int32_t curMessageType() const { return curMessageType_; }

 protected:
  engine::Signal<ZbNetwork&> onMessageReceived_;
  // A payload was stored for reading: tells onMessageReceived's handlers.
  void CallOnMessageReceived() { onMessageReceived_.Raise(*this); }
  int32_t curMessageProtocolVersion_ = 0;
  int32_t curMessageType_ = 0;

 private:
  int32_t index_ = 0;
};
