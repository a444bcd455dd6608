#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A fresh storage folder for the file layer while it lives: sets the data-dir option to a new
// temporary folder and removes both afterwards. Asking for a path first waits for the store's
// pending writes, so what a test finds on disk is what the store has accepted.
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const;
  std::filesystem::path File(const std::string& name) const { return path() / name; }

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};
