/*
 * Exercises the player, the blackboard and the tree reader through their public calls. The player
 * tests share one small tree, and a Recorder turns each event into a line of text, so that a whole
 * run compares as a list of strings. It also keeps the latest speech and options, which lets a
 * test call an action twice, during a pause or after a stop. The reader's refusals are checked
 * from a table of broken texts, each with a fragment of the expected reason.
 */
#include "engine/dialogue/DialoguePlayer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dialogue/DialogueTree.h"

namespace {

using engine::dialogue::Blackboard;
using engine::dialogue::DialoguePlayer;
using engine::dialogue::DialogueTree;
using engine::dialogue::OptionsEvent;
using engine::dialogue::SpeechEvent;

// "Quit" has no next, so it ends the run at once. No test sets {Unknown}, so it must come out as
// written.
constexpr const char* kTree = R"({
  "actors": [{"name": "Coach", "color": "#FF8800"}, {"name": "You"}],
  "start": "hello",
  "nodes": [
    {"id": "hello", "type": "line", "actor": "Coach", "text": "Hi {PlayerName}, {Unknown}!", "next": "ask"},
    {"id": "ask", "type": "choice", "actor": "Coach", "text": "Ready?",
     "options": [{"text": "Yes", "next": "yes"}, {"text": "Not {PlayerName}", "next": "bye"}, {"text": "Quit"}]},
    {"id": "yes", "type": "line", "actor": "You", "text": "Let's go.", "next": "bye"},
    {"id": "bye", "type": "end"}
  ]})";

// Records every event in order; the last actions stay callable.
struct Recorder {
  std::vector<std::string> events;
  std::optional<SpeechEvent> speech;
  std::optional<OptionsEvent> options;
  std::vector<engine::ScopedConnection> connections;

  // The handlers capture this, so a recorder has to stay where it was made while they are
  // connected.
  explicit Recorder(DialoguePlayer& player) {
    connections.push_back(player.onActorSpeaking.Connect([this](const SpeechEvent& e) {
      events.push_back("speak " + e.actor.name + ": " + e.statement.text);
      speech = e;
    }));
    connections.push_back(player.onDialogueOptions.Connect([this](const OptionsEvent& e) {
      std::string text = "options " + e.question.text;
      for (const auto& o : e.options) text += " [" + std::to_string(o.optionIndex) + "] " + o.statement.text;
      events.push_back(text);
      options = e;
    }));
    connections.push_back(player.onDialogueStarted.Connect([this] { events.push_back("started"); }));
    connections.push_back(player.onDialoguePaused.Connect([this] { events.push_back("paused"); }));
    connections.push_back(player.onDialogueFinished.Connect([this] { events.push_back("finished"); }));
  }
};

std::shared_ptr<const DialogueTree> Tree(const char* text = kTree) {
  std::string error;
  auto tree = DialogueTree::Read(text, &error);
  EXPECT_TRUE(tree) << error;
  return std::make_shared<const DialogueTree>(std::move(*tree));
}

TEST(DialoguePlayer, RaisesItsEventsSynchronouslyAndInterpolatesTheBlackboard) {
  DialoguePlayer player;
  player.SetTree(Tree());
  player.blackboard()->SetValue("PlayerName", "Ana");
  Recorder rec(player);

  player.Start();
  // An ASSERT, because the lines below dereference rec.speech, which is empty until a line has
  // been raised.
  ASSERT_EQ(rec.events, (std::vector<std::string>{"started", "speak Coach: Hi Ana, {Unknown}!"}));
  // The green byte of #FF8800 is 0x88, or 136, so the channel is 136 / 255, about 0.533.
  EXPECT_EQ(rec.speech->actor.dialogueColor.g, 0x88 / 255.0f);
  rec.speech->Continue();
  EXPECT_EQ(rec.events.back(), "options Ready? [0] Yes [1] Not Ana [2] Quit");
  // The choice raised no speech, so this is still the first line's action, whose step has passed.
  rec.speech->Continue();  // an action is taken once
  EXPECT_EQ(rec.events.size(), 3u);
  // The refused index must not use up the choice: index 0 still works below.
  rec.options->SelectOption(7);  // no such option
  EXPECT_EQ(rec.events.size(), 3u);
  rec.options->SelectOption(0);
  EXPECT_EQ(rec.events.back(), "speak You: Let's go.");
  rec.speech->Continue();
  EXPECT_EQ(rec.events.back(), "finished");
  EXPECT_FALSE(player.isRunning());
}

TEST(DialoguePlayer, AnOptionWithoutNextEndsTheConversation) {
  DialoguePlayer player;
  player.SetTree(Tree());
  Recorder rec(player);
  player.Start();
  rec.speech->Continue();
  // Option 2 is "Quit"; its empty next finishes the run without passing through the end node.
  rec.options->SelectOption(2);
  EXPECT_EQ(rec.events.back(), "finished");
}

