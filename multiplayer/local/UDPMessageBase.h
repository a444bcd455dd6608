#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "multiplayer/local/LanWire.h"
#include "multiplayer/local/ZbIPAddress.h"

// One datagram of the local racket link: the header (type, version, receiver and sender
// connection ids, application name), then the kind's body. senderAddress, senderPort and data
// never travel: they are filled on receipt.
class UDPMessageBase {
 public:
  enum class MessageType : int32_t {
    ServerDiscoveryMessage = 0,
    ServerIntroductionMessage = 1,
    ServerReject = 2,
    HeartbeatMessage = 3,
    RequestConnection = 4,
    ConnectionReject = 5,
    ControllerDataMessage = 6,
  };
  static constexpr int32_t kProtocolVersion = 0;
  // Longest datagram the link reads.
  static constexpr size_t kMaxDatagramBytes = 1024;

  UDPMessageBase() = default;
  explicit UDPMessageBase(MessageType kind) : type(kind) {}
  virtual ~UDPMessageBase() = default;
  UDPMessageBase(const UDPMessageBase&) = default;
  UDPMessageBase& operator=(const UDPMessageBase&) = default;

  MessageType type = MessageType::ServerDiscoveryMessage;
  int32_t version = kProtocolVersion;
  int32_t receiverId = 0;
  int32_t senderId = 0;
  std::string app;
  ZbIPAddress senderAddress;
  int32_t senderPort = 0;
  std::vector<uint8_t> data;

  std::vector<uint8_t> SerializeToBytes() const;
  // The same bytes into out, which keeps its capacity (a sender's buffer).
  void SerializeInto(std::vector<uint8_t>& out) const;
  virtual void Serialize(LanWriter& writer) const;
  // Reads the whole datagram with this kind's body and keeps it in data; throws LanWireError
  // when it does not read (short, trailing bytes, another version).
  void DeserializeFromBytes(std::span<const uint8_t> bytes);
  virtual void Deserialize(LanReader& reader);

  // The header of a received datagram, checked whole against its kind first (so GetMessage of
  // that kind reads); throws LanWireError for a datagram that does not read or of an unknown kind.
  static UDPMessageBase ReadDatagram(std::span<const uint8_t> bytes);
  // The same into a message that keeps its buffers (the link's, once a datagram).
  static void ReadDatagram(std::span<const uint8_t> bytes, UDPMessageBase& into);

  // The datagram read again as a T (its kind's body), without sender address and port.
  template <class T>
  T GetMessage() const {
    T message;
    message.DeserializeFromBytes(data);
    return message;
  }
  // The same into a message of the caller's, which keeps its buffers.
  template <class T>
  void ReadInto(T& message) const {
    message.DeserializeFromBytes(data);
  }
};

class DiscoveryMessage : public UDPMessageBase {
 public:
  DiscoveryMessage() : UDPMessageBase(MessageType::ServerDiscoveryMessage) {}
};

class IntroductionMessage : public UDPMessageBase {
 public:
  IntroductionMessage() : UDPMessageBase(MessageType::ServerIntroductionMessage) {}
};

class HeartbeatMessage : public UDPMessageBase {
 public:
  HeartbeatMessage() : UDPMessageBase(MessageType::HeartbeatMessage) {}
  bool tryEstablishConnection = false;
  void Serialize(LanWriter& writer) const override;
  void Deserialize(LanReader& reader) override;
};

class RequestConnectionMessage : public UDPMessageBase {
 public:
  RequestConnectionMessage() : UDPMessageBase(MessageType::RequestConnection) {}
  explicit RequestConnectionMessage(int32_t sender) : RequestConnectionMessage() { senderId = sender; }
};

class RejectConnectionMessage : public UDPMessageBase {
 public:
  RejectConnectionMessage() : UDPMessageBase(MessageType::ConnectionReject) {}
  explicit RejectConnectionMessage(int32_t receiver) : RejectConnectionMessage() { receiverId = receiver; }
};

// One sample of the racket phone's motion sensors. A sample whose numbers are not finite or
// whose attitude is far from unit length does not read.
class ControllerData : public UDPMessageBase {
 public:
  static constexpr size_t kBodyBytes = 117;
  // How far the attitude's length may be from 1.
  static constexpr float kUnitTolerance = 0.01f;

  ControllerData() : UDPMessageBase(MessageType::ControllerDataMessage) {}

  engine::Quaternion attitude = engine::Quaternion::identity();
  engine::Vector3 gravity;
  engine::Vector3 rotationRate;
  engine::Vector3 rotationRateUnbiased;
  int32_t screenOrientation = 0;
  float updateInterval = 0;
  engine::Vector3 userAcceleration;
  float headingAccuracy = 0;
  float magneticHeading = 0;
  engine::Vector3 rawMagneticVector;
  double magneticTimestamp = 0;
  float trueHeading = 0;
  bool isUserTouchingSurface = false;
  engine::Vector3 touchPosition;

  void Serialize(LanWriter& writer) const override;
  void Deserialize(LanReader& reader) override;

  static void SendQuaternion(LanWriter& writer, engine::Quaternion q);
  static void SendVector(LanWriter& writer, engine::Vector3 v) { writer.WriteVector(v); }
  static engine::Quaternion GetQuaternion(LanReader& reader);
  static engine::Vector3 GetVector(LanReader& reader) { return reader.ReadVector(); }
};
