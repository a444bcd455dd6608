// The fuzz target's check over its seeds: every seed frame reads cleanly through each reader and
// every message read writes and reads back to the same bytes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "multiplayer/matchserver/testing/FuzzZbServ.h"

namespace {

TEST(ZbServReaderSeeds, EverySeedReadsCleanlyThroughEveryReader) {
  const std::filesystem::path folder = std::filesystem::path(engine::Resources::root()) / "fuzz/ZbServReader_fuzz";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FuzzZbServFrame(bytes);
    // The seeds are frames a client meets: each binary one has its type, each text one is an
    // answer the client reads (the bad map is kept to reach the failing decode).
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".json") {
      matchserver::MsgRequestMatchComplete answer;
      EXPECT_TRUE(matchserver::MatchServer::ReadMessage(
          matchserver::WebSocketRecMessage::Create(matchserver::WebSocketMessageType::Message,
                                                   std::string(bytes.begin(), bytes.end()), std::nullopt),
          answer));
    } else if (name.find("bad") == std::string::npos) {
      ZbServ::MessageType type;
      EXPECT_TRUE(matchserver::MatchServer::MessageType(
          matchserver::WebSocketRecMessage::Create(matchserver::WebSocketMessageType::Message, std::nullopt, bytes),
          type));
    }
    ++seeds;
  }
  EXPECT_GE(seeds, 10);
}

}  // namespace
