#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace matchserver {

// How a game decodes a room's game state bytes into its own state object.
class GameMessageConverter {
 public:
  virtual ~GameMessageConverter() = default;
  // The game's state decoded from the bytes; an empty value for none or bytes that do not decode.
  virtual std::any ConvertFromData(const std::optional<std::vector<uint8_t>>& bytes) = 0;
};

}  // namespace matchserver
