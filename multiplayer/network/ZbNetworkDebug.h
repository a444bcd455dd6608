#pragma once

#include "multiplayer/network/ZbByteBuffer.h"
#include "multiplayer/network/ZbNetwork.h"

// A loopback facade for tests: a message is a running index and the kind (no length, no version),
// then its ints, floats, vectors and ranges (texts and flags are not written); Send puts the
// written bytes in place of the read buffer, and every read starts at its beginning. HasData
// stays false, so PollMessage never reads. Reads past the stored bytes give 0.
class ZbNetworkDebug : public ZbNetwork {
 public:
  void BeginWrite(int32_t kind) override;
  void AddInt(int32_t value) override { write_.WriteInt32(value); }
  void AddFloat(float value) override { write_.WriteFloat(value); }
  void AddVector3(engine::Vector3 v) override;
  void AddFloatRange(FloatRange range) override;
  void EndWrite() override {}
  using ZbNetwork::Send;
  void Send(bool reliable, uint8_t channel) override;

  void BeginRead() override { read_.SetCursor(0); }
  int32_t GetInt() override;
  float GetFloat() override;
  engine::Vector3 GetVector3() override;
  FloatRange GetFloatRange() override;
  void EndRead() override {}

 private:
  ZbByteBuffer read_;
  ZbByteBuffer write_;
};
