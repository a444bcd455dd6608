/*
 * Forwards the leaderboard, achievement and sign-in calls to one Java object by method name. The
 * constructor acquires that object, and each call then goes through Java(), whose null result
 * turns it into a no-op or a false answer. The name strings must match the Java methods exactly,
 * since C++ cannot check them.
 */
#include "platform/ZbSocialGamingAndroid.h"

ZbSocialGamingAndroid::ZbSocialGamingAndroid() {
  if (AndroidJava* java = AndroidJava::Current()) javaInstance = java->Acquire(kJavaClass, "instance");
}

// A non-null result also means that javaInstance holds a value, which is what lets the callers
// dereference it without a check of their own.
AndroidJava* ZbSocialGamingAndroid::Java() const { return javaInstance ? AndroidJava::Current() : nullptr; }

bool ZbSocialGamingAndroid::isSignedIn() {
  AndroidJava* java = Java();
  // The null test comes first and cuts the expression short, so off Android the answer is false.
  return java != nullptr && java->CallBool(*javaInstance, "isSignedIn", {});
}

void ZbSocialGamingAndroid::unlockAchievement(const std::string& achivement) {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorUnlockAchievement", {achivement});
}

void ZbSocialGamingAndroid::displayAchivements() {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorDisplayAchivements", {});
}

void ZbSocialGamingAndroid::signIn() {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorBeginUserInitiatedSignIn", {});
}

void ZbSocialGamingAndroid::signOut() {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorSignOut", {});
}

bool ZbSocialGamingAndroid::isAvailable() {
  AndroidJava* java = Java();
  return java != nullptr && java->CallBool(*javaInstance, "MotorIsGooglePlayServicesAvailable", {});
}

void ZbSocialGamingAndroid::submitScore(const std::string& leaderboard, int64_t score) {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorSubmitScore", {leaderboard, score});
}

void ZbSocialGamingAndroid::displayAllLeaderboards() {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorDisplayAllLeaderboards", {});
}

void ZbSocialGamingAndroid::displayLeaderboards(const std::string& id) {
  // The Java name is singular here, unlike this method's.
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorDisplayLeaderboard", {id});
}
