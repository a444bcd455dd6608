/*
 * Turns the datagrams of the local racket link into bytes and back, refusing with LanWireError
 * those that do not read. Writing runs through the virtual Serialize, where a kind with a body
 * writes the header first and then its own fields. Reading mirrors it field by field, so a
 * Serialize and its Deserialize must change together. ReadDatagram picks the body's reader by the
 * header's type and keeps the raw bytes in data, from which GetMessage and ReadInto later read the
 * typed message.
 */
#include "multiplayer/local/UDPMessageBase.h"

#include <cmath>

namespace {

void CheckFinite(float value, const char* field) {
  if (!std::isfinite(value)) throw LanWireError(std::string("malformed datagram: ") + field + " is not finite");
}

void CheckFinite(engine::Vector3 v, const char* field) {
  CheckFinite(v.x, field);
  CheckFinite(v.y, field);
  CheckFinite(v.z, field);
}

}  // namespace

std::vector<uint8_t> UDPMessageBase::SerializeToBytes() const {
  std::vector<uint8_t> bytes;
  SerializeInto(bytes);
  return bytes;
}

void UDPMessageBase::SerializeInto(std::vector<uint8_t>& out) const {
  out.clear();
  LanWriter writer(out);
  Serialize(writer);
}

void UDPMessageBase::Serialize(LanWriter& writer) const {
  writer.WriteInt32(static_cast<int32_t>(type));
  // The constant is written, not the version member, so setting that member does not change the
  // bytes.
  writer.WriteInt32(kProtocolVersion);
  writer.WriteInt32(receiverId);
  writer.WriteInt32(senderId);
  writer.WriteString(app);
}

void UDPMessageBase::Deserialize(LanReader& reader) {
  // The cast takes any number; unknown kinds are refused later, by the switch in ReadDatagram.
  type = static_cast<MessageType>(reader.ReadInt32());
  version = reader.ReadInt32();
  // Checked before the remaining fields are read, as another version may lay them out differently.
  if (version != kProtocolVersion) {
    throw LanWireError("datagram of protocol version " + std::to_string(version) + ", not " +
                       std::to_string(kProtocolVersion));
  }
  receiverId = reader.ReadInt32();
  senderId = reader.ReadInt32();
  app = reader.ReadString();
}

void UDPMessageBase::DeserializeFromBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxDatagramBytes) {
    throw LanWireError("oversized datagram of " + std::to_string(bytes.size()) + " bytes");
  }
  LanReader reader(bytes);
  Deserialize(reader);
  if (reader.remaining() != 0) {
    throw LanWireError("malformed datagram: " + std::to_string(reader.remaining()) + " bytes after the message");
  }
  // Done last, so a datagram that throws leaves data as it was, although other fields may already
  // be overwritten.
  data.assign(bytes.begin(), bytes.end());
}

UDPMessageBase UDPMessageBase::ReadDatagram(std::span<const uint8_t> bytes) {
  UDPMessageBase header;
  ReadDatagram(bytes, header);
  return header;
}

void UDPMessageBase::ReadDatagram(std::span<const uint8_t> bytes, UDPMessageBase& header) {
  // The bodies are checked in messages kept for it, whose buffers stay.
  thread_local HeartbeatMessage heartbeat;
  thread_local ControllerData sample;
  {
    LanReader reader(bytes);
    // The qualified call reads the header alone, whatever the dynamic type of the message; the
    // bytes after it are left to the checks below.
    header.UDPMessageBase::Deserialize(reader);
  }
  // The whole datagram against its kind's body.
  switch (header.type) {
    case MessageType::ServerDiscoveryMessage:
    case MessageType::ServerIntroductionMessage:
    case MessageType::ServerReject:
    case MessageType::RequestConnection:
    // These kinds have no body, so a byte after the name makes this throw.
    case MessageType::ConnectionReject: header.DeserializeFromBytes(bytes); break;
    case MessageType::HeartbeatMessage: heartbeat.DeserializeFromBytes(bytes); break;
    case MessageType::ControllerDataMessage: sample.DeserializeFromBytes(bytes); break;
    default:
      throw LanWireError("datagram of unknown message type " + std::to_string(static_cast<int32_t>(header.type)));
  }
  // For the two kinds with a body the bytes went into the thread's own message, so the caller's
  // data is filled here.
  header.data.assign(bytes.begin(), bytes.end());
}

