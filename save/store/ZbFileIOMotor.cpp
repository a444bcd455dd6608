/*
 * Keeps named files under the app's storage folder and hands every write to a DurableWriter that
 * finishes it in the background. Operations that look at or rename files first wait for the queued
 * writes, then check the name, then build the full path, so a file just saved is seen under its
 * final name. Pause, the application's storage flush and program exit all push pending writes to
 * disk. The owner-only names are one mutex-guarded set shared by all stores, and they choose the
 * file mode at write time.
 */
#include "save/store/ZbFileIOMotor.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <span>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "save/store/DurableWriter.h"

namespace {

void LogFailure(const std::string& what, const std::string& path, const std::string& reason) {
  engine::Log::Error(what + " " + path + ": " + reason);
}

// Reads errno, so it must run right after the call that failed, before another library call can
// change it.
std::string ErrnoText() { return std::strerror(errno); }

struct OwnerOnlyNames {
  std::mutex mutex;
  std::set<std::string> names;
};

OwnerOnlyNames& OwnerOnly() {
  static OwnerOnlyNames owned;
  return owned;
}

// Made after the first store added its flush, so it runs before the flush's statics go.
struct FlushAtExit {
  ~FlushAtExit() { engine::Application::FlushStorage(); }
};

}  // namespace

// A null `calls` falls back to the system calls. The writer is built from `calls_`, so that member
// has to stay declared before `writer_`.
ZbFileIOMotor::ZbFileIOMotor(std::shared_ptr<FileCalls> calls)
    : calls_(calls ? std::move(calls) : FileCalls::System()), writer_(std::make_unique<DurableWriter>(calls_)) {
  // A paused app may be ended without further notice: everything accepted goes to disk first.
  pauseConnection_ = engine::RuntimeHooks::applicationPause().Connect([this](bool paused) {
    // Resuming also raises this event, with false, and needs no flush.
    if (paused) Flush();
  });
  flushConnection_ = engine::Application::AddStorageFlush([this] { return Flush(); });
  // A world that is never destroyed (a test program's) keeps its services at exit, so no store is
  // dropped then: the writes still pending go to disk before the statics go.
  static const FlushAtExit flushAtExit;
}

// The connections end before the writer goes (members are destroyed last first).
ZbFileIOMotor::~ZbFileIOMotor() = default;

bool ZbFileIOMotor::Flush() {
  // Failed writes are handed back first, so that the wait below covers them too.
  writer_->RetryFailed();
  if (writer_->Flush()) return true;
  std::string names;
  for (const std::string& name : writer_->Unsaved()) names += (names.empty() ? "" : ", ") + name;
  engine::Log::Error("Not on disk after the flush: " + names);
  return false;
}

// Drops the result on purpose: after a failed write, readers go on with the file that is on disk.
void ZbFileIOMotor::WaitForWrites() { writer_->Flush(); }

size_t ZbFileIOMotor::RemoveStaleTemporaries(const std::string& folder) {
  size_t removed = 0;
  // The error_code form makes a missing or unreadable folder end the loop instead of throwing; the
  // count so far is still returned.
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || !DurableWriter::IsTempName(it->path().filename().string())) continue;
    // Kept apart from `error`, which controls the loop, so one file that cannot be removed does
    // not stop the walk.
    std::error_code removeError;
    // A file that is already gone gives false with no error, and is neither counted nor logged.
    if (std::filesystem::remove(it->path(), removeError)) {
      ++removed;
    } else if (removeError) {
      engine::Log::Warning("Cannot remove the stale temporary file " + it->path().string() + ": " +
                           removeError.message());
    }
  }
  if (removed > 0) engine::Log::Info("Removed " + std::to_string(removed) + " temporary files of earlier runs");
  return removed;
}

// Set the name before the file is first written, spelled exactly as it is passed to Write:
// WriteBytes looks it up on each write.
void ZbFileIOMotor::SetOwnerOnly(const std::string& name) {
  std::lock_guard lock(OwnerOnly().mutex);
  OwnerOnly().names.insert(name);
}

bool ZbFileIOMotor::IsOwnerOnly(const std::string& name) {
  std::lock_guard lock(OwnerOnly().mutex);
  return OwnerOnly().names.contains(name);
}

std::string ZbFileIOMotor::GetInternalPath() { return engine::Application::persistentDataPath(); }

std::string ZbFileIOMotor::FullPath(const std::string& filename) { return GetInternalPath() + "/" + filename; }

