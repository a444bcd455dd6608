#pragma once

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "save/store/FileCalls.h"

// The store's system calls for tests: counts the descriptors it opened and has not closed, keeps
// the flags of every file created, can make fsync or rename fail (EIO) and can stand in for the
// disk's flush with a short wait (fast tests in which the writer lags behind the saves), and can
// stand in for a full disk (writes fail with ENOSPC).
class RecordingFileCalls : public FileCalls {
 public:
  std::atomic<bool> failFsync{false};
  std::atomic<bool> failRename{false};
  std::atomic<bool> fakeFsync{false};
  std::atomic<bool> diskFull{false};

  int Open(const char* path, int flags, mode_t mode) override {
    const int fd = FileCalls::Open(path, flags, mode);
    if (fd < 0) return fd;
    std::lock_guard lock(mutex_);
    if (flags & O_CREAT) createFlags_.push_back(flags);
    maxOpen_ = std::max(maxOpen_, ++open_);
    return fd;
  }
  int Close(int fd) override {
    {
      std::lock_guard lock(mutex_);
      --open_;
    }
    return FileCalls::Close(fd);
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (diskFull) {
      errno = ENOSPC;
      return -1;
    }
    return FileCalls::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    if (failFsync) {
      errno = EIO;
      return -1;
    }
    if (fakeFsync) {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
      return 0;
    }
    return FileCalls::Fsync(fd);
  }
  int Rename(const char* from, const char* to) override {
    if (failRename) {
      errno = EIO;
      return -1;
    }
    return FileCalls::Rename(from, to);
  }

  int open() {
    std::lock_guard lock(mutex_);
    return open_;
  }
  int maxOpen() {
    std::lock_guard lock(mutex_);
    return maxOpen_;
  }
  std::vector<int> createFlags() {
    std::lock_guard lock(mutex_);
    return createFlags_;
  }

 private:
  std::mutex mutex_;
  int open_ = 0;
  int maxOpen_ = 0;
  std::vector<int> createFlags_;
};
