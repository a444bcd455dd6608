#pragma once

#include <sys/types.h>

#include <memory>

// The system calls the file store makes to write and finish files, behind one seam so that a
// test can make them fail. Each gives what the call gives: -1 with errno set on failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);

  // The real calls.
  static std::shared_ptr<FileCalls> System();
};