// Checks the name part by part between slashes. For "a/b" it takes "a", moves `start` to 2, takes
// "b" and accepts. "/a", "a/" and "a//b" each have an empty part and are refused, so an absolute
// path cannot pass.
bool ZbFileIOMotor::IsSafeName(std::string_view name) {
  if (name.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      // A zero character would cut the path short once it is passed on as a C string, so the file
      // used would differ from the name checked.
      if (c == '\\' || c == '\0') return false;
    }
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool ZbFileIOMotor::Write(const std::string& path, const std::string& text) {
  return WriteBytes(path, text.data(), text.size());
}

bool ZbFileIOMotor::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool ZbFileIOMotor::WriteBytes(const std::string& path, const char* data, size_t size) {
  if (!IsSafeName(path)) {
    LogFailure("Refused to write", path, "the name leaves the storage folder");
    return false;
  }
  const std::string full = FullPath(path);
  std::error_code error;
  // Renaming a file over a folder fails, and that would happen on the worker after this call had
  // returned true. Testing here lets the caller know. A path that does not exist yet counts as no
  // folder.
  if (std::filesystem::is_directory(full, error)) {
    LogFailure("Cannot write", path, "a folder has that name");
    return false;
  }
  std::string reason;
  // The lookup uses the name relative to the storage folder, not the full path. Other files get
  // 0644, readable by everyone but writable only by the owner.
  const mode_t mode = IsOwnerOnly(path) ? 0600 : 0644;
  if (!writer_->Write(full, path, std::span(reinterpret_cast<const uint8_t*>(data), size), reason, mode)) {
    LogFailure("Cannot write", path, reason);
    return false;
  }
  return true;
}

template <typename Container>
std::optional<Container> ZbFileIOMotor::ReadAll(const std::string& path) {
  // A queued write has not been renamed into place yet; without the wait this would read the older
  // file or find none.
  WaitForWrites();
  if (!IsSafeName(path)) {
    LogFailure("Refused to read", path, "the name leaves the storage folder");
    return std::nullopt;
  }
  std::ifstream in(FullPath(path), std::ios::binary);
  if (!in) {
    LogFailure("Cannot read", path, ErrnoText());
    return std::nullopt;
  }
  Container content;
  char buffer[8192];
  // A short read sets the fail state but still delivers bytes, so gcount is tested as well. A file
  // of 10000 bytes gives 8192, then 1808 from the failing read, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    content.insert(content.end(), buffer, buffer + in.gcount());
  }
  // Reaching the end sets only the eof and fail bits; the bad bit marks a real read error. An
  // empty file gives an empty container, not nullopt.
  if (in.bad()) {
    LogFailure("Cannot read", path, "read error");
    return std::nullopt;
  }
  return content;
}

std::optional<std::string> ZbFileIOMotor::ReadText(const std::string& path) { return ReadAll<std::string>(path); }

std::optional<std::vector<uint8_t>> ZbFileIOMotor::Read(const std::string& path) {
  return ReadAll<std::vector<uint8_t>>(path);
}

bool ZbFileIOMotor::FileExists(const std::string& path) {
  WaitForWrites();
  if (!IsSafeName(path)) {
    LogFailure("Refused to look for", path, "the name leaves the storage folder");
    return false;
  }
  std::error_code error;
  // Only a regular file counts, so a folder of that name gives false, as does an error while
  // asking.
  return std::filesystem::is_regular_file(FullPath(path), error);
}

int64_t ZbFileIOMotor::LastWriteTimeUTC(const std::string& path) {
  WaitForWrites();
  if (!IsSafeName(path)) {
    LogFailure("Refused to look at", path, "the name leaves the storage folder");
    return 0;
  }
  std::error_code error;
  auto fileTime = std::filesystem::last_write_time(FullPath(path), error);
  if (error) {
    LogFailure("Cannot read the write time of", path, error.message());
    return 0;
  }
  // Converts to time since the Unix epoch in steps of 100 ns, then shifts to the year 1 origin: a
  // file written one second after the epoch gives kUnixEpochTicks + 10000000. Failures give 0.
  auto since = std::chrono::file_clock::to_sys(fileTime).time_since_epoch();
  auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since);
  return engine::WallClock::kUnixEpochTicks + ticks.count();
}

std::unique_ptr<std::istream> ZbFileIOMotor::FileReadStream(const std::string& path) {
  WaitForWrites();
  if (!IsSafeName(path)) {
    LogFailure("Refused to read", path, "the name leaves the storage folder");
    return nullptr;
  }
  // Reads straight from the file instead of copying it into memory first. A later save renames a
  // new file over the name, so on POSIX an open stream keeps reading the old content.
  auto stream = std::make_unique<std::ifstream>(FullPath(path), std::ios::binary);
  if (!*stream) {
    LogFailure("Cannot read", path, ErrnoText());
    return nullptr;
  }
  return stream;
}

bool ZbFileIOMotor::Rename(const std::string& from, const std::string& to) {
  // A write of `from` still in the queue would otherwise land after the rename and bring the old
  // name back.
  WaitForWrites();
  // Both names are checked before anything is touched.
  for (const std::string* name : {&from, &to}) {
    if (!IsSafeName(*name)) {
      LogFailure("Refused to rename", *name, "the name leaves the storage folder");
      return false;
    }
  }
  const std::string fullTo = FullPath(to);
  if (calls_->Rename(FullPath(from).c_str(), fullTo.c_str()) != 0) {
    LogFailure("Cannot rename", from + " to " + to, ErrnoText());
    return false;
  }
  // The rename has already happened; flushing the folder makes it last through a power loss. A
  // failure here is logged, but the result stays true because the file does have its new name.
  if (!writer_->SyncFolder(std::filesystem::path(fullTo).parent_path().string())) {
    LogFailure("Cannot flush the rename of", from + " to " + to, ErrnoText());
  }
  return true;
}
