#include "platform/ZbFacebook.h"

#include <cctype>

#include "core/ZbDebug.h"
#include "core/config/ConfigBase.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "platform/PluginCallbackManager.h"

namespace {

bool HasText(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return true;
  }
  return false;
}

}  // namespace

bool FBLoginResponse::isError() const { return HasText(error); }

void from_json(const nlohmann::json& j, FBLoginResponse& r) {
  using R = FBLoginResponse;
  static const engine::json::Fields<R> fields = engine::json::Fields<R>()
                                                    .Add("opened", &R::opened)
                                                    .Add("cancelled", &R::cancelled)
                                                    .Add("error", &R::error)
                                                    .Add("access_token", &R::access_token)
                                                    .Add("user_id", &R::user_id)
                                                    .Add("permissions", &R::permissions)
                                                    .Add("declined_permissions", &R::declined_permissions)
                                                    .Add("graph_domain", &R::graph_domain)
                                                    .IgnoreUnknownKeys();
  fields.Read(j, r);
}

void ZbFacebook::showShareDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                                 const std::string&) {}
bool ZbFacebook::IsAvailable() { return false; }
bool ZbFacebook::IsConnected() { return false; }
std::string ZbFacebook::GetAccessToken() { return ConfigBase::instance().facebookTestAccessToken; }
void ZbFacebook::OnTryConnect() {}
void ZbFacebook::OnTryDisconnect() {}
void ZbFacebook::OnClickRequestButton(const FriendRequestData&) { ZbDebug::DebugLog("Send requests to facebook!"); }

void ZbFacebook::OnPlayerConnectSuccess(const std::string&) {
  ZbDebug::DebugLog("Player connected to FB");
  if (!onStatusChanged_.empty()) onStatusChanged_.Raise(true);
}

void ZbFacebook::OnPlayerDisconnectSuccess(const std::string&) {
  ZbDebug::DebugLog("Player disconnected from FB");
  if (!onStatusChanged_.empty()) onStatusChanged_.Raise(false);
}

bool ZbFacebook::HandleMessage(std::string_view method, std::string_view argument) {
  if (method == "OnPlayerConnectSuccess") {
    OnPlayerConnectSuccess(std::string(argument));
  } else if (method == "OnPlayerDisconnectSuccess") {
    OnPlayerDisconnectSuccess(std::string(argument));
  } else {
    return false;
  }
  return true;
}

void ZbFacebookAndroid::Init() {
  AndroidJava* java = Java();
  if (java == nullptr) return;
  zbFacebookInstance = java->Acquire(kFacebookClass, "instance");
  javaConnectInstance = java->Acquire(kAuthenticationClass, "instance");
  javaRequestInstance = java->Acquire(kFriendsRequestClass, "instance");
}

void ZbFacebookAndroid::showShareDialog(const std::string& applicationName, const std::string& title,
                                        const std::string& subtitle, const std::string& description,
                                        const std::string& link) {
  AndroidJava* java = Java();
  if (java == nullptr || !zbFacebookInstance) return;
  java->Call(*zbFacebookInstance, "showShareDialog", {applicationName, title, subtitle, description, link});
}

bool ZbFacebookAndroid::IsAvailable() { return Java() != nullptr; }

bool ZbFacebookAndroid::IsConnected() { return Java() != nullptr && HasText(GetAccessToken()); }

std::string ZbFacebookAndroid::GetAccessToken() {
  AndroidJava* java = Java();
  if (java == nullptr || !zbFacebookInstance) return ZbFacebook::GetAccessToken();
  return java->CallString(*zbFacebookInstance, "getCurrentAccessToken", {});
}

void ZbFacebookAndroid::OnTryConnect() {
  AndroidJava* java = Java();
  if (java == nullptr || !zbFacebookInstance) return;
  auto callbacks = PluginCallbackManager::instance();
  if (!callbacks) return;
  engine::Ref<ZbFacebook> self(this);
  const std::string id = callbacks->RegisterCallback([self](const PluginCallbackManager::Response& response) {
    const FBLoginResponse login = nlohmann::json::parse(response.jsonResponse).get<FBLoginResponse>();
    if (!login.isError() && self) self->OnPlayerConnectSuccess("");
  });
  java->Call(*zbFacebookInstance, "login", {ConfigBase::instance().facebookLoginPermissions, id, false});
}

void ZbFacebookAndroid::OnTryDisconnect() {
  AndroidJava* java = Java();
  if (java != nullptr && javaConnectInstance) java->Call(*javaConnectInstance, "onClickLogout", {});
}

void ZbFacebookAndroid::OnClickRequestButton(const FriendRequestData& requestData) {
  AndroidJava* java = Java();
  if (java == nullptr || !javaRequestInstance) return;
  java->Call(*javaRequestInstance, "onClickRequestButton",
             {requestData.message, requestData.userIds, requestData.actionType, requestData.objectId});
}
