#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/BehaviourSingleton.h"

// Pairs the Java side's JSON answers with the callbacks that asked for them, by a callback id. Its
// object is named "PluginCallbackManager", where the answers arrive (OnCallCallback). An answer
// runs its callback at most once; an answer that does not parse, names no waiting callback or whose
// callback throws is dropped after being logged.
class PluginCallbackManager : public BehaviourSingletonInit<PluginCallbackManager> {
 public:
  struct Response {
    struct BaseParameters {
      std::string callback_id;
    };
    std::string jsonResponse;
    BaseParameters baseParameters;
  };
  using CallbackDelegate = std::function<void(const Response&)>;

  static constexpr const char* kTypeName = "PluginCallbackManager";

  // The callback's id: "1", "2", ... in order of registration for the whole run.
  std::string RegisterCallback(CallbackDelegate callback);
  // The platform's answer; logged as "RECEIEVED: " and the JSON in quotes, its tokens redacted.
  void OnCallCallback(const std::string& jsonMessage);
  size_t waitingCount() const { return callbacks.size(); }

  bool HandleMessage(std::string_view method, std::string_view argument) override;

 private:
  std::map<std::string, CallbackDelegate> callbacks;
  static inline int nextCallbackId = 0;
};

void from_json(const nlohmann::json& j, PluginCallbackManager::Response::BaseParameters& p);
