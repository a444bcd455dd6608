/*
 * Passes each call straight to POSIX without retries, so interrupted calls and short writes are
 * left to the caller.
 */
#include "save/store/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

int FileCalls::Fsync(int fd) { return ::fsync(fd); }

int FileCalls::Close(int fd) { return ::close(fd); }

int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

int FileCalls::Unlink(const char* path) { return ::unlink(path); }

std::shared_ptr<FileCalls> FileCalls::System() {
  // Built on first use and shared by later callers; the class has no fields, so sharing it needs
  // no lock.
  static const std::shared_ptr<FileCalls> calls = std::make_shared<FileCalls>();
  return calls;
}
