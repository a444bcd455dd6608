#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "engine/ScriptableObject.h"
#include "services/messages/ZbServerMessageHandlerBase.h"

// The table of attachment handlers by key: the asset "ZbServerAssets/ZbMessageHandlerConfig",
// read as the type registered under that name (the game registers its subclass with its
// handlers). The base has no handler, so every attachment goes to the default handler.
class ZbMessageHandlerConfig : public engine::ScriptableObject, public ServiceSlot<ZbMessageHandlerConfig> {
 public:
  using Handlers = std::map<std::string, std::shared_ptr<ZbServerMessageHandlerBase>>;

  static constexpr const char* kAssetName = "ZbServerAssets/ZbMessageHandlerConfig";

  // Loaded once; without the asset, the error "No message config defined" and a plain table.
  static std::shared_ptr<ZbMessageHandlerConfig> instance();

  // A new table.
  virtual Handlers GetHandlers() const;
};

void from_json(const nlohmann::json& j, ZbMessageHandlerConfig& config);
