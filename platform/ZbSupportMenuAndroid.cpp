/*
 * Sends the support calls to a Java object acquired in the constructor, and falls back to local
 * behaviour when Java() gives null. The feedback and bug-report addresses are built by ConfigBase
 * and handed to Java as finished text.
 */
#include "platform/ZbSupportMenuAndroid.h"

#include "core/ZbDebug.h"
#include "core/config/ConfigBase.h"

ZbSupportMenuAndroid::ZbSupportMenuAndroid() {
  if (AndroidJava* java = AndroidJava::Current()) javaInstance = java->Acquire(kJavaClass, "instance");
}

// Non-null only while javaInstance holds a value, so callers may dereference it after this one
// test.
AndroidJava* ZbSupportMenuAndroid::Java() const { return javaInstance ? AndroidJava::Current() : nullptr; }

std::string ZbSupportMenuAndroid::GetInternalPath() {
  if (AndroidJava* java = Java()) return java->CallString(*javaInstance, "getInternalPath", {});
  // The qualified name calls the local version directly; a plain call would come back to this
  // override without end.
  return LocalSupportMenu::GetInternalPath();
}

bool ZbSupportMenuAndroid::isNetworkConnected() const {
  if (AndroidJava* java = Java()) return java->CallBool(*javaInstance, "isNetworkConnected", {});
  return LocalSupportMenu::isNetworkConnected();
}

void ZbSupportMenuAndroid::showRateApp(const std::string& rateProvider) {
  if (AndroidJava* java = Java()) {
    java->Call(*javaInstance, "showRateApp", {rateProvider});
    // Without this return the local version would run as well.
    return;
  }
  LocalSupportMenu::showRateApp(rateProvider);
}

void ZbSupportMenuAndroid::OpenStoreUrl(const std::string& packageName, const std::string& provider) {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "openStoreUrl", {packageName, provider});
}

void ZbSupportMenuAndroid::OpenPublisherStoreUrl(const std::string& publisherName, const std::string& provider) {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "openPublisherStoreUrl", {publisherName, provider});
}

void ZbSupportMenuAndroid::SubmitFeedback(const std::string& playerName, const std::string& appName,
                                          const std::string& pid) {
  // Logged before the platform test, so the line appears on and off Android, as it does in the
  // base.
  ZbDebug::DebugLog("submit feedback");
  if (AndroidJava* java = Java()) {
    java->Call(*javaInstance, "showFeedbackWebPage",
               {ConfigBase::instance().GetSuggestionUrl(playerName, appName, pid)});
  }
}

void ZbSupportMenuAndroid::SubmitBugReport(const std::string& playerName, const std::string& appName,
                                           const std::string& pid) {
  if (AndroidJava* java = Java()) {
    // The same Java method shows both kinds of page; only the address differs from SubmitFeedback.
    java->Call(*javaInstance, "showFeedbackWebPage",
               {ConfigBase::instance().GetBugReportUrl(playerName, appName, pid)});
    return;
  }
  LocalSupportMenu::SubmitBugReport(playerName, appName, pid);
}
