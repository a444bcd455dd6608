/*
 * Forwards leaderboard and achievement calls to the GameCircle Java object by method name, while
 * sign-in is settled here without asking it. The object is acquired in the constructor, and calls
 * that need it go through Java() and are skipped when that gives null.
 */
#include "platform/ZbSocialGamingGameCircle.h"

ZbSocialGamingGameCircle::ZbSocialGamingGameCircle() {
  if (AndroidJava* java = AndroidJava::Current()) javaInstance = java->Acquire(kJavaClass, "instance");
}

AndroidJava* ZbSocialGamingGameCircle::Java() const { return javaInstance ? AndroidJava::Current() : nullptr; }

// Depends on the platform alone; javaInstance is not consulted.
bool ZbSocialGamingGameCircle::isSignedIn() { return AndroidJava::IsAndroid(); }

void ZbSocialGamingGameCircle::unlockAchievement(const std::string& achivement) {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorUnlockAchievement", {achivement});
}

void ZbSocialGamingGameCircle::displayAchivements() {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorDisplayAchivements", {});
}

void ZbSocialGamingGameCircle::signIn() {}

void ZbSocialGamingGameCircle::signOut() {}

bool ZbSocialGamingGameCircle::isAvailable() {
  AndroidJava* java = Java();
  // With no Java side the answer is true, the opposite of ZbSocialGamingAndroid::isAvailable, and
  // the null test keeps javaInstance from being dereferenced.
  return java == nullptr || java->CallBool(*javaInstance, "isGameCircleAvailable", {});
}

void ZbSocialGamingGameCircle::submitScore(const std::string& leaderboard, int64_t score) {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorSubmitScore", {leaderboard, score});
}

void ZbSocialGamingGameCircle::displayAllLeaderboards() {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorDisplayAllLeaderboards", {});
}

void ZbSocialGamingGameCircle::displayLeaderboards(const std::string& id) {
  if (AndroidJava* java = Java()) java->Call(*javaInstance, "MotorDisplayLeaderboard", {id});
}
