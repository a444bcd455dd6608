/*
 * Turns message bytes into a std::any whose held type tells the caller what was decoded; absent or
 * undecodable bytes give an empty one. Control messages are read twice, first as MessageBase for
 * the kind, then as the matching type.
 */
#include "tools/matchserver/BocceGameMessageConverter.h"

std::any BocceGameMessageConverter::ConvertFromData(const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes) return {};
  auto state = LoadFromDataStream<bocce::BocceState>(*bytes);
  if (!state) return {};
  return std::move(*state);
}

std::any BocceGameMessageConverter::DeserializeBocceData(const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes) return {};
  const auto base = LoadFromDataStream<bocce::MessageBase>(*bytes);
  if (!base) return {};
  if (base->MessageType == bocce::MsgType::MtPlayerControl) {
    if (auto control = LoadFromDataStream<bocce::PlayerControl>(*bytes)) return std::move(*control);
  } else if (base->MessageType == bocce::MsgType::MtPlayerControlSet) {
    if (auto set = LoadFromDataStream<bocce::PlayerControlSet>(*bytes)) return std::move(*set);
  }
  return {};
}
