#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "save/store/ProtoIO.h"

namespace matchserver {

enum class WebSocketMessageType { Closed = 0, Error = 1, Open = 2, Message = 3, Ping = 4 };

// One received frame: the text of a text frame or the bytes of a binary one.
struct WebSocketRecMessage {
  WebSocketMessageType type = WebSocketMessageType::Message;
  std::optional<std::string> strData;
  std::optional<std::vector<uint8_t>> byteData;
  std::chrono::system_clock::time_point time;

  static WebSocketRecMessage Create(WebSocketMessageType type, std::optional<std::string> strData,
                                    std::optional<std::vector<uint8_t>> byteData);
  // The bytes decoded as one T; none without bytes or when they do not decode.
  template <SavedRecord T>
  std::optional<T> ProtoMessage() const {
    std::optional<T> message;
    if (!byteData) return message;
    ProtoIO::LoadFromByteStream(*byteData, message);
    return message;
  }
};

// One frame to send: bytes as a binary frame, else the text as a text frame.
struct WebSocketSendMessage {
  int32_t priority = 0;  // larger goes first
  std::optional<std::string> strData;
  std::optional<std::vector<uint8_t>> byteData;
  std::function<void(bool)> onSent;  // true when the frame was sent

  // The model's bytes in place of the text; a model that does not serialize leaves neither, so
  // its send fails and nothing reaches the wire.
  template <SavedRecord T>
  void SetBytesFromProto(const T& model) {
    byteData = ProtoIO::SerializeToByteArray(model);
    strData.reset();
  }
};

}  // namespace matchserver
