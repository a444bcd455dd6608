/*
 * Turns JSON into a conversation that can be played, and fills in the braces of its lines. Reading
 * takes two passes: field readers copy the JSON into the tree and check types and limits, then
 * ReadInto builds the id index and checks what only the whole tree can show, such as links, actors
 * and the start node. Errors travel as SchemaError and gain their place in the lists on the way
 * out; Read turns them into a message, while the asset overload lets them through. Find relies on
 * the index from ReadInto, so it finds nothing in a tree filled by hand.
 */
#include "engine/dialogue/DialogueTree.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/JsonFields.h"

namespace engine::dialogue {

namespace {

using engine::json::SchemaError;

// The limit counts bytes, not characters, so UTF-8 text with accents reaches it sooner: 2000 bytes
// pass, 2001 are refused. The path is left empty because only the callers know where the value
// sits.
void ReadText(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) throw SchemaError("", "expected a text");
  out = v.get<std::string>();
  if (out.size() > DialogueTree::kMaxTextLength) {
    throw SchemaError("", "text longer than " + std::to_string(DialogueTree::kMaxTextLength) + " bytes");
  }
}

void from_json(const nlohmann::json& j, DialogueActor& actor) {
  // Built on the first read and shared by the later ones.
  static const engine::json::Fields<DialogueActor> fields =
      engine::json::Fields<DialogueActor>()
          .Custom("name", [](const nlohmann::json& v, DialogueActor& a) { ReadText(v, a.name); })
          .Add("color", &DialogueActor::dialogueColor);
  fields.Read(j, actor);
}

void from_json(const nlohmann::json& j, DialogueNode::Option& option) {
  static const engine::json::Fields<DialogueNode::Option> fields =
      engine::json::Fields<DialogueNode::Option>()
          .Custom("text", [](const nlohmann::json& v, DialogueNode::Option& o) { ReadText(v, o.text); })
          .Custom("next", [](const nlohmann::json& v, DialogueNode::Option& o) { ReadText(v, o.next); });
  fields.Read(j, option);
}

// Each key is read by itself, without looking at the others. Whether a node of its kind may have
// options or a next is settled in ReadInto, once the whole node is known.
void from_json(const nlohmann::json& j, DialogueNode& node) {
  static const engine::json::Fields<DialogueNode> fields =
      engine::json::Fields<DialogueNode>()
          .Custom("id", [](const nlohmann::json& v, DialogueNode& n) { ReadText(v, n.id); })
          .Custom("type",
                  [](const nlohmann::json& v, DialogueNode& n) {
                    std::string type;
                    ReadText(v, type);
                    if (type == "line") {
                      n.kind = DialogueNode::Kind::Line;
                    } else if (type == "choice") {
                      n.kind = DialogueNode::Kind::Choice;
                    } else if (type == "end") {
                      n.kind = DialogueNode::Kind::End;
                    } else {
                      throw SchemaError("", "expected \"line\", \"choice\" or \"end\", got \"" + type + "\"");
                    }
                  })
          .Custom("actor", [](const nlohmann::json& v, DialogueNode& n) { ReadText(v, n.actor); })
          .Custom("text", [](const nlohmann::json& v, DialogueNode& n) { ReadText(v, n.text); })
          .Custom("next", [](const nlohmann::json& v, DialogueNode& n) { ReadText(v, n.next); })
          .Custom("options", [](const nlohmann::json& v, DialogueNode& n) {
            if (!v.is_array()) throw SchemaError("", "expected a list");
            if (v.size() > DialogueTree::kMaxOptions) {
              throw SchemaError("", "more than " + std::to_string(DialogueTree::kMaxOptions) + " options");
            }
            // Makes the list replace any options the node already holds instead of adding to them.
            n.options.clear();
            for (size_t i = 0; i < v.size(); ++i) {
              try {
                from_json(v[i], n.options.emplace_back());
              } catch (const SchemaError& e) {
                // Adds the place in the list, counted from 0: an error in the third option is put
                // under "[2]".
                throw e.Within("[" + std::to_string(i) + "]");
              }
            }
          });
  fields.Read(j, node);
}

template <class T>
void ReadList(const nlohmann::json& v, std::vector<T>& out, size_t limit) {
  if (!v.is_array()) throw SchemaError("", "expected a list");
  // Checked before the reserve, so an oversized list takes up no memory here.
  if (v.size() > limit) throw SchemaError("", "more than " + std::to_string(limit) + " entries");
  out.clear();
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    try {
      from_json(v[i], out.emplace_back());
    } catch (const SchemaError& e) {
      throw e.Within("[" + std::to_string(i) + "]");
    }
  }
}

}  // namespace

void Blackboard::SetValue(const std::string& name, std::string value) { values_[name] = std::move(value); }

