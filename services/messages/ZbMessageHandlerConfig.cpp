/*
 * Supplies the shared handler table, loading it on first use and keeping it in the service slot
 * for later calls.
 */
#include "services/messages/ZbMessageHandlerConfig.h"

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Services.h"

std::shared_ptr<ZbMessageHandlerConfig> ZbMessageHandlerConfig::instance() {
  if (auto kept = engine::Services::Find<ZbMessageHandlerConfig>()) return kept;
  auto loaded = std::dynamic_pointer_cast<ZbMessageHandlerConfig>(engine::Resources::LoadRegistered(kAssetName));
  // The cast also gives null for an asset of another type. The plain table is then kept like a
  // loaded one, so later calls find it.
  if (!loaded) {
    engine::Log::Error("No message config defined");
    loaded = std::make_shared<ZbMessageHandlerConfig>();
  }
  SetInstance(loaded);
  return loaded;
}

ZbMessageHandlerConfig::Handlers ZbMessageHandlerConfig::GetHandlers() const { return {}; }

void from_json(const nlohmann::json& j, ZbMessageHandlerConfig& config) {
  static const engine::json::Fields<ZbMessageHandlerConfig> fields;
  fields.Read(j, config);
}
