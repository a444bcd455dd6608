/*
 * Builds the quaternion and range calls out of AddFloat and GetFloat, so a backend that overrides
 * these two gets them in matching field order. PollMessage frames one deserializer call with
 * BeginRead and EndRead; a message already bad after its header is skipped without the
 * deserializer seeing it.
 */
#include "multiplayer/network/ZbNetwork.h"

void ZbNetwork::AddVector3(engine::Vector3 v) {
  AddFloat(v.x);
  AddFloat(v.y);
  AddFloat(v.z);
}

void ZbNetwork::AddQuaternion(engine::Quaternion q) {
  AddFloat(q.x);
  AddFloat(q.y);
  AddFloat(q.z);
  AddFloat(q.w);
}

void ZbNetwork::AddFloatRange(FloatRange range) {
  AddFloat(range.min);
  AddFloat(range.max);
}

engine::Quaternion ZbNetwork::GetQuaternion() {
  engine::Quaternion q;
  // Same order as AddQuaternion writes, w last; nothing in the bytes marks which field is which.
  q.x = GetFloat();
  q.y = GetFloat();
  q.z = GetFloat();
  q.w = GetFloat();
  return q;
}

FloatRange ZbNetwork::GetFloatRange() {
  const float min = GetFloat();
  const float max = GetFloat();
  return {min, max};
}

void ZbNetwork::Send(int32_t kind, bool reliable, uint8_t channel) {
  BeginWrite(kind);
  EndWrite();
  Send(reliable, channel);
}

bool ZbNetwork::PollMessage(ZbNetworkDeserializer& deserializer) {
  if (HasData()) {
    BeginRead();
    try {
      if (!isMessageBad()) deserializer.Deserialize(curMessageType_, *this);
    } catch (...) {
      EndRead();
      throw;
    }
    EndRead();
  }
  return HasData();
}
