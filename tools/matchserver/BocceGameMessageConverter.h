#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <vector>

#include "models/bocce/BocceModels.h"
#include "multiplayer/matchserver/GameMessageConverter.h"
#include "save/store/ProtoIO.h"

// The bocce game's converter: a room's game state bytes as a BocceState.
class BocceGameMessageConverter : public matchserver::GameMessageConverter {
 public:
  std::any ConvertFromData(const std::optional<std::vector<uint8_t>>& bytes) override;
  // A player-control message (kinds 5 and 6) decoded as its type; empty for anything else.
  static std::any DeserializeBocceData(const std::optional<std::vector<uint8_t>>& bytes);
  template <SavedRecord T>
  static std::optional<T> LoadFromDataStream(const std::vector<uint8_t>& bytes) {
    std::optional<T> record;
    ProtoIO::LoadFromByteStream(bytes, record);
    return record;
  }
};
