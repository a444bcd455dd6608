#include "multiplayer/network/ZbNetwork.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "multiplayer/local/LocalNetwork.h"

namespace {

// An open room that records its end.
class OpenRoom : public ZbNetwork {
 public:
  explicit OpenRoom(int* stops) : stops_(stops) {}
  bool isConnected() const override { return true; }
  void StopServer() override { ++*stops_; }

 private:
  int* stops_;
};

class ZbNetworkTest : public engine::testing::EngineTest {};

TEST_F(ZbNetworkTest, TheLocalServiceUnlessATestPutsItsOwnUntilNullOrTheReset) {
  EXPECT_NE(dynamic_cast<LocalNetwork*>(&ZbNetwork::instance()), nullptr);
  EXPECT_FALSE(ZbNetwork::instance().isConnected());
  ZbNetwork::instance().StopServer();  // nothing to end

  int stops = 0;
  for (bool resetInstead : {false, true}) {
    SCOPED_TRACE(resetInstead ? "reset" : "null");
    ZbNetwork::SetInstance(std::make_unique<OpenRoom>(&stops));
    EXPECT_TRUE(ZbNetwork::instance().isConnected());
    ZbNetwork::instance().StopServer();
    if (resetInstead) {
      engine::Runtime::Reset();
    } else {
      ZbNetwork::SetInstance(nullptr);
    }
    EXPECT_NE(dynamic_cast<LocalNetwork*>(&ZbNetwork::instance()), nullptr);
    EXPECT_FALSE(ZbNetwork::instance().isConnected());
  }
  EXPECT_EQ(stops, 2);
}

}  // namespace
