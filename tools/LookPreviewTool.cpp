/*
 * Previews the configured looks on character models and picks one of them from the command line.
 * The scene's builder prepares the preview switched off, Start checks the options and switches it
 * on, and Update waits a frame, reports the sets, clicks the wanted button and quits. Bad options
 * end the run with status 2 and missing data with status 1. The private fields carry the accepted
 * options from Start to Update, and frames_ tells Update whether there is work to do.
 */
#include "tools/LookPreviewTool.h"

#include <string>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "match/player/PlayerTemplates.h"
#include "presentation/looks/CharacterBody.h"
#include "screens/UITools.h"
#include "social/looks/LookSetPicker.h"
#include "social/looks/PersonaModel.h"
#include "tools/CustomisationImportPreview.h"
#include "tools/ToolOptions.h"

void LookPreviewTool::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    using Use = CustomisationConfig::ShaderUseType;
    const engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<LookPreviewTool> tool = root->AddComponent<LookPreviewTool>();
    const engine::Ref<engine::GameObject> table = UITools::Child(root, "Pickers", engine::Vector3(200, 900, 0));
    const engine::Ref<engine::GameObject> stage = engine::GameObject::Create("Previews");
    const engine::Ref<engine::GameObject> camera = engine::GameObject::Create("PreviewCamera", stage->transform());
    camera->transform()->SetLocalPosition(engine::Vector3(0, 1.3f, -4.0f));
    camera->AddComponent<engine::Camera>();
    // The template has to be registered before the loop below makes models from it.
    PlayerTemplates::RegisterPlayerModel();
    // Made switched off, so that the models are in place before its first enable builds the pickers.
    const engine::Ref<engine::GameObject> holder = engine::GameObject::Create("Preview", root->transform());
    holder->SetActive(false);
    engine::Ref<CustomisationImportPreview> preview = holder->AddComponent<CustomisationImportPreview>();
    preview->table = table;
    // The gender is needed here, before the pickers are built. Anything but "female" leaves the
    // preview's own default, and Start refuses values other than the two known ones.
    const std::optional<std::string> gender = ToolOptions::Text("gender", "male");
    if (gender && *gender == "female") preview->gender = PersonaGender::Female;
    // The models stand 1.2 apart on either side of the centre, the first at -0.6 and the second at
    // 0.6.
    float x = -0.6f;
    for (const Use use : {Use::MenuConfigPlayer, Use::MatchHumanPlayer}) {
      const engine::Ref<engine::GameObject> model =
          engine::Templates::Instantiate(PlayerTemplates::kPlayerModel, stage->transform());
      // A model that cannot be made is left out, so modelConfigs can be shorter than two and the
      // reports print its real size.
      if (!model) continue;
      model->transform()->SetLocalPosition(engine::Vector3(x, 0, 0));
      CharacterBody::AddToCharacter(model);
      CustomisationImportPreview::PersonaModelConfig config;
      config.model = model->AddComponent<PersonaModel>();
      config.shaderUseType = use;
      preview->modelConfigs.push_back(config);
      x += 1.2f;
    }
    tool->preview = preview;
  });
}

void LookPreviewTool::Start() {
  const std::optional<std::string> gender = ToolOptions::Text("gender", "male");
  if (!gender || (*gender != "male" && *gender != "female")) {
    // Without a value there is nothing to quote, so only the exit status is set.
    if (gender) ToolOptions::Fail("--gender is male or female, not '" + *gender + "'");
    engine::Application::Quit(2);
    return;
  }
  const auto config = CustomisationConfig::instance();
  if (!preview || !config || config->lookSets.empty()) {
    engine::Log::Error("The look preview cannot start without CustomisationConfig and its look sets");
    engine::Application::Quit(1);
    return;
  }
  // The highest set number is the last position, so three sets allow 0 to 2. The check for empty
  // look sets above keeps this bound from falling to -1.
  const std::optional<std::int64_t> set =
      ToolOptions::Integer("set", 0, 0, static_cast<std::int64_t>(config->lookSets.size()) - 1);
  // The limit of 1000 is only a rough one. How many looks a set offers for the gender is known
  // once the pickers are built, so Update makes the exact check.
  const std::optional<std::int64_t> look = ToolOptions::Integer("look", 0, 0, 1000);
  if (!set || !look) {
    engine::Application::Quit(2);
    return;
  }
  set_ = static_cast<int>(*set);
  look_ = static_cast<int>(*look);
  // Switching the preview on makes it build its pickers, so this waits until the options are
  // accepted. Setting frames_ to 0 then lets Update begin counting.
  preview->gameObject()->SetActive(true);
  frames_ = 0;
}

void LookPreviewTool::Update() {
  // A negative count means idle: Start has not accepted the options, or the report is already
  // done.
  if (frames_ < 0 || !preview) return;
  // The first call counts to 1 and returns, and the second reaches 2 and goes on, which gives the
  // pickers a frame to settle.
  if (++frames_ < 2) return;
  // Back to idle before the work begins, so that a further Update cannot report or click twice,
  // whichever way this one ends.
  frames_ = -1;
  const auto config = CustomisationConfig::instance();
  engine::Log::Report("Look preview: " + std::to_string(preview->setCount) + " look sets, " +
                      std::to_string(preview->modelConfigs.size()) + " models, " +
                      (preview->gender == PersonaGender::Female ? "female" : "male"));
  for (const engine::Ref<LookSetPicker>& picker : preview->pickers) {
    const CustomisationConfig::LookSet* set = picker ? picker->mySet() : nullptr;
    if (set == nullptr) continue;
    // The stored number is a position in the set's full list of looks. It is not a button number
    // as --look is, since the buttons cover only the looks of one gender.
    const auto active = preview->activeLooks.find(picker->mySetId);
    const std::string chosen = active != preview->activeLooks.end()
                                   ? set->looks[static_cast<size_t>(active->second)].lookName
                                   : std::string("none");
    engine::Log::Report("Set " + set->lookSetName + ": " + std::to_string(picker->looksCount) + " looks, default " +
                        chosen);
  }
  // Start checked set_ against the configuration's look sets, so this relies on the preview having
  // one picker per set in the same order.
  const engine::Ref<LookSetPicker> picker = preview->pickers[static_cast<size_t>(set_)];
  // Compared with looksCount and not with the number of buttons, because a picker can keep
  // switched-off buttons beyond its current looks. With 3 looks, 2 is the last one accepted.
  if (look_ >= picker->looksCount) {
    ToolOptions::Fail("--look=" + std::to_string(look_) + " is beyond the " + std::to_string(picker->looksCount) +
                      " looks of set " + picker->mySet()->lookSetName);
    return;
  }
  // Goes through the button's own handler, so the choice takes the same path as a click.
  picker->buttons[static_cast<size_t>(look_)]->OnSelectLook();
  const CustomisationConfig::Look* chosen = picker->buttons[static_cast<size_t>(look_)]->myLook();
  engine::Log::Report("Chose " + chosen->lookName + " of " + picker->mySet()->lookSetName + " on " +
                      std::to_string(preview->modelConfigs.size()) + " models");
  engine::Application::Quit(0);
}
