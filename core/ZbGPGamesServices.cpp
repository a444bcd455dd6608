#include "core/ZbGPGamesServices.h"

#include <exception>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"

AndroidAPIImplementation::AndroidAPIImplementation() {
  if (AndroidJava* java = AndroidJava::Current()) javaInstance = java->Acquire(kJavaClass, "instance");
}

void AndroidAPIImplementation::GetPlayerId() {
  AndroidJava* java = AndroidJava::Current();
  if (java == nullptr || !javaInstance) return;
  java->Call(*javaInstance, "Motor_GetPlayerId", {});
}

void AndroidAPITestingImplementation::GetPlayerId() {
  const nlohmann::json answer = ConfigBase::instance().googlePlayerTestPlayerResponse;
  if (engine::Ref<ZbGPGamesServices> services = ZbGPGamesServices::Instance()) {
    services->API_Callback_OnMessage(answer.dump());
  }
}

void ZbGPGamesServices::Init() {
  BehaviourSingletonInit<ZbGPGamesServices>::Init();
  api = std::make_unique<AndroidAPIImplementation>();
}

void ZbGPGamesServices::GetPlayerId() { api->GetPlayerId(); }

void ZbGPGamesServices::API_Callback_OnMessage(const std::string& message) {
  PlayerIdStatusMessage status;
  try {
    status = nlohmann::json::parse(message).get<PlayerIdStatusMessage>();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("The games platform's player-id answer does not parse (") + e.what() +
                         "): it counts as a failure");
    status = PlayerIdStatusMessage{};
  }
  if (onStatusChanged_.empty()) return;
  try {
    onStatusChanged_.Raise(status);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("A player-id listener failed: ") + e.what());
  }
}

bool ZbGPGamesServices::HandleMessage(std::string_view method, std::string_view argument) {
  if (method != "API_Callback_OnMessage") return false;
  API_Callback_OnMessage(std::string(argument));
  return true;
}
