/*
 * Exercises Input from outside: tests queue events through InputInjector, step with BeginFrame and
 * check what the getters show. The input state is shared by the whole process, so the fixture
 * resets it around each test. Because a second change to the same finger, button or key waits a
 * frame, the number of BeginFrame calls is part of what is checked, and an extra or missing one
 * shifts the later expectations.
 */
#include "engine/Input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::InputInjector;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Reset keeps the mouse simulation setting, so TearDown restores it separately; otherwise a test
// that turns it off would affect those run after it.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::Reset();
    Input::SetSimulateMouseWithTouches(true);
  }
};

// What one frame shows of finger 0 and mouse button 0.
struct FrameView {
  int touchCount;
  TouchPhase phase;  // of touch 0, when there is one
  bool down, held, up;
};

// Each row advances one frame, so after the call the state is that of the last row and callers can
// go on querying it. In a row without touches the phase is a filler and is not compared.
void ExpectFrames(const std::vector<FrameView>& frames) {
  for (size_t i = 0; i < frames.size(); ++i) {
    Input::BeginFrame();
    const auto& f = frames[i];
    EXPECT_EQ(Input::touchCount(), f.touchCount) << "frame " << i;
    if (f.touchCount > 0) {
      EXPECT_EQ(Input::GetTouch(0).phase, f.phase) << "frame " << i;
    }
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << "frame " << i;
    EXPECT_EQ(Input::GetMouseButton(0), f.held) << "frame " << i;
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << "frame " << i;
  }
}

TEST_F(InputTest, NothingShowsBeforeTheNextFrame) {
  InputInjector::Touch(0, {10, 20}, TouchPhase::Began);
  InputInjector::KeyDown(KeyCode::Escape);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  // Queued events are counted at once, though no getter shows them yet. A touch and a key are
  // different channels, so one frame then takes both.
  EXPECT_EQ(InputInjector::pendingCount(), 2);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(InputInjector::pendingCount(), 0);
}

TEST_F(InputTest, ATapSpansTwoFramesAndDrivesTheMouse) {
  InputInjector::Tap(0, {5, 6});
  ExpectFrames({
      {1, TouchPhase::Began, true, true, false},
      {1, TouchPhase::Ended, false, false, true},
      {0, TouchPhase::Began, false, false, false},
  });
  // The mouse position outlasts the touch: BeginFrame clears flags, not the position.
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(5, 6, 0));
}

TEST_F(InputTest, AHeldTouchTurnsStationaryAndMovesCarryTheirDelta) {
  InputInjector::Touch(0, {0, 0}, TouchPhase::Began);
  // The second row has no event behind it: the touch turns stationary, the down flag clears and
  // the button stays held.
  ExpectFrames({{1, TouchPhase::Began, true, true, false}, {1, TouchPhase::Stationary, false, true, false}});
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  InputInjector::Touch(0, {3, 4}, TouchPhase::Moved);
  ExpectFrames({{1, TouchPhase::Moved, false, true, false}});
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(3, 4));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(3, 4, 0));
  // A cancel releases the simulated button just as an end does, and the touch stays listed for one
  // frame.
  InputInjector::Touch(0, {3, 4}, TouchPhase::Canceled);
  ExpectFrames({{1, TouchPhase::Canceled, false, false, true}, {0, TouchPhase::Began, false, false, false}});
}

TEST_F(InputTest, SwipeStepsAlongTheLine) {
  // Two moves split the line into three equal parts, so x runs 0, 10, 20, then 30 for the end.
  // Finger 7 at index 0 also shows that an index is not a finger id.
  InputInjector::Swipe(7, {0, 0}, {30, 0}, 2);
  const float xs[] = {0, 10, 20, 30};
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended};
  for (int i = 0; i < 4; ++i) {
    Input::BeginFrame();
    // Stops here when the touch is missing, since GetTouch(0) would then return a default touch
    // and the checks below would mislead.
    ASSERT_EQ(Input::touchCount(), 1) << i;
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, phases[i]) << i;
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, xs[i]) << i;
  }
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OnlyTheFirstFingerDrivesTheMouse) {
  InputInjector::Touch(0, {1, 1}, TouchPhase::Began);
  InputInjector::Touch(1, {9, 9}, TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(1, 1, 0));
  // Finger 0 holds the claim on the mouse, so the end of finger 1 must leave button 0 held.
  InputInjector::Touch(1, {9, 9}, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  InputInjector::Touch(0, {2, 2}, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 1);  // finger 0 ending; finger 1 left this frame

  Input::SetSimulateMouseWithTouches(false);
  // Finger 0 ended in the last frame and is erased as the next one starts, so the first row counts
  // finger 3 alone.
  InputInjector::Tap(3, {4, 4});
  ExpectFrames({{1, TouchPhase::Began, false, false, false}, {1, TouchPhase::Ended, false, false, false}});
}

TEST_F(InputTest, OddTouchEvents) {
  // An end for an unknown finger is ignored; a move for one begins it.
  InputInjector::Touch(4, {1, 1}, TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  InputInjector::Touch(5, {2, 2}, TouchPhase::Moved);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // A second Began of a held finger is a move.
  InputInjector::Touch(5, {4, 2}, TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(2, 0));
  // The only touch is finger 5, so an id of 0 can come only from the default touch given for a bad
  // index.
  EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

TEST_F(InputTest, MouseButtonsPressAndReleaseInSeparateFrames) {
  InputInjector::MouseDown(1, {10, 10});
  // A move is not limited to one per frame, so it applies together with the press and the first
  // frame ends at (20, 20). The release of button 1 is what waits.
  InputInjector::MouseMove({20, 20});
  InputInjector::MouseUp(1, {30, 30});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(20, 20, 0));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 30, 0));
  // The values lie just below the range, just past its end (the valid buttons are 0 to 2) and far
  // outside.
  for (int bad : {-1, 3, 100}) {
    InputInjector::MouseDown(bad, {1, 1});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(bad));
    EXPECT_FALSE(Input::GetMouseButtonDown(bad));
  }
}

