#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ScriptableObject.h"
#include "engine/math/Color.h"

namespace engine::dialogue {

// Named values of a conversation. Lines name them in braces ("Hello {PlayerName}!").
class Blackboard {
 public:
  void SetValue(const std::string& name, std::string value);
  // The value, or null when the board has none of that name.
  const std::string* GetValue(std::string_view name) const;
  // The text with every "{Name}" the board holds replaced by its value; other braces stay as
  // they are.
  std::string Interpolate(std::string_view text) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Who speaks a line: the name of its actor object and the colour of its panel.
struct DialogueActor {
  std::string name;
  Color dialogueColor = Color::white();
};

// One node of a tree: a line an actor says, a choice of options, or the end.
struct DialogueNode {
  enum class Kind { Line, Choice, End };
  struct Option {
    std::string text;
    std::string next;  // empty: the conversation ends after it
  };

  std::string id;
  Kind kind = Kind::Line;
  std::string actor;  // a line's speaker, a choice's asker (may be empty)
  std::string text;   // a line's words, a choice's question
  std::string next;   // after a line; empty ends the conversation
  std::vector<Option> options;
};

// A conversation read from JSON:
//   {"actors": [{"name": "Coach", "color": "#FFFFFF"}], "start": "hello",
//    "nodes": [{"id": "hello", "type": "line", "actor": "Coach", "text": "Hi {PlayerName}.", "next": "ask"},
//              {"id": "ask", "type": "choice", "actor": "Coach", "text": "Ready?",
//               "options": [{"text": "Yes", "next": "bye"}, {"text": "No", "next": "bye"}]},
//              {"id": "bye", "type": "end"}]}
// "start" defaults to the first node. A tree is refused whole when a node id repeats, a "next"
// names no node, a line names no known actor, a choice offers no option, or a limit is passed.
class DialogueTree {
 public:
  static constexpr size_t kMaxNodes = 1000;
  static constexpr size_t kMaxActors = 32;
  static constexpr size_t kMaxOptions = 8;
  static constexpr size_t kMaxTextLength = 2000;

  std::vector<DialogueActor> actors;
  std::vector<DialogueNode> nodes;
  std::string start;

  // The tree, or none with the reason in `error`.
  static std::optional<DialogueTree> Read(std::string_view json, std::string* error = nullptr);
  // The same for parsed JSON; throws engine::json::SchemaError (what asset loading reports).
  static void ReadInto(const nlohmann::json& j, DialogueTree& tree);

  // Index of the node of that id, or none.
  std::optional<size_t> Find(std::string_view id) const;
  const DialogueActor* FindActor(std::string_view name) const;
  size_t startIndex() const { return startIndex_; }

 private:
  std::map<std::string, size_t, std::less<>> index_;
  size_t startIndex_ = 0;
};

// A tree as an authored asset ("StoryDialogues/FirstWin"): the file holds the tree itself.
class DialogueTreeAsset : public ScriptableObject {
 public:
  DialogueTree tree;
};

void from_json(const nlohmann::json& j, DialogueTreeAsset& asset);

}  // namespace engine::dialogue
