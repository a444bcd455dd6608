#pragma once

#include <string>

// The social network bridge. Stand-in: only the access token is built; there is no scene object,
// login, share dialog, friend request or login-state event yet, and off Android the network is
// never available or connected.
class ZbFacebook {
 public:
  // Off Android: the configuration's test access token (ConfigBase::facebookTestAccessToken,
  // empty by default). The token is a secret: callers never log or store it.
  static std::string GetAccessToken();
};
