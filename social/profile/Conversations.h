#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "engine/dialogue/DialogueTree.h"

class ZbStoryAchivementBase;

// Tags an actor object of the story trees: which on-screen actor shows its lines, its portrait
// and whether its name is shown.
class ZbActorSetup : public engine::Component {
 public:
  enum class Actor { LeftActor = 0, RightActor = 1, CenterActor = 2, SelectName = 3 };

  Actor actor = Actor::LeftActor;
  std::string spriteName;
  bool hideName = false;
};

// The authored asset "StoryConversations": which tree an achievement's story plays, and the
// actors of the trees with their setups.
class StoryConversations : public engine::ScriptableObject {
 public:
  static constexpr const char* kAssetName = "StoryConversations";
  // The trees the asset names, registered as assets of their own.
  static constexpr const char* kDialogues[] = {"StoryDialogues/CareerStart", "StoryDialogues/FirstTournament",
                                               "StoryDialogues/OnlineDebut"};

  struct Story {
    int achivementId = 0;
    std::string dialogue;  // the tree's asset name
  };
  struct ActorEntry {
    std::string name;
    ZbActorSetup::Actor actor = ZbActorSetup::Actor::LeftActor;
    std::string spriteName;
    bool hideName = false;
  };

  std::vector<Story> stories;
  std::vector<ActorEntry> actors;
};

void from_json(const nlohmann::json& j, StoryConversations& asset);
void from_json(const nlohmann::json& j, StoryConversations::Story& story);
void from_json(const nlohmann::json& j, StoryConversations::ActorEntry& entry);

// The story achievements' conversations, on an object whose children are the trees' actor
// objects (each with its ZbActorSetup), and the blackboard the trees read.
class Conversations : public engine::Component {
 public:
  struct Story {
    int achivementId = 0;
    std::shared_ptr<const engine::dialogue::DialogueTree> dialogue;
  };

  std::vector<Story> stories;
  std::shared_ptr<engine::dialogue::Blackboard> blackboard = std::make_shared<engine::dialogue::Blackboard>();

  // Loads the asset's trees (a tree that does not load is left out, logged) and makes the actor
  // objects under this object.
  void Load(const StoryConversations& asset);
  // The tree of the first story whose achivementId is the achievement's index, or null.
  std::shared_ptr<const engine::dialogue::DialogueTree> GetDialogueTreeForAchivement(
      const ZbStoryAchivementBase& achievement) const;
  // The actor object of that name, or none.
  engine::Ref<engine::GameObject> ActorObject(const std::string& name) const;
};
