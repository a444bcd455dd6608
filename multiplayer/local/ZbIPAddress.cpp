/*
 * Converts IPv4 addresses between dotted text and one 32-bit number whose highest byte is the
 * first part.
 */
#include "multiplayer/local/ZbIPAddress.h"

#include <charconv>

std::optional<ZbIPAddress> ZbIPAddress::Parse(const std::string& text) {
  uint32_t value = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at == end || *at != '.') return std::nullopt;
      ++at;
    }
    unsigned byte = 0;
    auto [next, ec] = std::from_chars(at, end, byte);
    if (ec != std::errc() || next == at || next - at > 3 || byte > 255) return std::nullopt;
    value = (value << 8) | byte;
    at = next;
  }
  if (at != end) return std::nullopt;
  return ZbIPAddress{value};
}

std::string ZbIPAddress::ToString() const {
  return std::to_string((ipAddress >> 24) & 0xFF) + "." + std::to_string((ipAddress >> 16) & 0xFF) + "." +
         std::to_string((ipAddress >> 8) & 0xFF) + "." + std::to_string(ipAddress & 0xFF);
}
