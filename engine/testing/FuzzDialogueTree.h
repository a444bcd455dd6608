#pragma once

// The dialogue-tree reader on one arbitrary text: it gives a tree or a clean refusal, and a tree
// it gives plays to its end (always the first option, at most a bounded number of steps) with
// "started" raised once, "finished" at most once, and a stop after the end raising nothing more.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/dialogue/DialoguePlayer.h"
#include "engine/dialogue/DialogueTree.h"

inline void FuzzDialogueTree(std::span<const uint8_t> bytes) {
  using namespace engine::dialogue;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string error;
  auto read = DialogueTree::Read(text, &error);
  if (!read) {
    if (error.empty()) std::abort();  // a refusal names its reason
    return;
  }
  const auto tree = std::make_shared<const DialogueTree>(std::move(*read));
  if (tree->startIndex() >= tree->nodes.size()) std::abort();

  DialoguePlayer player;
  player.SetTree(tree);
  player.blackboard()->SetValue("PlayerName", "{PlayerName}");
  int started = 0;
  int finished = 0;
  std::function<void()> next;
  auto c1 = player.onDialogueStarted.Connect([&] { ++started; });
  auto c2 = player.onDialogueFinished.Connect([&] { ++finished; });
  auto c3 = player.onActorSpeaking.Connect([&](const SpeechEvent& e) { next = e.Continue; });
  auto c4 = player.onDialogueOptions.Connect([&](const OptionsEvent& e) {
    if (e.options.empty()) std::abort();
    next = [select = e.SelectOption, index = e.options.front().optionIndex] { select(index); };
  });
  player.Start();
  for (int step = 0; step < 10000 && player.isRunning() && next; ++step) std::exchange(next, nullptr)();
  player.Stop();
  player.Stop();
  if (started != 1 || finished != 1) std::abort();
}
