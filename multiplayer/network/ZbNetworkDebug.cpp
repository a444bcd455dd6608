/*
 * Keeps separate write and read buffers and joins them in Send, which copies the written bytes
 * over the read ones; a message can be read back after that, and BeginRead rewinds to read it
 * again.
 */
#include "multiplayer/network/ZbNetworkDebug.h"

void ZbNetworkDebug::BeginWrite(int32_t kind) {
  write_.Clear();
  // BeginRead does not consume these two values, so the first two GetInt calls return the index
  // and the kind.
  write_.WriteInt32(NextIndex());
  write_.WriteInt32(kind);
}

void ZbNetworkDebug::AddVector3(engine::Vector3 v) {
  AddFloat(v.x);
  AddFloat(v.y);
  AddFloat(v.z);
}

void ZbNetworkDebug::AddFloatRange(FloatRange range) {
  AddFloat(range.min);
  AddFloat(range.max);
}

void ZbNetworkDebug::Send(bool, uint8_t) {
  read_.Clear();
  read_.Append(write_.stored());
}

int32_t ZbNetworkDebug::GetInt() {
  int32_t v = 0;
  read_.ReadInt32(v, read_.length());
  return v;
}

float ZbNetworkDebug::GetFloat() {
  float v = 0;
  read_.ReadFloat(v, read_.length());
  return v;
}

engine::Vector3 ZbNetworkDebug::GetVector3() {
  engine::Vector3 v;
  v.x = GetFloat();
  v.y = GetFloat();
  v.z = GetFloat();
  return v;
}

FloatRange ZbNetworkDebug::GetFloatRange() {
  const float min = GetFloat();
  const float max = GetFloat();
  return {min, max};
}
