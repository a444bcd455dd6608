/*
 * Fills the message asset and its entries from JSON through tables that pair each key with a
 * member.
 */
#include "screens/PredefinedMessages.h"

#include "engine/JsonFields.h"

void from_json(const nlohmann::json& j, PredefinedMessages::MultiplayerMessage& message) {
  using M = PredefinedMessages::MultiplayerMessage;
  // Being static, the table is built on the first call only and reused for every later message.
  static const engine::json::Fields<M> fields =
      engine::json::Fields<M>().Add("type", &M::type).Add("message", &M::message);
  fields.Read(j, message);
}

void from_json(const nlohmann::json& j, PredefinedMessages& messages) {
  static const engine::json::Fields<PredefinedMessages> fields =
      engine::json::Fields<PredefinedMessages>().Add("messages", &PredefinedMessages::messages);
  fields.Read(j, messages);
}
