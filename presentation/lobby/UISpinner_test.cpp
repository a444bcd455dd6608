/*
 * Checks the spinner by stepping the engine a fixed number of frames and comparing its state,
 * flags, pictures and strip position. The fixture installs its own ConfigBase, keeps the picture
 * requests queued and shortens the turns to whole frames. Answer then plays the back end, so each
 * test decides at which point of the spin a picture arrives or fails.
 */
#include "presentation/lobby/UISpinner.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "ui/Panel.h"

namespace {

// Frames and turns of whole binary fractions, so that the turns end on exact frames.
constexpr float kFrame = 1.0f / 32;

class UISpinnerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    config = std::make_shared<ConfigBase>();
    // Installed as the instance because StopSpinWithSprite reads the picture option from there.
    ConfigBase::SetInstance(config);
    // Requests stay queued: the test gives their answers, nothing leaves the machine.
    ZbRequestLimitter::instance()->requestLimit = 0;
    spinner = UISpinner::Build(engine::GameObject::Create("Board")->transform());
    // A normal turn takes 4 frames and the final one 16; the frame counts in the tests below are
    // built on these two numbers.
    spinner->changeDuration = 4 * kFrame;
    spinner->stoppingDuration = 16 * kFrame;
    engine::Runtime::Step(kFrame);  // Start measures the cell
  }
  void TearDown() override {
    ConfigBase::SetInstance(nullptr);
    EngineTest::TearDown();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }
  // Does no wrapping of its own, so the wrap test has to name the number it expects after
  // wrapping.
  static std::string Flag(int number) { return GameConstants::Instance().CountryForFlag(number).spriteName; }
  static int Countries() { return static_cast<int>(GameConstants::Instance().Countries().size()); }
  // The picture request's answer, as the back end would give it.
  void Answer(bool success) {
    ASSERT_TRUE(spinner->textureRequest);
    // The local copy keeps the request alive while its callback runs, since a failed answer makes
    // the spinner drop its own pointer.
    auto request = spinner->textureRequest;
    request->status = success ? ZbServerRequestsBackend::ServerRequest::RequestStatus::Success
                              : ZbServerRequestsBackend::ServerRequest::RequestStatus::Error;
    if (success) request->setResponse(picture);
    request->onComplete(*request);
  }

  std::shared_ptr<ConfigBase> config;
  engine::Ref<UISpinner> spinner;
  // One pixel is enough: the tests compare the pointer, not the image.
  UISpinner::Picture picture = std::make_shared<const engine::Texture2D>(1, 1, std::vector<uint8_t>{1, 2, 3, 255});
};

TEST_F(UISpinnerTest, AStopDuringATurnTakesEffectAtItsEndThenOneSlowTurnRestsOnTheFlag) {
  EXPECT_EQ(spinner->imageHeight, 100.0f);
  EXPECT_EQ(spinner->shownSprite(0), Flag(0));
  EXPECT_EQ(spinner->shownSprite(1), Flag(1));
  spinner->StartSpinning();
  EXPECT_TRUE(spinner->state.spinning);
  EXPECT_EQ(spinner->avatars[0].images[1]->alpha(), 0.5f) << "the motion trail";
  // 12 frames are three turns of 4, which brings the index from 0 to 3.
  Run(12);
  EXPECT_EQ(spinner->state.avatarIndex, 3);
  EXPECT_EQ(spinner->shownSprite(0), Flag(3));
  EXPECT_EQ(spinner->shownSprite(1), Flag(4));
  // Frame 13 is a quarter of the fourth turn: 0.25 x 100 = 25 downwards.
  Run(1);
  EXPECT_FLOAT_EQ(spinner->avatarsTable->localPosition().y, -25.0f) << "linear while spinning";

  const int peerFlag = 7;
  spinner->StopSpinWithSprite(peerFlag, "");
  EXPECT_FALSE(spinner->textureRequest) << "no picture address, nothing asked";
  // Frames 14 and 15 leave the turn one frame short of its end; the next Run(1) completes it and
  // starts the final turn.
  Run(2);
  EXPECT_FALSE(spinner->state.finalSpin) << "the turn under way runs to its end";
  Run(1);
  EXPECT_TRUE(spinner->state.finalSpin);
  EXPECT_EQ(spinner->shownSprite(0), Flag(4));
  EXPECT_EQ(spinner->shownSprite(1), Flag(peerFlag));
  EXPECT_EQ(spinner->avatars[0].images[1]->alpha(), 0.0f) << "the trail is gone";
  // 4 of the 16 frames give t = 0.25.
  Run(4);
  EXPECT_FLOAT_EQ(spinner->avatarsTable->localPosition().y, -43.75f) << "eased out: 1 - 0.75 squared";
  // Now 15 of the 16 frames are done, so the strip must still be moving; the single frame after it
  // ends the spin.
  Run(11);
  EXPECT_TRUE(spinner->state.spinning);
  Run(1);
  EXPECT_FALSE(spinner->state.spinning);
  EXPECT_EQ(spinner->shownSprite(0), Flag(peerFlag));
  EXPECT_EQ(spinner->shownSprite(1), Flag(peerFlag));
  // Update returns at once when not spinning, so the index must stand still from here on.
  const int index = spinner->state.avatarIndex;
  Run(20);
  EXPECT_EQ(spinner->state.avatarIndex, index) << "at rest";
}

