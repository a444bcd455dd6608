#include "save/records/ZbUserLogin.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/testing/TempDataDir.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "save/store/ZbFileIOMotor.h"

namespace {

namespace fs = std::filesystem;

ZbUserLogin SignedIn() {
  ZbUserLogin login;
  login.deviceId = "device-4f2a";
  login.refreshToken = "refresh-9c1e";
  login.accessToken = "access-77d0";
  login.userId = "user-12";
  return login;
}

class LoginFileTest : public ::testing::Test {
 protected:
  TempDataDir dir;
  engine::LogCapture log;
};

TEST_F(LoginFileTest, TheLoginFileIsTheOwnersAloneAndOtherFilesAreNot) {
  ASSERT_TRUE(ZbFileIOMotor::IsOwnerOnly(ZbUserLogin::filename));
  EXPECT_FALSE(ZbFileIOMotor::IsOwnerOnly("player.bytes"));
  // A umask that would leave group and others everything.
  const mode_t previous = ::umask(0);
  ASSERT_TRUE(ProtoIO::SaveToFile(ZbUserLogin::filename, SignedIn()));
  ASSERT_TRUE(ProtoIO::SaveToFile("player.bytes", PlayerModel{}));
  // Rewritten: the new file replaces the old one and keeps the owner-only mode.
  ASSERT_TRUE(ProtoIO::SaveToFile(ZbUserLogin::filename, ZbUserLogin{}));
  ::umask(previous);

  const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(fs::status(dir.File(ZbUserLogin::filename)).permissions() & fs::perms::all, owner);
  EXPECT_NE(fs::status(dir.File("player.bytes")).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST_F(LoginFileTest, SavingAndLoadingTheLoginLogsNoSecret) {
  ASSERT_TRUE(ProtoIO::SaveToFile(ZbUserLogin::filename, SignedIn()));
  std::optional<ZbUserLogin> loaded;
  ASSERT_TRUE(ProtoIO::LoadFromFile(ZbUserLogin::filename, ZbFileIO::instance(), loaded));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, SignedIn());
  // A damaged file fails to load; its error line names the file only.
  ASSERT_TRUE(ZbFileIO::instance().Write(ZbUserLogin::filename, std::string("\x0A\x40refresh-9c1e")));
  EXPECT_FALSE(ProtoIO::LoadFromFile(ZbUserLogin::filename, ZbFileIO::instance(), loaded));
  for (const char* secret : {"device-4f2a", "refresh-9c1e", "access-77d0"}) {
    EXPECT_FALSE(log.Contains(secret)) << secret;
  }
}

}  // namespace
