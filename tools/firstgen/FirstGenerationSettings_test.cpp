/*
 * Checks that bad settings are refused with a telling message and that the shipped assets load
 * without logged errors. The first test feeds small JSON texts through a helper that turns an
 * exception into its text, and also covers the camera and racket settings. The second loads the
 * real assets by name.
 */
#include "tools/firstgen/FirstGenerationSettings.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/RacketSettings.h"
#include "presentation/camera/CameraSettings.h"

namespace firstgen {
namespace {

// The error text of reading `text` as T, empty when it reads.
template <class T>
std::string ReadError(const std::string& text) {
  try {
    T value;
    // A syntax error and a refused value both arrive as exceptions, so either one ends up in the
    // returned text.
    nlohmann::json::parse(text).get_to(value);
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

TEST(FirstGenerationSettingsTest, ConfigurationErrorsAreRefusedAtLoadWithTheirReason) {
  struct Case {
    const char* name;
    std::string error;
    const char* expected;  // part of the message, empty for a good asset
  };
  const std::string room = R"({"look": 4, "name": "ClubRoom"})";
  // The errors are computed while this table is built, before the first expectation runs.
  const Case cases[] = {
      {"a good scene", ReadError<FirstGenerationSettings>(R"({"rooms": [)" + room + R"(]})"), ""},
      {"no rooms", ReadError<FirstGenerationSettings>(R"({"rooms": []})"), "at least one room"},
      {"a negative room look", ReadError<FirstGenerationSettings>(R"({"rooms": [{"look": -1, "name": "A"}]})"),
       "0 or more"},
      {"a ball that does not bounce",
       ReadError<FirstGenerationSettings>(R"({"rooms": [)" + room + R"(], "ballBounciness": 0})"), "above 0"},
      {"a miss chance above 1",
       ReadError<FirstGenerationSettings>(R"({"rooms": [)" + room + R"(], "humanAutoMissChance": 1.5})"),
       "from 0 to 1"},
      {"no human cameras", ReadError<CameraSettings>(R"({"humanCameras": []})"), "at least one human camera"},
      {"a racket with no marker hits", ReadError<RacketSettings>(R"({"rackets": [{"areaMarkerHits": 0}]})"),
       "at least one marker hit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Good assets need their own branch: searching for an empty text succeeds at position 0 in any
    // message, so the check below would pass even on an error.
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(c.error, "");
    } else {
      EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.error;
    }
  }
}

TEST(FirstGenerationSettingsTest, TheShippedAssetsLoadStrictlyAsTheirRegisteredTypes) {
  for (const char* name : {FirstGenerationSettings::kTypeName, FirstGenerationSettings::kAiDefinitions}) {
    SCOPED_TRACE(name);
    // Each asset gets a fresh capture, so a logged error is reported under the name of the asset
    // that caused it.
    engine::LogCapture log;
    EXPECT_NE(engine::Resources::LoadRegistered(name), nullptr);
    for (const engine::LogLine& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
  const std::shared_ptr<AiPlayerDefinitions> opponents = FirstGenerationSettings::AiDefinitions();
  // Stops the test here if loading failed, since the next line dereferences the pointer.
  ASSERT_TRUE(opponents);
  // Adding or removing an opponent in the asset means changing this count.
  EXPECT_EQ(opponents->players.size(), 3u);
}

}  // namespace
}  // namespace firstgen
