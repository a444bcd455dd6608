/*
 * Keeps callbacks in a map under increasing ids and runs them when answers arrive. HandleMessage
 * passes the text to OnCallCallback, which reads the callback_id, takes the matching entry out and
 * calls it with the raw JSON.
 */
#include "platform/PluginCallbackManager.h"

#include <exception>

#include "core/RedactedJson.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"

void from_json(const nlohmann::json& j, PluginCallbackManager::Response::BaseParameters& p) {
  using P = PluginCallbackManager::Response::BaseParameters;
  // Built once and reused. Unknown keys are let through because the rest of the answer is for the
  // callback, which parses jsonResponse itself.
  static const engine::json::Fields<P> fields =
      engine::json::Fields<P>().Add("callback_id", &P::callback_id).IgnoreUnknownKeys();
  fields.Read(j, p);
}

std::string PluginCallbackManager::RegisterCallback(CallbackDelegate callback) {
  const std::string id = std::to_string(++nextCallbackId);
  callbacks[id] = std::move(callback);
  return id;
}

void PluginCallbackManager::OnCallCallback(const std::string& jsonMessage) {
  engine::Log::Info("RECEIEVED: \"" + RedactedJson(jsonMessage) + "\"");
  try {
    Response response;
    response.jsonResponse = jsonMessage;
    response.baseParameters = nlohmann::json::parse(jsonMessage).get<Response::BaseParameters>();
    const auto found = callbacks.find(response.baseParameters.callback_id);
    if (found == callbacks.end()) {
      engine::Log::Warning("No callback waits for the id \"" + response.baseParameters.callback_id + "\"");
      return;
    }
    // Taken out first: a second answer with the same id finds nothing.
    const CallbackDelegate callback = std::move(found->second);
    // Erasing before the call also keeps a callback that throws from staying in the map.
    callbacks.erase(found);
    // An empty std::function would throw when called, so it is skipped.
    if (callback) callback(response);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("A plug-in answer was dropped: ") + error.what());
  }
}

bool PluginCallbackManager::HandleMessage(std::string_view method, std::string_view argument) {
  if (method != "OnCallCallback") return false;
  OnCallCallback(std::string(argument));
  return true;
}
