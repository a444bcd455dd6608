#pragma once

#include <optional>
#include <string>

// The developer command --match-server-test=bot|connection|room [--match-server=HOST:PORT]: runs
// the bocce bot, two match connection tests (a whole match) or the room connection test against
// a match server (default 127.0.0.1:8080) in the scene "MatchServerTest". The bot and the match
// test end the run when the match is complete, the room test after kRoomRounds rounds in the room;
// a run that has not ended so within kTimeLimitSeconds fails (or ends at --frames, when sooner).
class MatchServerCommand {
 public:
  static constexpr const char* kScene = "MatchServerTest";
  static constexpr int kRoomRounds = 3;
  static constexpr double kTimeLimitSeconds = 120.0;
  enum class Mode { Bot, Connection, Room };

  static bool Requested();
  // Checks the options and sets the scene; false with a logged error for a bad value.
  static bool Prepare();
  static void Register();
  static std::optional<Mode> ParseMode(const std::string& text);
  static std::string Address();

 private:
  static void BuildScene();
};
