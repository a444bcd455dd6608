/*
 * Drives the racket link end to end over loopback: attitudes set on the scripted device motion go
 * through the sender, a UDP connection and the receiver, and end as the rotation of a racket
 * object. The fixture starts the game's link first, then connects a second link to it, and then
 * shows the game calibration screen. Where a test needs an exact input, it puts encoded samples
 * straight into a handler's queue or calls a screen's method directly. The gyro controller tests
 * use no fixture and reset the runtime themselves.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/DeviceMotion.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/local/CallibrationControllerLayer.h"
#include "multiplayer/local/CallibrationGameLayer.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/GyroControllerControl.h"
#include "multiplayer/local/GyroControllerDisplay.h"
#include "multiplayer/local/RacketCallibrationDB.h"
#include "multiplayer/local/RacketControlDataReceiver.h"
#include "multiplayer/local/RacketControlDataSender.h"
#include "multiplayer/local/testing/LanTestKit.h"
#include "ui/ImmediateGui.h"
#include "ui/Label.h"

namespace {

using engine::DeviceMotion;
using engine::Quaternion;
using engine::Vector3;
using lan_testing::Frames;
using PositionType = RacketCallibrationDB::ReferencePointDefinition::PositionType;

// The rotation, in degrees, that the racket must show while the phone is held as at the
// calibration touch. Three different non-zero angles let a swapped axis or a skipped reference
// show up as a large error.
constexpr Vector3 kReferenceEuler{10, 20, 30};

float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// A game link (the game's own) with a controller connected over loopback, the game calibration
// screen with one racket, and the racket phone's sender.
class RacketLinkTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui::ImmediateGui::Clear();
    auto db = std::make_shared<RacketCallibrationDB>();
    db->referencePoints.push_back({PositionType::PointAtScreen, Vector3(0, 0, 0.5f), kReferenceEuler});
    RacketCallibrationDB::SetInstance(db);
    // A base of 0 means that no port range was found. A fatal failure in SetUp also skips the test
    // body, so the tests can rely on the fields set further down.
    const int base = lan_testing::FreePortRange();
    ASSERT_NE(base, 0);
    game = ZbUDPNetworkServer::instance();
    game->listenAddress = ZbIPAddress::Loopback();
    game->broadcastAddress = ZbIPAddress{lan_testing::kLoopbackBroadcast};
    game->firstPort = base;
    game->appName = "Demo";
    game->StartServer();
    game->AddHandler(std::make_shared<AcceptConnectionsHandler>());
    racketLink = lan_testing::MakeLink("Racket", base);
    // The port comes from the end point of the running link, so this line has to follow
    // StartServer.
    controller = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), game->localEndPoint()->Port);
    racketLink->AddHandler(controller);
    // Gives the connection request and its answer time to cross between the two links.
    Frames(20);
    ASSERT_TRUE(controller->isActive());

    // The game calibration screen, shown once the controller is connected.
    auto wrapper = engine::GameObject::Create("Wrapper");
    auto racketObject = engine::GameObject::Create("Racket", wrapper->transform());
    receiver = racketObject->AddComponent<RacketControlDataReceiver>();
    receiver->racketCallibrationWrapper = wrapper;
    // Starts inactive, so when a test finds the racket active, the calibration screen has
    // activated it.
    racketObject->SetActive(false);
    auto layerObject = engine::GameObject::Create("GameCallibration");
    // Kept inactive while its fields are filled, so that the layer is first enabled with its
    // label, racket and calibration step in place.
    layerObject->SetActive(false);
    layer = layerObject->AddComponent<CallibrationGameLayer>();
    layer->instructionsText = engine::GameObject::Create("Text")->AddComponent<ui::Label>();
    layer->rackets.push_back(receiver);
    layer->callibrations.push_back({"Point at the screen", PositionType::PointAtScreen});
    layerObject->SetActive(true);

    sender = engine::GameObject::Create("Sender")->AddComponent<RacketControlDataSender>();
    // Both ends run in this process and ZbUDPNetworkServer::instance() is the game's link, so the
    // sender is told to use the other one.
    sender->link = racketLink;
  }

  engine::Ref<ZbUDPNetworkServer> game;
  engine::Ref<ZbUDPNetworkServer> racketLink;
  std::shared_ptr<ConnectionHandler> controller;
  engine::Ref<RacketControlDataReceiver> receiver;
  engine::Ref<CallibrationGameLayer> layer;
  engine::Ref<RacketControlDataSender> sender;
};

// Untouched samples leave the screen uncalibrated, one touched sample sets the reference, and from
// then on the racket turns by the phone's rotation since that touch. The expected rotation is
// reference * inverse(converted held attitude) * converted current attitude; at the touch the last
// two factors cancel and the reference remains.
TEST_F(RacketLinkTest, AfterCalibrationTheRacketFollowsTheScriptedAttitudeAtMostTwentyTimesASecond) {
  ASSERT_TRUE(receiver->gameObject()->activeInHierarchy());
  ASSERT_TRUE(receiver->myHandler);
  EXPECT_EQ(layer->instructionsText->text(), "Point at the screen");
  const Vector3 held(20, 40, 0);
  DeviceMotion::SetAttitude(Quaternion::Euler(held));
  // Plain samples are consumed and ignored during calibration.
  sender->SendDataNow(false);
  sender->SendDataNow(false);
  Frames(5);
  EXPECT_FALSE(layer->isCallibrated());
  // The empty queue shows that the samples were taken off although they were not used, so no old
  // one is left to move the racket later.
  EXPECT_TRUE(receiver->myHandler->unreadMessages.empty());
  sender->SendDataNow(true);
  Frames(5);
  ASSERT_TRUE(layer->isCallibrated());
  EXPECT_EQ(layer->instructionsText->text(), "Congrats, your device is now callibrated");
  EXPECT_TRUE(receiver->shouldPollForData);
  // Held as at the touch, the racket shows the reference rotation.
  EXPECT_LT(AngleBetween(receiver->transform()->rotation(), Quaternion::Euler(kReferenceEuler)), 0.5f);

  // A quarter turn about y in one second, then held.
  DeviceMotion::SetScript({{0, held}, {1, Vector3(20, 130, 0)}, {3, Vector3(20, 130, 0)}});
  sender->sendDataContinuously = true;
  const int before = sender->samplesSent;
  // 30 frames of 1/60 s are 0.5 s, so the script stands at y = 85, between 40 and 130.
  Frames(30);  // half way
  const Quaternion expectedHalf =
      Quaternion::Euler(kReferenceEuler) *
      Quaternion::Inverse(RacketControlDataReceiver::ConvertOrientation(Quaternion::Euler(held))) *
      RacketControlDataReceiver::ConvertOrientation(DeviceMotion::attitude());
  // The racket lags while the phone turns: at 90 degrees a second a sample 0.05 s old is 4.5
  // degrees behind, and each frame in transit adds 1.5. Hence the wide limit.
  EXPECT_LT(AngleBetween(receiver->transform()->rotation(), expectedHalf), 6.0f);
  // The turn ends at 1 s, so the samples of the last half second carry the same attitude, the lag
  // is gone and the limit can be tight.
  Frames(60);  // 1.5 s in all
  const Quaternion expected =
      Quaternion::Euler(kReferenceEuler) *
      Quaternion::Inverse(RacketControlDataReceiver::ConvertOrientation(Quaternion::Euler(held))) *
      RacketControlDataReceiver::ConvertOrientation(Quaternion::Euler(20, 130, 0));
  EXPECT_LT(AngleBetween(receiver->transform()->rotation(), expected), 0.5f);
  // The phone went from y = 40 to y = 130, so the racket must end 90 degrees away from the
  // reference. This checks the size of the turn without repeating the formula above.
  EXPECT_NEAR(AngleBetween(receiver->transform()->rotation(), Quaternion::Euler(kReferenceEuler)), 90.0f, 0.5f);
  const int sent = sender->samplesSent - before;
  // 1.5 s / 0.05 s gives 30 samples. One more is allowed for a sample at the very start, and two
  // fewer for intervals that end a frame late.
  EXPECT_LE(sent, 31) << "90 frames of 1/60 s at one sample per 0.05 s";
  EXPECT_GE(sent, 28);
  // A lower bound well under the sent count, because samples that arrive within the same frame
  // count as one applied sample.
  EXPECT_GT(receiver->samplesApplied, 20);

  // Autosend off sends nothing more; a touch sample still goes.
  sender->sendDataContinuously = false;
  const int stopped = sender->samplesSent;
  // Half a second, in which continuous sending would have added about ten samples.
  Frames(30);
  EXPECT_EQ(sender->samplesSent, stopped);
  sender->SendDataNow(true);
  EXPECT_EQ(sender->samplesSent, stopped + 1);
}

// Fixes what a single frame finds in the queue: samples with yaw 10, 20 and 30 and a message of
// another kind among them. The receiver must apply 30 alone, drop the two older samples and leave
// the other message in place.
TEST_F(RacketLinkTest, ABurstOfSamplesAppliesOnlyTheNewestAndLeavesOtherKinds) {
  sender->SendDataNow(true);
  Frames(5);
  ASSERT_TRUE(layer->isCallibrated());
  const int applied = receiver->samplesApplied;
  // A reference to the live queue: the pushes below are what the receiver reads in the next frame,
  // and the later checks see what it left.
  auto& unread = receiver->myHandler->unreadMessages;
  // Encodes the sample and reads it back, so that the queue holds a message parsed from bytes,
  // like one that came over the network.
  auto sampleAt = [](float yaw) {
    ControllerData d;
    d.app = "Demo";
    d.attitude = Quaternion::Euler(0, yaw, 0);
    return std::make_shared<UDPMessageBase>(UDPMessageBase::ReadDatagram(d.SerializeToBytes()));
  };
  unread.push_back(sampleAt(10));
  auto other = std::make_shared<UDPMessageBase>(UDPMessageBase::MessageType::ServerReject);
  unread.push_back(other);
  unread.push_back(sampleAt(20));
  unread.push_back(sampleAt(30));
  Frames(1);
  EXPECT_EQ(receiver->samplesApplied, applied + 1);
  ASSERT_EQ(unread.size(), 1u);
  EXPECT_EQ(unread[0], other);
  // The local rotation is the converted sample alone. The calibration offset comes in through the
  // parent wrapper, so it plays no part in this comparison.
  EXPECT_LT(AngleBetween(receiver->transform()->localRotation(),
                         RacketControlDataReceiver::ConvertOrientation(Quaternion::Euler(0, 30, 0))),
            0.1f);
}

TEST_F(RacketLinkTest, ATouchedSampleOfAnotherConnectionSetsNoReference) {
  ControllerData d;
  d.isUserTouchingSurface = true;
  // One above the id of the racket's own handler, so the sample belongs to no racket of this
  // layer. A touch on one phone must not calibrate the racket of another.
  d.receiverId = receiver->myHandler->myId + 1;
  layer->OnCallibrationReceived(d);
  EXPECT_FALSE(layer->isCallibrated());
  EXPECT_FALSE(receiver->HasCallibratedForType(PositionType::PointAtScreen));
}

// Enabling the controller screen stops continuous sending and sets up the gyro. The button's
// caption names what the next press will do, so it reads "Enable" while sending is off. Submitting
// sends a touched sample over the real link to the fixture's game screen.
TEST_F(RacketLinkTest, TheControllerScreenTogglesAutosendAndSendsTheTouchedSample) {
  auto screen = engine::GameObject::Create("ControllerScreen");
  screen->SetActive(false);
  auto controllerLayer = screen->AddComponent<CallibrationControllerLayer>();
  controllerLayer->racket = sender;
  controllerLayer->autosendButtonLabel = engine::GameObject::Create("Autosend")->AddComponent<ui::Label>();
  controllerLayer->attitude = engine::GameObject::Create("Attitude")->AddComponent<ui::Label>();
  // Set to true beforehand, so that the false checked after enabling can only come from the
  // screen.
  sender->sendDataContinuously = true;
  screen->SetActive(true);
  EXPECT_FALSE(sender->sendDataContinuously);
  EXPECT_TRUE(DeviceMotion::gyroEnabled());
  EXPECT_FLOAT_EQ(DeviceMotion::gyroUpdateInterval(), 0.01f);
  EXPECT_EQ(controllerLayer->autosendButtonLabel->text(), "Enable Autosend");
  controllerLayer->PressAutoSendingButton();
  EXPECT_TRUE(sender->sendDataContinuously);
  EXPECT_EQ(controllerLayer->autosendButtonLabel->text(), "Disable Autosend");
  controllerLayer->PressAutoSendingButton();
  EXPECT_EQ(controllerLayer->autosendButtonLabel->text(), "Enable Autosend");
  controllerLayer->OnCallibrationSubmitted();
  Frames(5);
  EXPECT_TRUE(layer->isCallibrated());
}

TEST(GyroControllers, HorizontalCalibrationTakesTheHeadingAndNoneWhenPointingStraightUp) {
  engine::Runtime::Reset();
  auto control = engine::GameObject::Create("Camera")->AddComponent<GyroControllerControl>();
  DeviceMotion::SetAttitude(Quaternion::identity());  // (0, 0, -1) points straight down
  // A vertical pointing direction has no horizontal part to take a heading from, so the
  // calibration must be identity.
  control->UpdateCalibration(true);
  EXPECT_EQ(control->calibration, Quaternion::identity());
  DeviceMotion::SetAttitude(Quaternion::Euler(0, 90, 0));
  control->UpdateCalibration(true);
  EXPECT_NEAR(Quaternion::Angle(control->calibration, Quaternion::identity()), 90.0f, 0.1f);
  // Without the horizontal option the whole attitude is taken as it is, hence the exact
  // comparison.
  control->UpdateCalibration(false);
  EXPECT_EQ(control->calibration, Quaternion::Euler(0, 90, 0));
  // Works from the calibration left by the call above, so the order of these calls matters.
  control->RecalculateReferenceRotation();
  EXPECT_EQ(control->referanceRotation,
            Quaternion::Inverse(Quaternion::Euler(90, 0, 0)) * Quaternion::Inverse(Quaternion::Euler(0, 90, 0)));
  engine::Runtime::Reset();
}

// The display is run first without a connection, then with one whose queue holds a prepared
// sample. It moves only part of the way to the target in a frame, and the panel's reset button
// brings it back to identity.
TEST(GyroControllers, TheDisplayFollowsTheNewestSampleAndItsPanelButtonsAct) {
  engine::Runtime::Reset();
  ui::ImmediateGui::Clear();
  const int base = lan_testing::FreePortRange();
  ASSERT_NE(base, 0);
  auto link = lan_testing::MakeLink("Link", base);
  auto display = engine::GameObject::Create("Display")->AddComponent<GyroControllerDisplay>();
  display->link = link;
  Frames(2);
  // No connection: the object stays.
  EXPECT_EQ(display->transform()->rotation(), Quaternion::identity());
  // Serves only as the holder of a queue: the sample is pushed into it directly, so the test needs
  // no answer from that port.
  auto connection = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), base + 10);
  link->AddHandler(connection);
  ControllerData d;
  d.attitude = Quaternion::Euler(0, 0, 40);
  connection->unreadMessages.push_back(
      std::make_shared<UDPMessageBase>(UDPMessageBase::ReadDatagram(d.SerializeToBytes())));
  Frames(1);
  ASSERT_TRUE(display->lastControlMessage);
  EXPECT_TRUE(connection->unreadMessages.empty());
  const Quaternion target = display->TargetFor(d.attitude);
  // One frame from identity is a single slerp step by lowPassFilterFactor, so the object is
  // compared with that step and not with the target itself.
  EXPECT_LT(
      Quaternion::Angle(display->transform()->rotation(),
                        Quaternion::Slerp(Quaternion::identity(), target, GyroControllerBase::lowPassFilterFactor)),
      0.1f);
  bool hasGyroLabel = false;
  for (const auto& item : ui::ImmediateGui::items())
    hasGyroLabel |= item.text == "On/off gyro: True" && item.height == 100;
  EXPECT_TRUE(hasGyroLabel);
  ui::ImmediateGui::Press("Reset camera rotation");
  // The panel acts on the press when it is next drawn, so a frame has to pass before the check.
  Frames(1);
  EXPECT_EQ(display->transform()->rotation(), Quaternion::identity());
  engine::Runtime::Reset();
}

// A script is a row of time:x,y,z keys joined by semicolons. Between keys the attitude is
// interpolated: at 0.5, half way from y = 0 to y = 90, it is 45. Before the first key and after
// the last, the nearest pose holds.
TEST(DeviceMotionScripts, ScriptsReadAndTurnBetweenTheirPoses) {
  std::string error;
  const auto keys = DeviceMotion::ParseScript("0:0,0,0;1:0,90,0;2:0,90,0", &error);
  ASSERT_TRUE(keys) << error;
  ASSERT_EQ(keys->size(), 3u);
  EXPECT_NEAR(Quaternion::Angle(DeviceMotion::ScriptAttitude(*keys, 0.5), Quaternion::Euler(0, 45, 0)), 0, 0.1f);
  EXPECT_EQ(DeviceMotion::ScriptAttitude(*keys, 5), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(DeviceMotion::ScriptAttitude(*keys, -1), Quaternion::identity());
  // The rejected scripts include a key with two angles, times that run backwards, a time that is
  // no number, a trailing semicolon, a negative time and an angle that is not a number.
  for (const char* bad : {"", "0:0,0", "1:0,0,0;0:0,0,0", "x:0,0,0", "0:0,0,0;", "-1:0,0,0", "0:nan,0,0"}) {
    EXPECT_FALSE(DeviceMotion::ParseScript(bad, &error)) << bad;
  }
}

}  // namespace