TEST(DialoguePlayer, StoppingARunningTreeRaisesFinishedOnceAndVoidsItsActions) {
  DialoguePlayer player;
  player.SetTree(Tree());
  Recorder rec(player);
  player.Start();
  player.Stop();
  // The player no longer runs, so this call returns early and adds no second "finished".
  player.Stop();
  // No value is set in this test, so both names keep their braces.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"started", "speak Coach: Hi {PlayerName}, {Unknown}!", "finished"}));
  rec.speech->Continue();
  EXPECT_EQ(rec.events.size(), 3u);

  // A fresh start voids the actions of the run before it.
  player.Start();
  // A copy, because the next Start replaces rec.speech with the action of the new run.
  auto old = *rec.speech;
  player.Start();
  old.Continue();
  // Had the old action been accepted, the last event would be the options.
  EXPECT_EQ(rec.events.back(), "speak Coach: Hi {PlayerName}, {Unknown}!");
  rec.speech->Continue();
  EXPECT_EQ(rec.events.back().substr(0, 7), "options");
}

TEST(DialoguePlayer, PauseHoldsTheActionsUntilResumed) {
  DialoguePlayer player;
  player.SetTree(Tree());
  Recorder rec(player);
  player.Start();
  player.Pause();
  EXPECT_EQ(rec.events.back(), "paused");
  rec.speech->Continue();
  EXPECT_EQ(rec.events.back(), "paused");
  // The Continue refused during the pause was not spent; the same action goes on after Resume.
  player.Resume();
  rec.speech->Continue();
  EXPECT_EQ(rec.events.back().substr(0, 7), "options");
}

// The handler runs inside Start, which therefore holds its own pointer to the core and touches no
// member of the player after the event.
TEST(DialoguePlayer, AHandlerMayDestroyThePlayerWhileItRaises) {
  auto player = std::make_unique<DialoguePlayer>();
  player->SetTree(Tree());
  std::function<void()> keep;
  auto c = player->onActorSpeaking.Connect([&](const SpeechEvent& e) {
    keep = e.Continue;
    player.reset();
  });
  player->Start();
  EXPECT_FALSE(player);
  // The core went when Start returned, so the action's weak pointer no longer locks.
  keep();  // the player is gone: nothing happens
}

TEST(Blackboard, InterpolatesOnlyKnownNamesAndLeavesStrayBraces) {
  Blackboard board;
  board.SetValue("PlayerName", "Ana");
  board.SetValue("", "empty");
  EXPECT_EQ(board.Interpolate("{PlayerName}{PlayerName}"), "AnaAna");
  // The first open brace pairs with the first closing one, so the name looked up is " b
  // {PlayerName". The board has no such name, and the whole stretch is copied, inner braces
  // included.
  EXPECT_EQ(board.Interpolate("a { b {PlayerName} } {"), "a { b {PlayerName} } {");
  // "{}" looks up the empty name, which was set above; the last brace never closes and stays as
  // text.
  EXPECT_EQ(board.Interpolate("{} and {PlayerName"), "empty and {PlayerName");
  EXPECT_EQ(board.Interpolate("x}{PlayerName}"), "x}Ana");
}

TEST(DialogueTree, RefusesABrokenTreeWithItsReason) {
  struct Case {
    const char* json;
    // Looked for anywhere in the message, so the rest of its wording is free to change.
    const char* reason;
  };
  const Case cases[] = {
      {"not json", "not JSON"},
      {R"({"nodes": []})", "at least one node"},
      {R"({"nodes": [{"id": "a", "type": "end"}, {"id": "a", "type": "end"}]})", "repeats"},
      {R"({"nodes": [{"id": "a", "type": "line", "actor": "X", "text": "t"}]})", "no actor"},
      {R"({"actors": [{"name": "X"}], "nodes": [{"id": "a", "type": "line", "actor": "X", "next": "b"}]})",
       "no node \"b\""},
      {R"({"nodes": [{"id": "a", "type": "choice", "options": []}]})", "needs an option"},
      {R"({"nodes": [{"id": "a", "type": "say"}]})", "expected \"line\""},
      {R"({"nodes": [{"id": "a", "type": "end"}], "start": "z"})", "no node \"z\""},
      {R"({"nodes": [{"id": "a", "type": "end", "colour": 1}]})", "unknown key"},
      {R"({"nodes": [{"type": "end"}]})", "needs an id"},
      {R"({"nodes": [{"id": 3, "type": "end"}]})", "expected a text"},
      {R"({"nodes": [{"id": "a", "type": "line"}]})", "needs an actor"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DialogueTree::Read(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
  // 2001 bytes, one past the limit, is the shortest text refused for its length.
  const std::string longText(DialogueTree::kMaxTextLength + 1, 'a');
  std::string error;
  EXPECT_FALSE(DialogueTree::Read(R"({"nodes": [{"id": ")" + longText + R"(", "type": "end"}]})", &error));
  EXPECT_NE(error.find("longer"), std::string::npos);
}

}  // namespace
