#pragma once

// The back end's answer to the player-id request. Keeps fields it does not know.

#include <optional>
#include <string>

#include "save/records/ProtoRecord.h"

struct Pid {
  // Written when set, also when empty.
  std::optional<std::string> pid;
  ProtoExtensionStore extensions;

  bool operator==(const Pid&) const = default;
  static const RecordDescriptor<Pid>& Descriptor();
};
