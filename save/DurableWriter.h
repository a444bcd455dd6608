#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// Finishes writes off the frame thread: each job is a fully written temporary file whose
// descriptor is still open; the worker flushes it to disk, renames it over its target and flushes
// the folder, in the order the jobs came. A queued job that is directly followed by a newer one
// for the same target is dropped. Failures are logged with the file's name.
class DurableWriter {
 public:
  DurableWriter();
  ~DurableWriter();  // finishes every job first
  DurableWriter(const DurableWriter&) = delete;
  DurableWriter& operator=(const DurableWriter&) = delete;

  // Takes ownership of `fd`. `name` is the store's name of the file, for log lines.
  void Submit(int fd, std::string tempPath, std::string targetPath, std::string name);
  // Returns once every job submitted so far is on disk (or has failed).
  void Flush();
  // Makes renames in the folder durable.
  static void SyncFolder(const std::string& folder);

 private:
  struct Job {
    int fd;
    std::string tempPath;
    std::string targetPath;
    std::string name;
  };

  void Work();
  static void Finish(Job& job);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};
