#include "save/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

DurableWriter::DurableWriter() : worker_([this] { Work(); }) {}

DurableWriter::~DurableWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void DurableWriter::Submit(int fd, std::string tempPath, std::string targetPath, std::string name) {
  {
    std::lock_guard lock(mutex_);
    // The last queued job for the same target would be renamed over at once: drop it. An older
    // one with other files' jobs after it stays, so no file is renamed ahead of an earlier write.
    if (!jobs_.empty() && jobs_.back().targetPath == targetPath) {
      ::close(jobs_.back().fd);
      ::unlink(jobs_.back().tempPath.c_str());
      jobs_.pop_back();
    }
    jobs_.push_back({fd, std::move(tempPath), std::move(targetPath), std::move(name)});
  }
  wake_.notify_one();
}

void DurableWriter::SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void DurableWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void DurableWriter::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    Finish(job);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void DurableWriter::Finish(Job& job) {
  std::string reason;
  if (::fsync(job.fd) != 0) reason = std::strerror(errno);
  if (::close(job.fd) != 0 && reason.empty()) reason = std::strerror(errno);
  if (reason.empty() && ::rename(job.tempPath.c_str(), job.targetPath.c_str()) != 0) reason = std::strerror(errno);
  if (!reason.empty()) {
    ::unlink(job.tempPath.c_str());
    engine::Log::Error("Cannot write " + job.name + ": " + reason);
    return;
  }
  SyncFolder(std::filesystem::path(job.targetPath).parent_path().string());
}
