#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/ZbFacebook.h"

// The social-network login button: the network's own login, then the back end's social login
// ("login/fb"), then the common ending of AccountLogin.
class FacebookLogin : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FacebookLogin";

  // The button: asks first when the network is available, else says it is not.
  void OnClickToLogin();
  void ButtonCallback_OnButtonPressLoginToFacebook() { OnClickToLogin(); }
  void LoginToFacebook() { OnClickToLogin(); }

  // Continues as if the network had reported a login (the editor's path; platform value 0 only,
  // which no platform of this build has).
  void FakeLogin();
  void OnLoginDialogComplete(bool login);
  // Listens to the network's status (once) and starts its login.
  void LogIn();
  void FacebookStatusChanged(bool connected);
  // The direct route from a social login answer.
  void OnLoginComplete(const FBLoginResponse& response);
  void LoginWithFacebookId(const std::string& facebookUserId);

 private:
  engine::ScopedConnection status_;
};
