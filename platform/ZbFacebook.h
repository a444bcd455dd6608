#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/AndroidJava.h"
#include "core/BehaviourSingleton.h"
#include "engine/Signal.h"

// The JSON answer of a social login.
struct FBLoginResponse {
  bool opened = false;
  bool cancelled = false;
  std::string error;
  std::string access_token;
  std::string user_id;
  std::string permissions;
  std::string declined_permissions;
  std::string graph_domain;

  // The error holds a character other than white space.
  bool isError() const;
};
void from_json(const nlohmann::json& j, FBLoginResponse& response);

// The social network bridge, a component on the object "ZbFacebook" (where the platform's
// answers arrive). This class is the off-Android behaviour: never available or connected, and the
// access token is the configuration's test token (ConfigBase::facebookTestAccessToken, a setting,
// empty by default). The token is a secret: callers never log or store it. The component the
// getter makes is the backend set at start-up (ZbFacebookAndroid).
class ZbFacebook : public BehaviourSingletonInit<ZbFacebook> {
 public:
  struct FriendRequestData {
    std::string message;
    std::string userIds;
    std::string actionType;
    std::string objectId;
  };

  static constexpr const char* kTypeName = "ZbFacebook";

  virtual void showShareDialog(const std::string& applicationName, const std::string& title,
                               const std::string& subtitle, const std::string& description, const std::string& link);
  virtual bool IsAvailable();
  virtual bool IsConnected();
  virtual std::string GetAccessToken();
  virtual void OnTryConnect();
  virtual void OnTryDisconnect();
  virtual void OnClickRequestButton(const FriendRequestData& requestData);

  // The platform's answers (the text is not read).
  void OnPlayerConnectSuccess(const std::string& status);
  void OnPlayerDisconnectSuccess(const std::string& status);
  bool HandleMessage(std::string_view method, std::string_view argument) override;

  // Raised with true once logged in, false once logged out.
  engine::Sink<bool> onStatusChanged() { return onStatusChanged_.sink(); }

 private:
  engine::Signal<bool> onStatusChanged_;
};

// The bridge on Android: the Java objects of "com.zarbogames.motorutil.ZbFacebook" (login, token,
// share), "...ZbFacebookAuthentication" (logout) and "...ZbFacebookFriendsRequest" (friend
// requests), acquired in Init on Android only. Off Android every call is the base's.
class ZbFacebookAndroid : public ZbFacebook {
 public:
  static constexpr const char* kFacebookClass = "com.zarbogames.motorutil.ZbFacebook";
  static constexpr const char* kAuthenticationClass = "com.zarbogames.motorutil.ZbFacebookAuthentication";
  static constexpr const char* kFriendsRequestClass = "com.zarbogames.motorutil.ZbFacebookFriendsRequest";

  // Acquires the three objects in order; a Java error stops at that class and propagates.
  void Init() override;

  void showShareDialog(const std::string& applicationName, const std::string& title, const std::string& subtitle,
                       const std::string& description, const std::string& link) override;
  bool IsAvailable() override;
  bool IsConnected() override;
  std::string GetAccessToken() override;
  // Registers a callback and calls "login" with the configured permissions, the callback's id and
  // false; a login answer without an error text counts as connected.
  void OnTryConnect() override;
  void OnTryDisconnect() override;
  void OnClickRequestButton(const FriendRequestData& requestData) override;

  std::optional<AndroidJava::Object> zbFacebookInstance;
  std::optional<AndroidJava::Object> javaConnectInstance;
  std::optional<AndroidJava::Object> javaRequestInstance;

 private:
  // The Android side, or null off Android.
  static AndroidJava* Java() { return AndroidJava::Current(); }
};
