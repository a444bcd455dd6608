/*
 * Checks the folder lock both inside one process and between two real processes. For the second
 * process, RunChild starts this same test binary with a filter that selects the disabled helper
 * test, and passes the mode and folder through environment variables. The helper reports back
 * through its exit code or its death by signal, and its output goes to a log file that RunChild
 * reads and deletes. The tests then compare that status and the folder's contents with what the
 * lock should allow.
 */
#include "save/store/DataFolderLock.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/testing/TempDataDir.h"
#include "save/store/ZbFileIO.h"

extern char** environ;

namespace {

constexpr const char* kModeVariable = "TT_FOLDER_CHILD_MODE";
constexpr const char* kFolderVariable = "TT_FOLDER_CHILD_DIR";

std::string Content(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The set is sorted, so the result does not depend on directory order and can be compared with a
// literal listing of the whole folder.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

struct ChildResult {
  int status = -1;  // as waitpid gives it
  std::string output;
};

// Runs this test program again as a second game process on `folder`: only the helper test below,
// in the given mode.
ChildResult RunChild(const std::string& mode, const std::filesystem::path& folder) {
  // The log lies outside the tested folder, so it cannot show up in the exact listings made with
  // Names.
  const std::string logPath =
      (std::filesystem::temp_directory_path() / ("tt-folder-child-" + std::to_string(::getpid()) + ".log")).string();
  std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=DataFolderChild.DISABLED_RunsAsAGame",
                                   "--gtest_also_run_disabled_tests"};
  std::vector<std::string> env = {std::string(kModeVariable) + "=" + mode,
                                  std::string(kFolderVariable) + "=" + folder.string()};
  // The inherited environment is copied too, so the child runs with the same settings as this
  // process plus the two variables above.
  for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
  std::vector<char*> argv;
  // argv and envp hold raw pointers into args and env, so neither vector may change from here
  // until the spawn has returned.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the action that opens the log as stdout: actions run in order, and this one copies
  // whatever stdout is at that point.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  ChildResult result;
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  // Without a child there is nothing to wait for; the status stays -1 and the expectation above
  // has already failed the test.
  if (spawned != 0) return result;
  while (::waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
  }
  result.output = Content(logPath);
  std::filesystem::remove(logPath);
  return result;
}

bool ExitedWith(const ChildResult& result, int code) {
  // WEXITSTATUS has meaning only after a normal exit, so a child killed by a signal matches no
  // code.
  return WIFEXITED(result.status) && WEXITSTATUS(result.status) == code;
}

// The second game process of the tests above. "game": the game's start-up on the folder, then a
// save of "player.bytes"; exits 1 when the start-up refuses the folder. "die": the start-up, a
// temporary file as a write in progress leaves it, then the process is killed.
TEST(DataFolderChild, DISABLED_RunsAsAGame) {
  const char* mode = std::getenv(kModeVariable);
  const char* folder = std::getenv(kFolderVariable);
  if (mode == nullptr || folder == nullptr) GTEST_SKIP() << "run by the folder tests only";
  // Has to come before the start-up, which asks persistentDataPath for the folder to lock.
  engine::CommandLine::Set("data-dir", std::string(folder));
  if (!DataFolderLock::TakeForGame()) std::exit(1);
  if (std::string(mode) == "die") {
    // The unnamed stream is destroyed at the end of this statement, which hands "half" to the
    // system before SIGKILL ends the process without any clean-up.
    std::ofstream(std::string(folder) + "/player.bytes.tmp-" + std::to_string(::getpid()) + "-1") << "half";
    ::raise(SIGKILL);
  }
  const bool written = ZbFileIO::instance().Write("player.bytes", "second");
  // Code 2 separates a failed save from a refused folder, which exits with 1. Leaving here also
  // means the status is this one and not the test runner's.
  std::exit(written && engine::Application::FlushStorage() ? 0 : 2);
}

TEST(DataFolderLockTest, ATakenFolderIsRefusedUntilItsLockEnds) {
  TempDataDir dir;
  std::string error;
  auto first = DataFolderLock::Take(dir.path().string(), error);
  ASSERT_TRUE(first.has_value()) << error;
  // Each Take opens the lock file anew, and flock treats separate opens as separate holders, so
  // this conflicts without a second process.
  EXPECT_FALSE(DataFolderLock::Take(dir.path().string(), error).has_value());
  EXPECT_EQ(error, "another game process is using it");
  first.reset();
  EXPECT_TRUE(DataFolderLock::Take(dir.path().string(), error).has_value());
  // O_CREAT makes the lock file but not its folder, so the open itself fails.
  EXPECT_FALSE(DataFolderLock::Take((dir.path() / "missing").string(), error).has_value());
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(DataFolderLockTest, ASecondGameProcessOnTheFolderIsRefusedAndWritesNothing) {
  TempDataDir dir;
  std::string error;
  // Uses Take and not TakeForGame, whose static would hold the lock until the process ends and
  // leave no way to release it below.
  auto lock = DataFolderLock::Take(dir.path().string(), error);
  ASSERT_TRUE(lock.has_value()) << error;
  ASSERT_TRUE(ZbFileIO::instance().Write("player.bytes", "first"));
  ASSERT_TRUE(ZbFileIO::instance().Write("cs.bytes", "career"));
  ASSERT_TRUE(ZbFileIO::instance().Flush());

  const ChildResult refused = RunChild("game", dir.path());
  EXPECT_TRUE(ExitedWith(refused, 1)) << refused.output;
  EXPECT_NE(refused.output.find("Cannot use the data folder " + dir.path().string() +
                                ": another game process is using it; the game stops"),
            std::string::npos)
      << refused.output;
  EXPECT_EQ(Content(dir.File("player.bytes")), "first");
  EXPECT_EQ(Content(dir.File("cs.bytes")), "career");
  // The exact listing also shows that the refused child left no temporary file behind.
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"cs.bytes", "player.bytes", DataFolderLock::kFileName}));

  // The same start-up goes through once the first game is gone.
  lock.reset();
  const ChildResult second = RunChild("game", dir.path());
  EXPECT_TRUE(ExitedWith(second, 0)) << second.output;
  EXPECT_EQ(Content(dir.File("player.bytes")), "second");
}

TEST(DataFolderLockTest, AKilledGameFreesTheFolderAndTheNextStartRemovesItsTemporaryFile) {
  TempDataDir dir;
  ASSERT_TRUE(ZbFileIO::instance().Write("player.bytes", "saved"));
  const ChildResult killed = RunChild("die", dir.path());
  ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << killed.output;
  const auto names = Names(dir.path());
  const size_t temporaries = static_cast<size_t>(std::count_if(
      names.begin(), names.end(), [](const std::string& name) { return name.rfind("player.bytes.tmp-", 0) == 0; }));
  // The child wrote this file after its own start-up had removed older ones, so it is still there
  // after the kill.
  EXPECT_EQ(temporaries, 1u);

  std::string error;
  // The returned lock is a temporary that ends with this statement, so the next child finds the
  // folder free.
  EXPECT_TRUE(DataFolderLock::Take(dir.path().string(), error).has_value()) << "the system dropped the lock";
  const ChildResult next = RunChild("game", dir.path());
  EXPECT_TRUE(ExitedWith(next, 0)) << next.output;
  // The lock file remains because releasing closes the descriptor and does not delete the file;
  // its presence alone locks nothing.
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"player.bytes", DataFolderLock::kFileName}));
  EXPECT_EQ(Content(dir.File("player.bytes")), "second");
}

}  // namespace
