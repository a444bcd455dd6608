#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "multiplayer/network/RoomServiceClient.h"
#include "multiplayer/network/ZbByteBuffer.h"
#include "multiplayer/network/ZbNetwork.h"

// The room facade over a room service client: each written message is the content of one raised
// event of code 1, and each received payload is appended to the read buffer for PollMessage.
//
// Received payloads: only events of code 1 from the room's one other player are read, each one
// message whose length field is its size (any other sender, code or size is dropped); a payload is appended behind the
// unread bytes, after the bytes already read are compacted away; only a buffer that is still too full then follows the
// overflow setting. Every read stays inside the message's length and the stored bytes: a header with a length below 12
// or past the stored bytes, or a field past the message's end, marks the message bad (isMessageBad); it is then skipped
// whole.
//
// Writing: a message that would pass the 1024 bytes of the write buffer is not sent (the
// message kinds leave out their optional parts first, see MIntro). The client's reports reach
// the game in its Service(), which this facade runs at the start of every frame.
//
// Not built: the delayed-send queue and its routine, the send with caller-supplied event
// options and the property-table copy, which nothing calls.
class ZbNetworkRoomService : public ZbNetwork, private RoomServiceListener {
 public:
  // The game's application id on the room service: rooms of other ids never meet its rooms.
  static constexpr const char* kAppId = "5d7c3f2a-8e41-4b9a-a6d2-1f0e9b3c7a55";

  ZbNetworkRoomService(std::unique_ptr<RoomServiceClient> client, std::string appId);
  ~ZbNetworkRoomService() override;

  void Init() override;
  int ConnectedPlayers() override { return client_->otherPlayerCount(); }
  // The last connect failed (the room service refused it, or could not be reached in time);
  // cleared by the next connect.
  bool isInError() override { return connectFailed_; }
  bool Start(const std::string& name) override;
  void StartToServer(const std::string& name, ServerType type) override;
  bool isReady() override { return client_->isReady(); }
  bool isClientServerCapable() override { return true; }
  void StartServer(const std::string& name) override { Start(name); }
  void StartClient(const std::string&) override {}
  void StopServer() override { client_->Disconnect(); }

  void BeginWrite(int32_t kind) override;
  void AddInt(int32_t value) override;
  void AddFloat(float value) override;
  void AddString(std::string_view value) override;
  void AddBool(bool value) override;
  bool CreateRoom(const std::string& name, const std::string& levelName, int maxPlayers, bool isVisible) override;
  bool JoinRoom(const std::string& roomName) override { return client_->JoinRoom(roomName); }
  bool JoinOrCreateRoom(const std::string& roomName) override;
  bool JoinRandomRoom(const std::string& levelName) override;
  bool JoinRandomRoomWithFilter(const std::string& roomName, const std::string& sqlFilter) override;
  bool CreateRoomForFilter(const std::string& roomName, std::span<const RoomValue> properties) override;
  void AddVector3(engine::Vector3 v) override;
  void LeaveRoom() override { client_->LeaveRoom(); }
  void AddFloatRange(FloatRange range) override;
  void EndWrite() override;

  void BeginRead() override;
  int32_t GetInt() override;
  float GetFloat() override;
  void GetString(std::string& out) override;
  using ZbNetwork::GetString;
  bool GetBool() override;
  engine::Vector3 GetVector3() override;
  FloatRange GetFloatRange() override;
  void EndRead() override;
  void ClearBuffers() override;
  void SetOnOverflow(OnOverflow mode) override { onOverflow_ = mode; }
  bool HasData() override { return readBuffer_.cursor() < readBuffer_.length(); }
  using ZbNetwork::Send;
  void Send(bool reliable, uint8_t channel) override;
  int ping() const override { return client_->ping(); }
  bool isMessageBad() const override { return messageBad_; }
  void MarkMessageBad() override { messageBad_ = true; }

  // Sets custom properties of the current room.
  bool SetRoomProperties(const RoomProperties& properties) { return client_->SetRoomProperties(properties); }
  RoomServiceClient& client() { return *client_; }
  RoomServiceClient* roomClient() override { return client_.get(); }
  // Whether the message being written has passed the buffer (it will not be sent).
  bool writeOverflowed() const { return writeOverflow_; }
  // The bytes of the message written last.
  std::span<const uint8_t> written() const { return writeBuffer_.stored(); }
  // Where the next read starts and how many bytes are stored (for tests of the framing).
  size_t readCursor() const { return readBuffer_.cursor(); }
  size_t readLength() const { return readBuffer_.length(); }

  // Stores one received payload (the room service's event content) and raises
  // onMessageReceived; false when it was dropped.
  bool OnMessage(std::span<const uint8_t> payload);

 private:
  void OnEvent(uint8_t code, std::span<const uint8_t> content, int senderActor) override;
  void OnConnectedToMaster() override;
  void OnFailedToConnect(RoomError cause) override;
  // The end of the message being read: its length, bounded by the stored bytes.
  size_t messageEnd() const { return messageEnd_; }
  void MarkBad() { MarkMessageBad(); }

  std::unique_ptr<RoomServiceClient> client_;
  std::string appId_;
  ZbByteBuffer readBuffer_;
  ZbByteBuffer writeBuffer_;
  OnOverflow onOverflow_ = OnOverflow::DeleteAllUnread;
  size_t beginPosition_ = 0;
  bool writeOverflow_ = false;
  int32_t curMessageLength_ = 0;
  size_t curMessageReadPos_ = 0;
  size_t messageEnd_ = 0;
  bool messageBad_ = false;
  bool connectFailed_ = false;
  engine::ScopedConnection frameDispatch_;
};
