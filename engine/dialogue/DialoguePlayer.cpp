/*
 * Walks a dialogue tree one node at a time, turning a line or choice into an event whose callback
 * leads on to the next node. Start enters the first node; control then goes back to the caller,
 * and the run waits until an action enters another node or Stop ends it. The state sits in a Core
 * behind a shared pointer, and its step counter ties each action to the node that handed it out.
 */
#include "engine/dialogue/DialoguePlayer.h"

#include <utility>

namespace engine::dialogue {

// Kept apart from the player so that actions may outlive it: they hold the core weakly, and the
// player's destructor clears owner, after which no event is raised.
struct DialoguePlayer::Core : std::enable_shared_from_this<Core> {
  DialoguePlayer* owner = nullptr;
  std::shared_ptr<const DialogueTree> tree;
  std::shared_ptr<Blackboard> blackboard = std::make_shared<Blackboard>();
  bool running = false;
  bool paused = false;
  // Bumped by every step, start and stop: an action belongs to the step that handed it out.
  unsigned long long step = 0;

  std::string Text(const std::string& text) const { return blackboard ? blackboard->Interpolate(text) : text; }

  DialogueActor Actor(const std::string& name) const {
    if (const DialogueActor* actor = tree->FindActor(name)) return *actor;
    return DialogueActor{name, Color::white()};
  }

  // The state is cleared before the event goes out, so a handler finds the player stopped and
  // older actions already void.
  void Finish() {
    running = false;
    paused = false;
    ++step;
    if (owner != nullptr) owner->onDialogueFinished.Invoke();
  }

  // On a new player Start makes the step 1 and the first node makes it 2. That node's Continue
  // holds 2 and enters the next node as 3; a second call compares 2 with 3 and fails.
  bool Accepts(unsigned long long handed) const { return running && !paused && step == handed; }

  void Enter(const std::string& id) {
    if (id.empty()) return Finish();
    const auto index = tree->Find(id);
    if (!index) return Finish();
    Enter(*index);
  }

  void Enter(size_t index) {
    if (owner == nullptr) return;
    const DialogueNode& node = tree->nodes[index];
    const unsigned long long handed = ++step;
    const std::weak_ptr<Core> weak = weak_from_this();
    switch (node.kind) {
      case DialogueNode::Kind::End: Finish(); return;
      case DialogueNode::Kind::Line: {
        SpeechEvent speech;
        speech.actor = Actor(node.actor);
        speech.statement.text = Text(node.text);
        speech.Continue = [weak, handed, next = node.next] {
          const auto core = weak.lock();
          if (!core || !core->Accepts(handed)) return;
          core->Enter(next);
        };
        owner->onActorSpeaking.Invoke(speech);
        return;
      }
      case DialogueNode::Kind::Choice: {
        OptionsEvent options;
        if (!node.actor.empty()) options.actor = Actor(node.actor);
        options.question.text = Text(node.text);
        std::vector<std::string> nexts;
        for (size_t k = 0; k < node.options.size(); ++k) {
          options.options.push_back({Statement{Text(node.options[k].text)}, static_cast<int>(k)});
          nexts.push_back(node.options[k].next);
        }
        options.SelectOption = [weak, handed, nexts = std::move(nexts)](int option) {
          const auto core = weak.lock();
          if (!core || !core->Accepts(handed)) return;
          // A bad index leaves the step alone, so a valid selection can still follow.
          if (option < 0 || static_cast<size_t>(option) >= nexts.size()) return;
          core->Enter(nexts[static_cast<size_t>(option)]);
        };
        owner->onDialogueOptions.Invoke(options);
        return;
      }
    }
  }
};

DialoguePlayer::DialoguePlayer() : core_(std::make_shared<Core>()) { core_->owner = this; }

DialoguePlayer::~DialoguePlayer() { core_->owner = nullptr; }

void DialoguePlayer::SetTree(std::shared_ptr<const DialogueTree> tree) {
  // Stopped first, so that handlers of "finished" still see the old tree.
  Stop();
  core_->tree = std::move(tree);
}

const std::shared_ptr<const DialogueTree>& DialoguePlayer::tree() const { return core_->tree; }

void DialoguePlayer::SetBlackboard(std::shared_ptr<Blackboard> blackboard) {
  core_->blackboard = std::move(blackboard);
}

const std::shared_ptr<Blackboard>& DialoguePlayer::blackboard() const { return core_->blackboard; }

void DialoguePlayer::Start() {
  Stop();
  if (!core_->tree || core_->tree->nodes.empty()) return;
  // Handlers may destroy or stop the player while it raises its events.
  const std::shared_ptr<Core> core = core_;
  core->running = true;
  core->paused = false;
  ++core->step;
  const unsigned long long started = core->step;
  onDialogueStarted.Invoke();
  // A handler may have stopped the player, started it anew (a higher step) or destroyed it (owner
  // is null); this run must then not enter its first node.
  if (!core->running || core->step != started || core->owner == nullptr) return;
  core->Enter(core->tree->startIndex());
}

void DialoguePlayer::Stop() {
  if (!core_->running) return;
  const std::shared_ptr<Core> core = core_;
  core->Finish();
}

void DialoguePlayer::Pause() {
  if (!core_->running || core_->paused) return;
  core_->paused = true;
  onDialoguePaused.Invoke();
}

// The step stays as it was, so the action handed out before the pause works again.
void DialoguePlayer::Resume() { core_->paused = false; }

bool DialoguePlayer::isRunning() const { return core_->running; }

bool DialoguePlayer::isPaused() const { return core_->paused; }

}  // namespace engine::dialogue
