#pragma once

#include <optional>
#include <string>

#include "core/AndroidJava.h"
#include "platform/local/LocalSupportMenu.h"

// The support services on Android: the Java object of "com.zarbogames.motorutil.SupportMenu"
// (acquired when the bridge is made, on Android only) answers every call by method name. Off
// Android each call takes the local behaviour (LocalSupportMenu, or the base's).
class ZbSupportMenuAndroid : public LocalSupportMenu {
 public:
  static constexpr const char* kJavaClass = "com.zarbogames.motorutil.SupportMenu";

  // Throws AndroidJava::Error when the Java object cannot be had.
  ZbSupportMenuAndroid();

  std::string GetInternalPath() override;
  bool isNetworkConnected() const override;
  void showRateApp(const std::string& rateProvider) override;
  void OpenStoreUrl(const std::string& packageName, const std::string& provider) override;
  void OpenPublisherStoreUrl(const std::string& publisherName, const std::string& provider) override;
  void SubmitFeedback(const std::string& playerName, const std::string& appName, const std::string& pid) override;
  void SubmitBugReport(const std::string& playerName, const std::string& appName, const std::string& pid) override;

 private:
  // The Android side and the object, or null off Android.
  AndroidJava* Java() const;

  std::optional<AndroidJava::Object> javaInstance;
};
