#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One IPv4 address of the local link, in host byte order.
struct ZbIPAddress {
  uint32_t ipAddress = 0;

  static ZbIPAddress Any() { return {0}; }
  static ZbIPAddress Loopback() { return {0x7F000001u}; }
  static ZbIPAddress Broadcast() { return {0xFFFFFFFFu}; }
  // "a.b.c.d"; empty for any other text.
  static std::optional<ZbIPAddress> Parse(const std::string& text);

  bool Equals(const ZbIPAddress& other) const { return ipAddress == other.ipAddress; }
  friend bool operator==(const ZbIPAddress&, const ZbIPAddress&) = default;
  std::string ToString() const;
};

// An address and a port.
struct ZbIPEndPoint {
  ZbIPAddress Address;
  int32_t Port = 0;

  friend bool operator==(const ZbIPEndPoint&, const ZbIPEndPoint&) = default;
  std::string ToString() const { return Address.ToString() + ":" + std::to_string(Port); }
};
