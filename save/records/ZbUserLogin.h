#pragma once

// The device's login to the game-services API ("l.byte"). It holds the login's tokens: the file
// is the owner's alone (see ZbFileIOMotor::SetOwnerOnly), it is saved to the local store only and
// never travels in a cloud payload, and its text form shows no token. A plain record.

#include <optional>
#include <ostream>
#include <string>

#include "save/records/ProtoRecord.h"

struct ZbUserLogin {
  static constexpr const char* filename = "l.byte";

  std::optional<std::string> deviceId;
  std::optional<std::string> refreshToken;
  // Empty text after a logout.
  std::optional<std::string> accessToken;
  std::optional<std::string> userId;

  // For log lines: the user id, and only whether the device id and the tokens are set.
  std::string ToString() const;

  bool operator==(const ZbUserLogin&) const = default;
  static const RecordDescriptor<ZbUserLogin>& Descriptor();
  // Test failure messages use the same text.
  friend void PrintTo(const ZbUserLogin& login, std::ostream* os) { *os << login.ToString(); }
};
