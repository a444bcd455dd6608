/*
 * Guards a data folder with a non-blocking exclusive flock that lasts as long as the descriptor in
 * fd_ stays open. Take opens and locks the file, and TakeForGame parks the result in a
 * function-local static so it outlives the call. A move leaves -1 behind, so one object closes the
 * descriptor.
 */
#include "save/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "save/store/ZbFileIOMotor.h"

std::optional<DataFolderLock> DataFolderLock::Take(const std::string& folder, std::string& error) {
  const std::string path = folder + "/" + kFileName;
  // O_CLOEXEC keeps the descriptor out of programs this process starts, which would otherwise keep
  // the lock alive.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    error = errno == EWOULDBLOCK ? "another game process is using it"
                                 : std::string("cannot lock ") + path + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

bool DataFolderLock::TakeForGame() {
  static std::optional<DataFolderLock> held;
  if (held) return true;
  const std::string folder = engine::Application::persistentDataPath();
  std::string error;
  held = Take(folder, error);
  if (!held) {
    engine::Log::Error("Cannot use the data folder " + folder + ": " + error + "; the game stops");
    return false;
  }
  // Runs only under the lock, because another running game's temporary file could be a write in
  // progress.
  ZbFileIOMotor::RemoveStaleTemporaries(folder);
  return true;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}
