/*
 * Reads the story asset from JSON and turns it into what the conversations use at run time. Load
 * resolves each story's asset name to a dialogue tree and makes a child object with a ZbActorSetup
 * for each actor name not there yet. GetDialogueTreeForAchivement and ActorObject then search
 * those stories and children, so they find nothing from the asset until Load has run.
 */
#include "social/profile/Conversations.h"

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "progression/achievements/ZbStoryAchivementBase.h"

using engine::json::SchemaError;

void from_json(const nlohmann::json& j, StoryConversations::Story& story) {
  // The field table is static, so it is built on the first call and reused for later stories.
  static const engine::json::Fields<StoryConversations::Story> fields =
      engine::json::Fields<StoryConversations::Story>()
          .Add("achivementId", &StoryConversations::Story::achivementId)
          .Add("dialogue", &StoryConversations::Story::dialogue);
  fields.Read(j, story);
}

void from_json(const nlohmann::json& j, StoryConversations::ActorEntry& entry) {
  static const engine::json::Fields<StoryConversations::ActorEntry> fields =
      engine::json::Fields<StoryConversations::ActorEntry>()
          .Add("name", &StoryConversations::ActorEntry::name)
          .Custom("actor",
                  [](const nlohmann::json& v, StoryConversations::ActorEntry& e) {
                    // The order must match the values of ZbActorSetup::Actor, because the position
                    // found is cast to it: "CenterActor" is at 2 and becomes CenterActor = 2.
                    static const char* const kNames[] = {"LeftActor", "RightActor", "CenterActor", "SelectName"};
                    if (!v.is_string()) throw SchemaError("", "expected an actor kind's name");
                    for (int i = 0; i < 4; ++i) {
                      if (v.get<std::string>() == kNames[i]) {
                        e.actor = static_cast<ZbActorSetup::Actor>(i);
                        return;
                      }
                    }
                    // An unknown name is an error, so a misspelt one does not silently leave the
                    // default LeftActor.
                    throw SchemaError("", "expected LeftActor, RightActor, CenterActor or SelectName");
                  })
          .Add("spriteName", &StoryConversations::ActorEntry::spriteName)
          .Add("hideName", &StoryConversations::ActorEntry::hideName);
  fields.Read(j, entry);
}

void from_json(const nlohmann::json& j, StoryConversations& asset) {
  static const engine::json::Fields<StoryConversations> fields = engine::json::Fields<StoryConversations>()
                                                                     .Add("stories", &StoryConversations::stories)
                                                                     .Add("actors", &StoryConversations::actors);
  fields.Read(j, asset);
}

void Conversations::Load(const StoryConversations& asset) {
  // A second Load replaces the stories, while actor objects that already exist are kept.
  stories.clear();
  for (const StoryConversations::Story& story : asset.stories) {
    auto tree = engine::Resources::Load<engine::dialogue::DialogueTreeAsset>(story.dialogue);
    if (!tree) {
      engine::Log::Error("Story conversation " + story.dialogue + " did not load");
      // The achievement of a skipped story gets a null tree, unless another story has the same
      // achivementId.
      continue;
    }
    // The pointer addresses the tree inside the asset but shares ownership of the whole asset,
    // which therefore lives as long as any story or caller holds its tree.
    stories.push_back({story.achivementId, std::shared_ptr<const engine::dialogue::DialogueTree>(tree, &tree->tree)});
  }
  for (const StoryConversations::ActorEntry& entry : asset.actors) {
    // For a repeated name the first entry's setup stays. This works within one Load because each
    // new object is parented here before the next entry is checked.
    if (ActorObject(entry.name)) continue;
    auto go = engine::GameObject::Create(entry.name);
    go->transform()->SetParent(transform());
    auto setup = go->AddComponent<ZbActorSetup>();
    setup->actor = entry.actor;
    setup->spriteName = entry.spriteName;
    setup->hideName = entry.hideName;
  }
}

std::shared_ptr<const engine::dialogue::DialogueTree> Conversations::GetDialogueTreeForAchivement(
    const ZbStoryAchivementBase& achievement) const {
  for (const Story& story : stories) {
    if (story.achivementId == achievement.index) return story.dialogue;
  }
  return nullptr;
}

engine::Ref<engine::GameObject> Conversations::ActorObject(const std::string& name) const {
  // Looks at direct children only, not at deeper descendants, and returns the first with that
  // name.
  const engine::Ref<engine::Transform> self = transform();
  for (int i = 0; i < self->childCount(); ++i) {
    const engine::Ref<engine::Transform> child = self->GetChild(i);
    if (child && child->gameObject()->name() == name) return child->gameObject();
  }
  return {};
}
