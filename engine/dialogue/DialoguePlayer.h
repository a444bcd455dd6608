#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/dialogue/DialogueTree.h"

namespace engine::dialogue {

// What a line or an option says, with the blackboard's values put in.
struct Statement {
  std::string text;
};

// An actor says a line; Continue goes on to the next node (once; later calls, calls after the
// tree was stopped or started again, do nothing).
struct SpeechEvent {
  DialogueActor actor;
  Statement statement;
  std::function<void()> Continue;
};

// A choice: the offered lines with their option indices, in the tree's order; SelectOption goes
// on along the option of that index (once, as Continue).
struct OptionsEvent {
  struct Offered {
    Statement statement;
    int optionIndex = 0;
  };
  DialogueActor actor;  // empty name for a choice without an asker
  Statement question;
  std::vector<Offered> options;
  std::function<void(int)> SelectOption;
};

// Plays one tree over a blackboard, raising its events synchronously inside the call that causes
// them: Start raises "started" and then the first node's event; a continue or a selection raises
// the next node's. Reaching an end node, a line or option without "next", or Stop of a running
// tree raises "finished" (once per run). Pause raises "paused" and holds the actions until
// Resume.
class DialoguePlayer {
 public:
  DialoguePlayer();
  ~DialoguePlayer();
  DialoguePlayer(const DialoguePlayer&) = delete;
  DialoguePlayer& operator=(const DialoguePlayer&) = delete;

  Event<const SpeechEvent&> onActorSpeaking;
  Event<const OptionsEvent&> onDialogueOptions;
  Event<> onDialogueStarted;
  Event<> onDialoguePaused;
  Event<> onDialogueFinished;

  void SetTree(std::shared_ptr<const DialogueTree> tree);
  const std::shared_ptr<const DialogueTree>& tree() const;
  // The board the lines read; shared with whoever sets its values.
  void SetBlackboard(std::shared_ptr<Blackboard> blackboard);
  const std::shared_ptr<Blackboard>& blackboard() const;

  // Starts from the tree's start node (a running tree is stopped first, raising "finished").
  void Start();
  void Stop();
  void Pause();
  void Resume();
  bool isRunning() const;
  bool isPaused() const;

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace engine::dialogue