TEST_F(UISpinnerTest, TheOpponentsPictureEndsTheSpinOrReplacesTheFlagWhenItComesLate) {
  config->useProfilePictureInMultiplayer = true;
  // Arriving during the spin: into the second cell at once, both cells at the end.
  spinner->StartSpinning();
  // Half a turn, so that the stop and the answer both fall in the middle of one.
  Run(2);
  spinner->StopSpinWithSprite(2, "https://pictures.example/peer.png");
  ASSERT_TRUE(spinner->textureRequest);
  EXPECT_EQ(spinner->textureRequest->cache, ZbServerRequestsBackend::CacheStategy::GetFromCache);
  EXPECT_EQ(ZbRequestLimitter::instance()->pendingCount(), 1u) << "queued on the limitter";
  Answer(true);
  EXPECT_EQ(spinner->shownPicture(1), picture);
  EXPECT_EQ(spinner->shownPicture(0), nullptr) << "still spinning";
  // 2 frames finish the turn and 16 make the final one, so 20 leave two to spare.
  Run(20);
  EXPECT_FALSE(spinner->state.spinning);
  EXPECT_EQ(spinner->shownPicture(0), picture);
  EXPECT_EQ(spinner->shownPicture(1), picture);
  EXPECT_FALSE(spinner->endTexture);

  // Arriving after the strip has rested on the flag: both cells.
  spinner->StartSpinning();
  spinner->StopSpinWithSprite(5, "http://pictures.example/late.png");
  // The stop came before the first frame, so the spin needs 4 + 16 = 20 frames; 24 go past its end
  // with the request still unanswered.
  Run(24);
  ASSERT_FALSE(spinner->state.spinning);
  EXPECT_EQ(spinner->shownSprite(0), Flag(5));
  Answer(true);
  EXPECT_EQ(spinner->shownPicture(0), picture);
  EXPECT_EQ(spinner->shownPicture(1), picture);

  // A new spin forgets the last opponent's picture; a failed request is forgotten and the flag
  // stays; an answer to an older request is ignored.
  spinner->StartSpinning();
  // The late picture above was still held in endTexture, as no final turn was left to release it;
  // StartSpinning has to clear it.
  EXPECT_FALSE(spinner->endTexture);
  spinner->StopSpinWithSprite(6, "https://pictures.example/old.png");
  // Held here because the next stop replaces the spinner's pointer, and this request must still be
  // able to answer.
  const auto old = spinner->textureRequest;
  spinner->StopSpinWithSprite(6, "https://pictures.example/new.png");
  old->status = ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
  old->setResponse(picture);
  // Called directly, since Answer would use the current request. The answer is a success, so only
  // the identity check in OnPicture can turn it away.
  old->onComplete(*old);
  EXPECT_FALSE(spinner->endTexture);
  // Failure of the current request empties textureRequest and leaves the chosen flag to end the
  // spin.
  Answer(false);
  EXPECT_FALSE(spinner->textureRequest);
  Run(24);
  EXPECT_EQ(spinner->shownSprite(0), Flag(6));
  EXPECT_EQ(spinner->shownPicture(0), nullptr);

  // Not a web address, or pictures switched off: nothing is asked.
  spinner->StopSpinWithSprite(6, "file:///etc/passwd");
  EXPECT_FALSE(spinner->textureRequest);
  // With the option off, the method returns before it looks at the address, so even an acceptable
  // one creates no request.
  config->useProfilePictureInMultiplayer = false;
  spinner->StopSpinWithSprite(6, "https://pictures.example/peer.png");
  EXPECT_FALSE(spinner->textureRequest);
}

TEST_F(UISpinnerTest, FlagNumbersBeyondTheCountriesWrapAround) {
  const int n = Countries();
  ASSERT_GT(n, 1);
  spinner->ChangeAvatar(n, n + 1);
  EXPECT_EQ(spinner->shownSprite(0), Flag(0));
  EXPECT_EQ(spinner->shownSprite(1), Flag(1));
  // Covers a negative number and one several rounds too high: with 10 countries, -1 becomes 9 and
  // 32 becomes 2.
  spinner->ChangeAvatar(-1, 3 * n + 2);
  EXPECT_EQ(spinner->shownSprite(0), Flag(n - 1));
  EXPECT_EQ(spinner->shownSprite(1), Flag(2));
}

}  // namespace

TEST_F(UISpinnerTest, OnlyTheCellInTheWindowShows) {
  // The strip's window is one cell at the spinner; the next cell waits above it, out of sight.
  const engine::Ref<ui::Panel> window = ui::Panel::FindClipping(spinner->avatars[1].images[0]->transform().get());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->cutsOnPurpose) << "a window over the strip, which the screen checks leave alone";
  // Corners 0 and 2 are opposite ones, the lower left and the upper right, so their differences
  // are the window's width and height.
  const auto corners = window->worldCorners();
  EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 100.0f);
  EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, 100.0f);
  const float shown = spinner->avatars[0].images[0]->transform()->position().y;
  const float next = spinner->avatars[1].images[0]->transform()->position().y;
  EXPECT_GT(shown, corners[0].y);
  EXPECT_LT(shown, corners[2].y);
  // 50 is half the cell height: the lower edge of the waiting flag may touch the window's top but
  // not reach below it.
  EXPECT_GE(next - 50.0f, corners[2].y);
}
