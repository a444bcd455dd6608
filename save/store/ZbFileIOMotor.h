#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "save/store/FileCalls.h"
#include "save/store/ZbFileIO.h"

class DurableWriter;

// The platform store: files in the app's internal storage folder (engine::Application::persistentDataPath).
// Every write goes to a temporary file in the same folder, is flushed to disk and then renamed over
// the old file, so a crash never leaves a half-written file. The caller's thread writes the
// temporary file (so the result tells whether the content could be written); the flush and the
// rename finish on a worker, and every other operation waits for them first, so reads always see
// the latest write that reached the disk. A write that fails on the worker is kept and tried again
// at the next write of that file or the next Flush. Names that would leave the storage folder are
// refused.
class ZbFileIOMotor : public ZbFileIO {
 public:
  // `calls` are the system calls the writes go through (a test's own to make them fail).
  explicit ZbFileIOMotor(std::shared_ptr<FileCalls> calls = FileCalls::System());
  ~ZbFileIOMotor() override;  // finishes pending writes

  bool Write(const std::string& path, const std::string& text) override;
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  std::optional<std::vector<uint8_t>> Read(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  int64_t LastWriteTimeUTC(const std::string& path) override;
  std::unique_ptr<std::istream> FileReadStream(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  // Tries the kept failed writes again and waits for every write; false (the files logged) when
  // some write could not reach the disk.
  bool Flush() override;
  using ZbFileIO::Write;

  // The storage folder, asked anew on every call.
  static std::string GetInternalPath();
  // The folder, "/", and the name.
  static std::string FullPath(const std::string& filename);
  // A relative name whose parts are neither empty, "." nor "..", with "/" as the only separator.
  static bool IsSafeName(std::string_view name);
  // Removes the temporary files that earlier runs left in `folder` and its subfolders (only the
  // store's own temporary names). Only for a folder no live process writes to: the caller holds
  // its DataFolderLock. Gives how many were removed.
  static size_t RemoveStaleTemporaries(const std::string& folder);
  // Files of this name (in every store) are written readable and writable by the owner only
  // (mode 0600), for files that hold secrets. Such a file never belongs in a cloud payload.
  static void SetOwnerOnly(const std::string& name);
  static bool IsOwnerOnly(const std::string& name);

 private:
  std::shared_ptr<FileCalls> calls_;
  std::unique_ptr<DurableWriter> writer_;
  engine::ScopedConnection pauseConnection_;
  engine::ScopedConnection flushConnection_;

  // Waits for the queued writes without trying failed ones again.
  void WaitForWrites();

  bool WriteBytes(const std::string& path, const char* data, size_t size);
  template <typename Container>
  std::optional<Container> ReadAll(const std::string& path);
};