// The pointer leads into the map. It stays good while other names are added, but setting the same
// name again changes the text behind it.
const std::string* Blackboard::GetValue(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

// One pass from left to right; a value put in is not searched for braces itself. In
// "x}{PlayerName}" the open brace is at 2 and the closing one at 13: "x}" is copied, characters 3
// to 12 are looked up, and pos becomes 14, the end.
std::string Blackboard::Interpolate(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('{', pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    const std::string* value = GetValue(text.substr(open + 1, close - open - 1));
    if (value != nullptr) {
      out += *value;
    } else {
      // An unknown name keeps both braces, and the search goes on after the closing one. In
      // "{a{b}" the name is "a{b", so b is not replaced even when the board holds it.
      out.append(text.substr(open, close - open + 1));
    }
    pos = close + 1;
  }
  // The tail after the last pair, or the whole text when there was none; empty when the text ends
  // with a pair.
  out.append(text.substr(std::min(pos, text.size())));
  return out;
}

// The error text is written on a refusal only; after a success it holds whatever the caller had in
// it.
std::optional<DialogueTree> DialogueTree::Read(std::string_view json, std::string* error) {
  // With exceptions switched off, a syntax error comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded()) {
    if (error != nullptr) *error = "not JSON";
    return std::nullopt;
  }
  DialogueTree tree;
  try {
    ReadInto(j, tree);
  } catch (const SchemaError& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
  return tree;
}

// A throw can leave the tree partly filled, so a caller that catches the error should drop it, as
// Read does with its local one.
void DialogueTree::ReadInto(const nlohmann::json& j, DialogueTree& tree) {
  static const engine::json::Fields<DialogueTree> fields =
      engine::json::Fields<DialogueTree>()
          .Custom("actors", [](const nlohmann::json& v, DialogueTree& t) { ReadList(v, t.actors, kMaxActors); })
          .Custom("nodes", [](const nlohmann::json& v, DialogueTree& t) { ReadList(v, t.nodes, kMaxNodes); })
          .Custom("start", [](const nlohmann::json& v, DialogueTree& t) { ReadText(v, t.start); });
  fields.Read(j, tree);

  if (tree.nodes.empty()) throw SchemaError("nodes", "a tree needs at least one node");
  // The index maps ids to positions in nodes, so adding, removing or reordering nodes later makes
  // it stale.
  tree.index_.clear();
  for (size_t i = 0; i < tree.nodes.size(); ++i) {
    const DialogueNode& node = tree.nodes[i];
    const std::string at = "nodes[" + std::to_string(i) + "]";
    if (node.id.empty()) throw SchemaError(at + ".id", "a node needs an id");
    if (!tree.index_.emplace(node.id, i).second) throw SchemaError(at + ".id", "id \"" + node.id + "\" repeats");
  }
  // Comparing every pair is cheap here: 32 actors make at most 496 comparisons.
  for (size_t i = 0; i < tree.actors.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (tree.actors[k].name == tree.actors[i].name) {
        throw SchemaError("actors[" + std::to_string(i) + "].name", "actor \"" + tree.actors[i].name + "\" repeats");
      }
    }
  }
  // Used only once the index is complete, so a link may lead forward or back, and loops are
  // allowed. An empty next passes because it ends the conversation.
  auto checkNext = [&tree](const std::string& next, const std::string& at) {
    if (!next.empty() && !tree.Find(next)) throw SchemaError(at, "no node \"" + next + "\"");
  };
  for (size_t i = 0; i < tree.nodes.size(); ++i) {
    const DialogueNode& node = tree.nodes[i];
    const std::string at = "nodes[" + std::to_string(i) + "]";
    // Applies to every kind: a choice may leave its actor out, but a name that is given must be
    // known.
    if (!node.actor.empty() && tree.FindActor(node.actor) == nullptr) {
      throw SchemaError(at + ".actor", "no actor \"" + node.actor + "\"");
    }
    switch (node.kind) {
      case DialogueNode::Kind::Line:
        if (node.actor.empty()) throw SchemaError(at + ".actor", "a line needs an actor");
        if (!node.options.empty()) throw SchemaError(at + ".options", "only a choice has options");
        checkNext(node.next, at + ".next");
        break;
      case DialogueNode::Kind::Choice:
        if (node.options.empty()) throw SchemaError(at + ".options", "a choice needs an option");
        // The player never follows a choice's own next, so one that is given is refused rather
        // than ignored.
        if (!node.next.empty()) throw SchemaError(at + ".next", "a choice goes on through its options");
        for (size_t k = 0; k < node.options.size(); ++k) {
          checkNext(node.options[k].next, at + ".options[" + std::to_string(k) + "].next");
        }
        break;
      case DialogueNode::Kind::End:
        if (!node.next.empty() || !node.options.empty()) throw SchemaError(at, "an end goes nowhere");
        break;
    }
  }
  if (tree.start.empty()) {
    // Index 0 exists, as an empty node list was refused above.
    tree.startIndex_ = 0;
  } else if (const auto found = tree.Find(tree.start)) {
    tree.startIndex_ = *found;
  } else {
    throw SchemaError("start", "no node \"" + tree.start + "\"");
  }
}

std::optional<size_t> DialogueTree::Find(std::string_view id) const {
  const auto it = index_.find(id);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

// The first match in list order; the pointer holds until the actors list changes.
const DialogueActor* DialogueTree::FindActor(std::string_view name) const {
  for (const DialogueActor& actor : actors) {
    if (actor.name == name) return &actor;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, DialogueTreeAsset& asset) { DialogueTree::ReadInto(j, asset.tree); }

}  // namespace engine::dialogue
