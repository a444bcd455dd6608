#pragma once

#include <optional>
#include <string>

// One game process per data folder: an exclusive flock on "<folder>/tabletennis.lock", held
// while the object lives. The system drops it when the process ends, however it ends, so a
// killed run never leaves the folder locked. Locks taken through two objects conflict even
// inside one process.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "tabletennis.lock";

  // Locks the folder, or gives none with the reason: another holder, or no lock file.
  static std::optional<DataFolderLock> Take(const std::string& folder, std::string& error);

  // The game's start-up on its data folder (engine::Application::persistentDataPath): takes the
  // folder's lock for the rest of the process, then removes the temporary files of earlier runs.
  // False, with an error naming the folder, when another process uses it; nothing is written then.
  static bool TakeForGame();

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}

  int fd_ = -1;
};
