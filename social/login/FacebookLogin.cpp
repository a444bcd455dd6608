#include "social/login/FacebookLogin.h"

#include "core/config/ConfigBase.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/Analytics.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/login/AccountLogin.h"

namespace {

void PopDialog() {
  if (const auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

}  // namespace

void FacebookLogin::OnClickToLogin() {
  if (static_cast<int>(engine::Application::platform()) == 0) {
    FakeLogin();
    return;
  }
  const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance();
  const engine::Ref<ZbFacebook> facebook = ZbFacebook::instance();
  if (facebook && facebook->IsAvailable()) {
    if (!dialog) return;
    const engine::Ref<FacebookLogin> self(this);
    dialog->ShowYesNo("Login to Facebook", "Would you like to log in to Facebook?", "Login", "Cancel",
                      [self](bool login) {
                        if (self) {
                          self->OnLoginDialogComplete(login);
                        } else {
                          PopDialog();
                        }
                      });
    if (const auto analytics = Analytics::instance()) analytics->FacebookDialogOpen();
  } else if (dialog) {
    dialog->ShowOk("Facebook Login Unavailable", "Facebook login is currently unavailable. Sorry :(", "Ok",
                   [](bool) { PopDialog(); });
  }
}

void FacebookLogin::FakeLogin() {
  engine::Log::Info("FakeLogin");
  FacebookStatusChanged(true);
}

void FacebookLogin::OnLoginDialogComplete(bool login) {
  if (login) LogIn();
  PopDialog();
}

void FacebookLogin::LogIn() {
  const engine::Ref<ZbFacebook> facebook = ZbFacebook::instance();
  if (!facebook) return;
  const engine::Ref<FacebookLogin> self(this);
  status_ = facebook->onStatusChanged().Connect([self](bool connected) {
    if (self) self->FacebookStatusChanged(connected);
  });
  facebook->OnTryConnect();
  if (const auto analytics = Analytics::instance()) analytics->FacebookLogin();
}

void FacebookLogin::FacebookStatusChanged(bool connected) {
  if (!connected) {
    if (const engine::Ref<TableTennisDialog> dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("Couldn't connect to Facebook.",
                     "Couldn't connect to Facebook. Please check your connection and try again.", "Ok", nullptr);
    }
    if (const auto analytics = Analytics::instance()) analytics->FacebookLoginFailded();
    return;
  }
  engine::Log::Info(" login test start ");
  AccountLogin::DeviceLoggedIn();
  if (const auto backend = ZbServerRequestsBackend::instance()) {
    backend->StartCoroutine(backend->GetFacebookLogin(
        [](ZbServerRequestsBackend::ServerRequest& request) { AccountLogin::AuthenticateToZbServer(request); }));
  }
  if (const auto analytics = Analytics::instance()) analytics->FacebookLoginSuccess();
}

void FacebookLogin::OnLoginComplete(const FBLoginResponse& response) {
  if (ConfigBase::instance().debug) engine::Log::Info("Login Complete " + response.user_id);
  if (response.isError()) engine::Log::Info("FACEBOK ERROR: " + response.error);
  if (!response.user_id.empty()) LoginWithFacebookId(response.user_id);
}

void FacebookLogin::LoginWithFacebookId(const std::string& facebookUserId) {
  AccountLogin::FollowSocialAccount(facebookUserId);
}
