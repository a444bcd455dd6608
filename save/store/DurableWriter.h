#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "save/store/FileCalls.h"

// Finishes writes off the frame thread. Each job is a fully written temporary file beside its
// target; the worker flushes it to disk, renames it over the target and flushes the folder, in
// the order the jobs came. A queued job directly followed by a newer one for the same target is
// dropped. The queue is bounded: a new job waits while its file already has kMaxQueuedPerFile
// jobs queued or kMaxQueued jobs are queued in all, so descriptors and the work left for a flush
// stay bounded. A job that fails on the worker is logged with the file's name and kept (its
// content in memory) until a newer write of the same file replaces it or RetryFailed queues it
// again in a fresh temporary file.
class DurableWriter {
 public:
  static constexpr size_t kMaxQueuedPerFile = 2;
  static constexpr size_t kMaxQueued = 32;

  explicit DurableWriter(std::shared_ptr<FileCalls> calls = FileCalls::System());
  ~DurableWriter();  // finishes every queued job first
  DurableWriter(const DurableWriter&) = delete;
  DurableWriter& operator=(const DurableWriter&) = delete;

  // Writes `content` into a new temporary file beside `targetPath` on the caller's thread and
  // queues it. False with the reason when the temporary file cannot be written (a full disk): the
  // content is then kept like a job that failed on the worker, for RetryFailed and Flush.
  // `name` is the store's name of the file, for log lines; `mode` the new file's permissions.
  bool Write(const std::string& targetPath, std::string name, std::span<const uint8_t> content, std::string& error,
             mode_t mode = 0644);
  // Queues an already written temporary file and takes ownership of `fd`.
  void Submit(int fd, std::string tempPath, std::string targetPath, std::string name);
  // Returns once every queued job is on disk or has failed; false while a failed write is kept.
  bool Flush();
  // Queues every kept failed write again.
  void RetryFailed();
  // The store's names of the files whose last write failed and is kept.
  std::vector<std::string> Unsaved();
  // Jobs queued and not yet taken by the worker.
  size_t queued();
  // Makes renames in the folder durable; false when the folder cannot be flushed.
  bool SyncFolder(const std::string& folder);

  // "<target>.tmp-<pid>-<n>": unique to this process, never reused in it.
  static std::string TempPathFor(const std::string& targetPath);
  // Whether a file name is one of the store's temporary names (also the "<name>.tmp<n>" of
  // earlier versions).
  static bool IsTempName(std::string_view fileName);

 private:
  struct Job {
    int fd = -1;  // the written temporary file; -1 when the content must be written again
    std::string tempPath;
    std::string targetPath;
    std::string name;
    std::vector<uint8_t> content;
    mode_t mode = 0644;
  };

  void Enqueue(Job job);
  // Keeps a job whose temporary file could not be written, replacing a kept one of its file.
  void Keep(Job job);
  void Work();
  bool Finish(Job& job);
  bool CreateTemp(Job& job, std::string& error);
  void Discard(Job& job);
  size_t QueuedFor(const std::string& targetPath) const;

  const std::shared_ptr<FileCalls> calls_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::condition_variable room_;
  std::deque<Job> jobs_;
  std::vector<Job> failed_;  // in the order they failed, one per target
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};
