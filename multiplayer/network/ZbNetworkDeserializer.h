#pragma once

#include <cstdint>

class ZbNetwork;

// Reads the body of one received message after the facade has read its header.
class ZbNetworkDeserializer {
 public:
  virtual ~ZbNetworkDeserializer() = default;
  virtual void Deserialize(int32_t kind, ZbNetwork& network) = 0;
};
