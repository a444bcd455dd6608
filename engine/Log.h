#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The application log. Lines go to every installed sink and, at the echo level or above, to
// stderr, each after its level ("[info] ", "[warning] ", "[error] "). A command's report goes to
// stdout instead (Report), as the plain line.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  // The parts joined into one line, in a buffer that keeps its capacity: a warm line allocates
  // nothing.
  static void Info(std::initializer_list<std::string_view> parts) { Write(LogLevel::Info, parts); }
  static void Write(LogLevel level, std::initializer_list<std::string_view> parts);

  // A line of the command's report: to stdout as it stands, without a level (flushed, so it keeps
  // its place before a crash or a kill), and to the sinks as an info line; never to stderr.
  static void Report(std::string_view text);

  // Lines below the level are not echoed to stderr (the sinks still get every line). Info by
  // default; the game raises it to Warning unless asked to be verbose.
  static void SetEchoLevel(LogLevel level);
  static LogLevel echoLevel();

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // When false, lines reach only the installed sinks (tests keep their output quiet).
  static void SetEchoToStderr(bool echo);
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every log line written while it lives (for tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // Whether a line of the level (any level when omitted) equals the text exactly.
  bool Has(std::string_view text) const;
  bool Has(LogLevel level, std::string_view text) const;
  // Whether some line contains the fragment.
  bool Contains(std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sinkId_;
};

}  // namespace engine
