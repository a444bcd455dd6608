/*
 * Hands log lines to the registered sinks and then, if echo is on, to stderr, or to stdout for
 * reports. One process-wide state holds the sink list and echo settings behind a lock that is kept
 * while sinks run. LogCapture is itself a sink that collects lines for as long as it lives.
 */
#include "engine/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

using Sinks = std::vector<SinkEntry>;

// Lines may come from worker threads; a sink may log or change the sinks while it runs. The list
// is replaced, never changed in place, so a line holds the list it started with and costs no
// copy of it.
struct LogState {
  // Recursive because sinks run with the lock held: one that logs takes it again on the same
  // thread, which would deadlock a plain mutex.
  std::recursive_mutex mutex;
  std::shared_ptr<const Sinks> sinks = std::make_shared<const Sinks>();
  int nextId = 1;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
};

LogState& State() {
  // Created on first use, so logging already works from the initialisers of other statics.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Keeps this list alive if a sink replaces it meanwhile. A sink added during a line first sees
  // the line after the change.
  const std::shared_ptr<const Sinks> sinks = state.sinks;
  for (const auto& entry : *sinks) entry.sink(level, text);
  // The level limits only the echo; sinks get lines of every level. The comparison relies on
  // LogLevel rising with severity.
  if (state.echo && level >= state.echoLevel) {
    // A string_view need not end in a zero, so the length is passed along.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::Report(std::string_view text) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  const std::shared_ptr<const Sinks> sinks = state.sinks;
  // Sinks see a report as Info, whatever the echo level is.
  for (const auto& entry : *sinks) entry.sink(LogLevel::Info, text);
  if (state.echo) {
    std::fprintf(stdout, "%.*s\n", static_cast<int>(text.size()), text.data());
    // Makes the line appear at once even when stdout is a pipe or a file.
    std::fflush(stdout);
  }
}

void Log::SetEchoLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().echoLevel = level;
}

LogLevel Log::echoLevel() {
  std::lock_guard lock(State().mutex);
  return State().echoLevel;
}

void Log::Write(LogLevel level, std::initializer_list<std::string_view> parts) {
  // A sink that logs while a joined line is written gets a buffer of its own.
  thread_local std::string buffer;
  thread_local int depth = 0;
  std::string nested;
  // The outer call's sinks still read a view of the buffer, so at depth 1 and beyond the text goes
  // into a local string.
  std::string& line = depth == 0 ? buffer : nested;
  line.clear();
  for (std::string_view part : parts) line += part;
  ++depth;
  Write(level, std::string_view(line));
  --depth;
}

int Log::AddSink(Sink sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  // Works on a copy, so a Write further up the stack keeps iterating over its unchanged list.
  auto sinks = std::make_shared<Sinks>(*state.sinks);
  sinks->push_back({id, std::move(sink)});
  state.sinks = std::move(sinks);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  auto sinks = std::make_shared<Sinks>(*State().sinks);
  // An unknown id removes nothing.
  std::erase_if(*sinks, [id](const SinkEntry& e) { return e.id == id; });
  State().sinks = std::move(sinks);
}

void Log::SetEchoToStderr(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view text) {
        // Copies the text, since the view may point into a buffer that the next line overwrites.
        lines_.push_back({level, std::string(text)});
      })) {}

// Runs before lines_ is destroyed, so no later line is written to it.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

// Matches a whole line, whereas Contains accepts a part of one.
bool LogCapture::Has(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  for (auto& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

}  // namespace engine