void HeartbeatMessage::Serialize(LanWriter& writer) const {
  UDPMessageBase::Serialize(writer);
  writer.WriteBool(tryEstablishConnection);
}

void HeartbeatMessage::Deserialize(LanReader& reader) {
  UDPMessageBase::Deserialize(reader);
  tryEstablishConnection = reader.ReadBool();
}

void ControllerData::SendQuaternion(LanWriter& writer, engine::Quaternion q) {
  writer.WriteFloat(q.w);
  writer.WriteFloat(q.x);
  writer.WriteFloat(q.y);
  writer.WriteFloat(q.z);
}

// Read into locals one after another because w comes first on the wire, while the quaternion is
// built from x, y, z, w.
engine::Quaternion ControllerData::GetQuaternion(LanReader& reader) {
  const float w = reader.ReadFloat();
  const float x = reader.ReadFloat();
  const float y = reader.ReadFloat();
  const float z = reader.ReadFloat();
  return {x, y, z, w};
}

// The body is 117 bytes: 16 for the attitude, 72 for six vectors, 20 for the screen orientation
// and four floats, 8 for the timestamp and 1 for the touch flag.
void ControllerData::Serialize(LanWriter& writer) const {
  UDPMessageBase::Serialize(writer);
  SendQuaternion(writer, attitude);
  SendVector(writer, gravity);
  SendVector(writer, rotationRate);
  SendVector(writer, rotationRateUnbiased);
  writer.WriteInt32(screenOrientation);
  writer.WriteFloat(updateInterval);
  SendVector(writer, userAcceleration);
  writer.WriteFloat(headingAccuracy);
  writer.WriteFloat(magneticHeading);
  SendVector(writer, rawMagneticVector);
  writer.WriteDouble(magneticTimestamp);
  writer.WriteFloat(trueHeading);
  writer.WriteBool(isUserTouchingSurface);
  SendVector(writer, touchPosition);
}

void ControllerData::Deserialize(LanReader& reader) {
  UDPMessageBase::Deserialize(reader);
  attitude = GetQuaternion(reader);
  gravity = GetVector(reader);
  rotationRate = GetVector(reader);
  rotationRateUnbiased = GetVector(reader);
  screenOrientation = reader.ReadInt32();
  updateInterval = reader.ReadFloat();
  userAcceleration = GetVector(reader);
  headingAccuracy = reader.ReadFloat();
  magneticHeading = reader.ReadFloat();
  rawMagneticVector = GetVector(reader);
  magneticTimestamp = reader.ReadDouble();
  trueHeading = reader.ReadFloat();
  isUserTouchingSurface = reader.ReadBool();
  touchPosition = GetVector(reader);
  for (float f : {attitude.x, attitude.y, attitude.z, attitude.w, updateInterval, headingAccuracy, magneticHeading,
                  trueHeading}) {
    CheckFinite(f, "a sensor number");
  }
  for (engine::Vector3 v :
       {gravity, rotationRate, rotationRateUnbiased, userAcceleration, rawMagneticVector, touchPosition}) {
    CheckFinite(v, "a sensor vector");
  }
  if (!std::isfinite(magneticTimestamp)) throw LanWireError("malformed datagram: the compass time is not finite");
  // Needs the finite checks above: with a NaN length the comparison below would be false and the
  // sample would pass. A length of 1.005 is within the 0.01 tolerance, a length of 2 is not.
  const float length = std::sqrt(engine::Quaternion::Dot(attitude, attitude));
  if (std::fabs(length - 1.0f) > kUnitTolerance) {
    throw LanWireError("malformed datagram: an attitude of length " + std::to_string(length));
  }
}
