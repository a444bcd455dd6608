/*
 * Checks the score board that MatchHudBuilder creates: timer colours and fill, name display, and
 * the path of a profile picture from address to answer. No download is needed, since requests are
 * inspected in the queue or completed by hand through OnRequestComplete. The picture tests turn on
 * a setting in the shared ConfigBase instance, which TearDown turns off again.
 */
#include "presentation/hud/UIPlayerScoreBoard.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/ZbRequestLimitter.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/UITexture.h"

namespace {

class BoardTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    board = hud->scoreBoards[0];
  }
  void TearDown() override {
    // The configuration outlives the test, so a setting left on would change how later tests
    // behave.
    ConfigBase::instance().useProfilePictureInMultiplayer = false;
    EngineTest::TearDown();
  }
  engine::Ref<MatchUI> hud;
  engine::Ref<UIPlayerScoreBoard> board;
};

TEST_F(BoardTest, TimerColoursComeFromTheFirstRangeThatHoldsTheFraction) {
  const engine::Color a(1, 0, 0, 1), b(0, 1, 0, 1), fallback(0, 0, 1, 1);
  // The ranges overlap from 0.4 to 0.6, so 0.5 fits both and shows that the order decides, while
  // 0.8 fits just the second.
  board->colourRanges = {{{0.0f, 0.6f}, a}, {{0.4f, 1.0f}, b}};
  board->defaultTimerColour = fallback;
  EXPECT_EQ(board->GetColourForTimeFraction(0.5f), a) << "overlap: the earlier range";
  EXPECT_EQ(board->GetColourForTimeFraction(0.8f), b);
  EXPECT_EQ(board->GetColourForTimeFraction(3.0f), b) << "above 1 reads as 1";
  board->colourRanges = {{{0.2f, 0.3f}, a}};
  // 0.9 lies outside the single range from 0.2 to 0.3, so the default colour is used.
  EXPECT_EQ(board->GetColourForTimeFraction(0.9f), fallback);
}

TEST_F(BoardTest, TheServeTimerFillsByTheTimeLeftAndNeverShowsNaN) {
  // Covers a full, an empty and a half timer, more time than the total (clamped to 1), and totals
  // of 0, where a plain division would give infinity or NaN.
  struct Case {
    float time, total, fill;
  } cases[] = {{15, 15, 1}, {0, 15, 0}, {20, 15, 1}, {7.5f, 15, 0.5f}, {5, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    board->SetTime(c.time, c.total);
    const float fill = board->topLayer->fillAmount();
    EXPECT_FALSE(std::isnan(fill)) << c.time << "/" << c.total;
    EXPECT_FLOAT_EQ(fill, c.fill) << c.time << "/" << c.total;
    // The colour must follow the clamped fraction, not the raw quotient.
    EXPECT_EQ(board->topLayer->color(), board->GetColourForTimeFraction(c.fill));
  }
  board->HideTime();
  EXPECT_FLOAT_EQ(board->topLayer->fillAmount(), 0.0f);
}

TEST_F(BoardTest, NamesShowTheirFirstWordInUpperCaseAndTheirMarkupAsTyped) {
  // Leading spaces are skipped before the first word is taken. The empty address ends the call
  // before any request is made.
  board->SetNameFlagAndProfilePicture("   anna maria", 1, "", true);
  EXPECT_EQ(board->nameText(), "ANNA");
  board->SetNameFlagAndProfilePicture("[ff0000]red", 1, "", false);
  // processedText is compared because the raw text would not show whether the brackets were
  // treated as markup. Upper-casing changes the letters inside them too.
  EXPECT_EQ(board->name->processedText(), "[FF0000]RED") << "shown as typed, not coloured";
  EXPECT_TRUE(board->flag->gameObject()->activeSelf());
  EXPECT_FALSE(board->texture->gameObject()->activeSelf());
}

TEST_F(BoardTest, OnlyHttpPictureAddressesAreRequested) {
  // With this off, the method returns before it looks at the address, and no warning would be
  // logged.
  ConfigBase::instance().useProfilePictureInMultiplayer = true;
  for (const char* bad : {"file:///etc/passwd", "ftp://x/y.png", "javascript:alert(1)", "/local/pic.png"}) {
    engine::LogCapture log;
    board->SetNameFlagAndProfilePicture("Bo", 2, bad, false);
    // A refused address leaves no current request, so there is nothing whose answer could replace
    // the flag.
    EXPECT_FALSE(board->textureRequest) << bad;
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "Refused a profile picture address that is not http or https; the flag stays"))
        << bad;
    EXPECT_TRUE(board->flag->gameObject()->activeSelf());
  }
  board->SetNameFlagAndProfilePicture("Bo", 2, "https://pictures.example/bo.png", false);
  ASSERT_TRUE(board->textureRequest);
  // The last argument is false, so this is not the user's own picture and the other cache strategy
  // applies.
  EXPECT_EQ(board->textureRequest->cache, ZbServerRequestsBackend::CacheStategy::GetFromCache);
  // Exactly one pending request also shows that none of the refused addresses reached the queue.
  EXPECT_EQ(ZbRequestLimitter::instance()->pendingCount(), 1u);
}

TEST_F(BoardTest, APictureArrivesOnlyFromTheLatestRequest) {
  ConfigBase::instance().useProfilePictureInMultiplayer = true;
  board->SetNameFlagAndProfilePicture("Bo", 2, "https://pictures.example/old.png", true);
  // This copy keeps the first request alive after the board replaces its own pointer, so that it
  // can be answered late.
  const auto old = board->textureRequest;
  board->SetNameFlagAndProfilePicture("Bo", 2, "https://pictures.example/new.png", true);
  // The old request is made a complete success, so its identity is the one reason left for
  // dropping it.
  old->status = ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
  old->setResponse(std::make_shared<engine::Texture2D>(2, 2, std::vector<uint8_t>(16)));
  board->OnRequestComplete(*old);
  EXPECT_FALSE(board->texture->gameObject()->activeSelf()) << "an older download is dropped";
  // Copied as well, because the board releases its pointer during the call below while the request
  // is still in use.
  const auto current = board->textureRequest;
  current->status = ZbServerRequestsBackend::ServerRequest::RequestStatus::Error;
  board->OnRequestComplete(*current);
  // A failure clears the current request, and the flag shown since the name was set remains.
  EXPECT_FALSE(board->textureRequest);
  EXPECT_TRUE(board->flag->gameObject()->activeSelf());
}

}  // namespace
