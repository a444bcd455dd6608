#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "multiplayer/local/UDPMessageBase.h"

// The fuzz check of the local link's reader: nothing crashes or reads past the datagram, and a
// datagram that reads reads again as its kind and writes back no longer (a name count written in
// more groups than needed writes back shorter), byte for byte when as long. True when it read.
inline bool FuzzLanDatagram(std::span<const uint8_t> datagram) {
  try {
    const UDPMessageBase header = UDPMessageBase::ReadDatagram(datagram);
    std::vector<uint8_t> again;
    switch (header.type) {
      case UDPMessageBase::MessageType::HeartbeatMessage:
        again = header.GetMessage<HeartbeatMessage>().SerializeToBytes();
        break;
      case UDPMessageBase::MessageType::ControllerDataMessage:
        again = header.GetMessage<ControllerData>().SerializeToBytes();
        break;
      default: again = header.GetMessage<UDPMessageBase>().SerializeToBytes(); break;
    }
    if (again.size() > datagram.size()) std::abort();
    if (again.size() == datagram.size() && !std::equal(again.begin(), again.end(), datagram.begin())) std::abort();
    return true;
  } catch (const LanWireError&) {
    return false;
  }
}