TEST_F(InputTest, KeysHeldPressedAndReleased) {
  struct View {
    bool down, held, up;
  };
  InputInjector::PressKey(KeyCode::Escape);
  // The rows are the press, the release deferred by a frame, and a quiet frame in which the up
  // flag has cleared.
  const View press[] = {{true, true, false}, {false, false, true}, {false, false, false}};
  for (const auto& v : press) {
    Input::BeginFrame();
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), v.down);
    EXPECT_EQ(Input::GetKey(KeyCode::Escape), v.held);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), v.up);
  }
  InputInjector::KeyDown(KeyCode::A);
  InputInjector::KeyDown(KeyCode::A);  // a repeat while held changes nothing
  // The repeat waits for the second frame, as the key already changed in the first, so the second
  // row is where a false key down would show.
  const View hold[] = {{true, true, false}, {false, true, false}, {false, true, false}};
  for (const auto& v : hold) {
    Input::BeginFrame();
    EXPECT_EQ(Input::GetKeyDown(KeyCode::A), v.down);
    EXPECT_EQ(Input::GetKey(KeyCode::A), v.held);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::A), v.up);
  }
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(InputTest, EventsKeepTheirOrderAcrossFrames) {
  // Finger 1 begins after finger 0's tap: it waits behind the deferred end.
  InputInjector::Tap(0, {1, 1});
  InputInjector::Touch(1, {2, 2}, TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  Input::BeginFrame();
  // The deferred end and the new touch concern different fingers, so both apply in this frame.
  // Finger 0 keeps index 0 because new touches are appended and ended ones leave a frame later.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, ResetDropsStateAndQueue) {
  InputInjector::Touch(0, {1, 1}, TouchPhase::Began);
  InputInjector::KeyDown(KeyCode::Space);
  Input::BeginFrame();
  // Left in the queue on purpose, so Reset has a pending event to drop as well as a held key and a
  // touch.
  InputInjector::KeyUp(KeyCode::Space);
  Input::Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(InputInjector::pendingCount(), 0);
}

// The keyboard's text stream: typed text and the editing keys reach it only while it is open,
// and then the keys count as nothing else (the back key does not go back).
TEST_F(InputTest, TheOpenKeyboardTakesTypedTextAndTheEditingKeys) {
  struct Frame {
    const char* what;
    std::string typed;  // inputString() in the frame
    bool escapeDown;    // Escape as a key
  };
  auto frames = [](int n) {
    std::vector<Frame> seen;
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      // The text is copied into the record because the next BeginFrame clears the string behind
      // inputString().
      seen.push_back({"", Input::inputString(), Input::GetKeyDown(KeyCode::Escape)});
    }
    return seen;
  };

  // Closed: text is dropped and Escape is the back key.
  InputInjector::Text("lost");
  InputInjector::PressKey(KeyCode::Escape);
  // The second frame takes Escape's release, which leaves the queue empty before the keyboard
  // opens.
  auto closed = frames(2);
  EXPECT_EQ(closed[0].typed, "");
  EXPECT_TRUE(closed[0].escapeDown);
  EXPECT_FALSE(Input::keyboardOpen());

  // Open: a frame's text arrives together, each editing key as its control, in order.
  Input::OpenKeyboard();
  EXPECT_TRUE(Input::keyboardOpen());
  InputInjector::Text("Zo");
  InputInjector::Text("\xC3\xAB");  // a two-byte character
  InputInjector::PressKey(KeyCode::Backspace);
  InputInjector::KeyDown(KeyCode::A);  // its text comes as text, not as a key
  InputInjector::PressKey(KeyCode::Return);
  InputInjector::PressKey(KeyCode::Escape);
  // Frame 1 takes both texts and the Backspace press, then stops at its release. Frame 2 takes
  // that release, drops A, adds the Return and stops at its release. Frame 3 does the same up to
  // Escape, and frame 4 has only Escape's release, which adds no text.
  const std::vector<Frame> want = {
      {"text and the delete", "Zo\xC3\xAB\b", false},
      {"the return", "\n", false},
      {"the back key", "\x1b", false},
      {"nothing", "", false},
  };
  const auto open = frames(static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(open[i].typed, want[i].typed) << want[i].what;
    EXPECT_EQ(open[i].escapeDown, want[i].escapeDown) << want[i].what;
  }
  EXPECT_FALSE(Input::GetKey(KeyCode::A));

  // A key held from before the keyboard opened still goes up; closed again, keys are keys.
  Input::CloseKeyboard();
  InputInjector::KeyDown(KeyCode::Space);
  // The press must apply before the keyboard opens; opened earlier, the keyboard would take it,
  // Space would never be held and no key up would follow.
  Input::BeginFrame();
  Input::OpenKeyboard();
  InputInjector::KeyUp(KeyCode::Space);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Input::Reset();
  // Unlike the simulation setting, the open keyboard does not survive a Reset.
  EXPECT_FALSE(Input::keyboardOpen());
}

}  // namespace
