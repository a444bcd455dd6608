/*
 * Builds two developer scenes, a look editor and a skill card, and registers them together with
 * the gyro pair scene. Registering hands the scene manager only names and build functions, so the
 * objects are made when a scene is built. Both builders start from a screen root found by name and
 * hang their labels, lists and buttons under it. The look editor also puts character models on a
 * separate stage and hands them to its controller.
 */
#include "shell/DevelopmentScenes.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "match/player/PlayerTemplates.h"
#include "multiplayer/local/GyroPairScene.h"
#include "presentation/looks/CharacterBody.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "shell/GameScenes.h"
#include "social/looks/AiCustomisationController.h"
#include "social/looks/PersonaModel.h"
#include "social/profile/CardProfile.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// The screen root is looked up again by its name, the scene's name plus " UI", as in "SkillCard
// UI". Paths to the scene's buttons start with that name too.
Ref<GameObject> Root(const char* scene) {
  GameScenes::BuildScreenRoot(scene);
  return GameObject::Find(std::string(scene) + " UI");
}

}  // namespace

void DevelopmentScenes::Register() {
  engine::SceneManager::RegisterScene(kLookEditorScene, &DevelopmentScenes::BuildLookEditor);
  engine::SceneManager::RegisterScene(kSkillCardScene, &DevelopmentScenes::BuildSkillCard);
  engine::SceneManager::RegisterScene(GyroPairScene::kSceneName, &GyroPairScene::Build);
}

void DevelopmentScenes::BuildLookEditor() {
  using Use = CustomisationConfig::ShaderUseType;
  const Ref<GameObject> root = Root(kLookEditorScene);
  screen_parts::AddLabel(root, "Title", "Opponent looks", Vector3(300, 1000, 0));
  auto list = UITools::Child(root, "Looks", Vector3(300, 520, 0));
  auto clip = list->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(380, 860);
  list->AddComponent<ui::ScrollView>()->movement = ui::ScrollView::Movement::Vertical;
  auto table = UITools::Child(list, "Table", Vector3(0, 370, 0));
  // The previews stand side by side in front of their own camera, each drawn with its own use.
  auto stage = GameObject::Create("Previews");
  auto camera = GameObject::Create("PreviewCamera", stage->transform());
  camera->transform()->SetLocalPosition(Vector3(0, 1.3f, -4.0f));
  camera->AddComponent<engine::Camera>();
  // The model's template is registered before the loop below instantiates it by name.
  PlayerTemplates::RegisterPlayerModel();
  auto editor = root->AddComponent<AiCustomisationController>();
  editor->table = table;
  float x = -1.2f;
  for (const Use use : {Use::MatchAIPlayer, Use::MenuConfigPlayer, Use::MatchAIPlyerAmbient}) {
    const Ref<GameObject> model = engine::Templates::Instantiate(PlayerTemplates::kPlayerModel, stage->transform());
    // A preview that can't be made is skipped before x moves on, so the next one takes its place.
    // With all three made they stand at -1.2, 0 and 1.2.
    if (!model) continue;
    model->transform()->SetLocalPosition(Vector3(x, 0, 0));
    CharacterBody::AddToCharacter(model);
    editor->models.push_back({model->AddComponent<PersonaModel>(), use});
    x += 1.2f;
  }
}

void DevelopmentScenes::BuildSkillCard() {
  const Ref<GameObject> root = Root(kSkillCardScene);
  screen_parts::AddLabel(root, "Title", "Skill card", Vector3(960, 1000, 0));
  auto cardObject = UITools::Child(root, "Card", Vector3(960, 540, 0));
  // The card stays inactive until its fields are set and its buttons added; the last line turns it
  // on complete.
  cardObject->SetActive(false);
  const Ref<CardProfile> card = cardObject->AddComponent<CardProfile>();
  card->rowParent = cardObject;
  card->firstRowPosition = Vector3(0, 300, 0);
  card->localOffsetButtons = Vector3(0, -100, 0);
  struct Style {
    const char* name;
    void (CardProfile::*choose)();
  };
  float x = -600;
  for (const Style& style :
       {Style{"AllRound", &CardProfile::SetTypeAllRound}, Style{"Attack", &CardProfile::SetTypeAttack},
        Style{"Defense", &CardProfile::SetTypeDefense}, Style{"Chopper", &CardProfile::SetTypeChopper},
        Style{"Add", &CardProfile::AddSkills}, Style{"Reset", &CardProfile::ResetSkills}}) {
    const auto choose = style.choose;
    // The callback keeps its own copies of the card reference and the method pointer, because the
    // list that style refers to is gone after the loop.
    screen_parts::AddButton(cardObject, style.name, style.name, Vector3(x, -320, 0), [card, choose] {
      if (card) ((*card).*choose)();
    });
    x += 240;
  }
  cardObject->SetActive(true);
}
