#include "save/store/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/Log.h"

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// The bytes of an open file, for a job that may have to be written again.
std::vector<uint8_t> ReadBack(int fd) {
  std::vector<uint8_t> content;
  uint8_t buffer[8192];
  off_t offset = 0;
  while (true) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    content.insert(content.end(), buffer, buffer + got);
    offset += got;
  }
  return content;
}

}  // namespace

DurableWriter::DurableWriter(std::shared_ptr<FileCalls> calls)
    : calls_(calls ? std::move(calls) : FileCalls::System()), worker_([this] { Work(); }) {}

DurableWriter::~DurableWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
  for (const Job& job : failed_) engine::Log::Error("Lost the last write of " + job.name);
}

std::string DurableWriter::TempPathFor(const std::string& targetPath) {
  static std::atomic<uint64_t> next{0};
  return targetPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++next);
}

bool DurableWriter::IsTempName(std::string_view fileName) {
  const size_t at = fileName.rfind(".tmp");
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view rest = fileName.substr(at + 4);
  if (AllDigits(rest)) return true;  // the earlier "<name>.tmp<n>"
  if (rest.empty() || rest[0] != '-') return false;
  const size_t dash = rest.find('-', 1);
  return dash != std::string_view::npos && AllDigits(rest.substr(1, dash - 1)) && AllDigits(rest.substr(dash + 1));
}

bool DurableWriter::CreateTemp(Job& job, std::string& error) {
  // Exclusive create: a name that exists (a stale file) is never written into; take the next.
  for (int attempt = 0; attempt < 100; ++attempt) {
    job.tempPath = TempPathFor(job.targetPath);
    job.fd = calls_->Open(job.tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, job.mode);
    if (job.fd >= 0) break;
    if (errno != EEXIST) {
      error = ErrnoText();
      return false;
    }
  }
  if (job.fd < 0) {
    error = "no free temporary name";
    return false;
  }
  const uint8_t* data = job.content.data();
  size_t size = job.content.size();
  while (size > 0) {
    const ssize_t written = calls_->Write(job.fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText();
      Discard(job);
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void DurableWriter::Discard(Job& job) {
  if (job.fd >= 0) calls_->Close(job.fd);
  job.fd = -1;
  if (!job.tempPath.empty()) calls_->Unlink(job.tempPath.c_str());
  job.tempPath.clear();
}

bool DurableWriter::Write(const std::string& targetPath, std::string name, std::span<const uint8_t> content,
                          std::string& error, mode_t mode) {
  Job job;
  job.mode = mode;
  job.targetPath = targetPath;
  job.name = std::move(name);
  job.content.assign(content.begin(), content.end());
  if (!CreateTemp(job, error)) {
    // A full disk: the content is kept like a write that failed on the worker, so the next
    // Flush tries it again and reports it while it cannot be written.
    Keep(std::move(job));
    return false;
  }
  Enqueue(std::move(job));
  return true;
}

void DurableWriter::Keep(Job job) {
  std::lock_guard lock(mutex_);
  std::erase_if(failed_, [&](const Job& kept) { return kept.targetPath == job.targetPath; });
  failed_.push_back(std::move(job));
}

void DurableWriter::Submit(int fd, std::string tempPath, std::string targetPath, std::string name) {
  Job job{fd, std::move(tempPath), std::move(targetPath), std::move(name), ReadBack(fd)};
  Enqueue(std::move(job));
}

size_t DurableWriter::QueuedFor(const std::string& targetPath) const {
  return static_cast<size_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.targetPath == targetPath; }));
}

void DurableWriter::Enqueue(Job job) {
  {
    std::unique_lock lock(mutex_);
    // A kept failed write of the file is replaced by this newer one.
    std::erase_if(failed_, [&](const Job& kept) { return kept.targetPath == job.targetPath; });
    while (true) {
      // The last queued job for the same target would be renamed over at once: drop it. An older
      // one with other files' jobs after it stays, so no file is renamed ahead of an earlier write.
      if (!jobs_.empty() && jobs_.back().targetPath == job.targetPath) {
        Discard(jobs_.back());
        jobs_.back() = std::move(job);
        break;
      }
      if (jobs_.size() < kMaxQueued && QueuedFor(job.targetPath) < kMaxQueuedPerFile) {
        jobs_.push_back(std::move(job));
        break;
      }
      room_.wait(lock);
    }
  }
  wake_.notify_one();
}

bool DurableWriter::SyncFolder(const std::string& folder) {
  const int fd = calls_->Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool synced = calls_->Fsync(fd) == 0;
  calls_->Close(fd);
  return synced;
}

bool DurableWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  return failed_.empty();
}

void DurableWriter::RetryFailed() {
  {
    std::lock_guard lock(mutex_);
    if (failed_.empty()) return;
    for (Job& job : failed_) jobs_.push_back(std::move(job));
    failed_.clear();
  }
  wake_.notify_one();
}

std::vector<std::string> DurableWriter::Unsaved() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const Job& job : failed_) names.push_back(job.name);
  return names;
}

size_t DurableWriter::queued() {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void DurableWriter::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    room_.notify_all();
    lock.unlock();
    const bool done = Finish(job);
    lock.lock();
    busy_ = false;
    // Kept for a retry unless a newer write of the same file is already queued or kept (a kept
    // one came after this job was queued: queuing a job drops the kept writes of its file).
    if (!done && QueuedFor(job.targetPath) == 0 && std::none_of(failed_.begin(), failed_.end(), [&](const Job& kept) {
          return kept.targetPath == job.targetPath;
        })) {
      failed_.push_back(std::move(job));
    }
    if (jobs_.empty()) idle_.notify_all();
  }
}

bool DurableWriter::Finish(Job& job) {
  std::string reason;
  if (job.fd < 0 && !CreateTemp(job, reason)) {
    engine::Log::Error("Cannot write " + job.name + ": " + reason);
    return false;
  }
  if (calls_->Fsync(job.fd) != 0) reason = ErrnoText();
  const int fd = std::exchange(job.fd, -1);
  if (calls_->Close(fd) != 0 && reason.empty()) reason = ErrnoText();
  if (reason.empty() && calls_->Rename(job.tempPath.c_str(), job.targetPath.c_str()) != 0) reason = ErrnoText();
  if (!reason.empty()) {
    Discard(job);
    engine::Log::Error("Cannot write " + job.name + ": " + reason);
    return false;
  }
  job.tempPath.clear();
  if (!SyncFolder(FolderOf(job.targetPath))) {
    engine::Log::Error("Cannot write " + job.name + ": the folder cannot be flushed: " + ErrnoText());
    return false;
  }
  return true;
}
