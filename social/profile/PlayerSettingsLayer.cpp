/*
 * Builds and runs the settings screen: Build lays out the controls, OnEnable loads the stored name
 * and notification state into them, and OnDone checks the name, then stores it with the flag. The
 * carousel's entries are made while building and afterwards only shown or hidden. The notification
 * switch is saved on its click, whereas a typed name is lost unless Done accepts it. The volume,
 * hand, feedback and bug report controls have components of their own, which the builders here
 * create and wire to buttons.
 */
#include "social/profile/PlayerSettingsLayer.h"

#include <algorithm>

#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/ZbInput.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/PlayerNameText.h"
#include "social/profile/ProfileIdDisplay.h"
#include "social/profile/SettingsControls.h"
#include "social/profile/SettingsLayer.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UIInput.h"

// Compares the countries' flag numbers, not their places in the list, and takes the first match.
int FlagCarousel::IndexOfFlag(int flag) const {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (static_cast<int>(entries[i].country.flag) == flag) return static_cast<int>(i);
  }
  return -1;
}

void FlagCarousel::Step(int step) {
  const int count = static_cast<int>(entries.size());
  if (count == 0) return;
  // The second addition keeps the index from going negative, as C++'s remainder takes the sign of
  // its left side. With 5 entries, stepping -1 from 0 gives (-1 + 5) % 5 = 4.
  centred = centred < 0 ? 0 : ((centred + step) % count + count) % count;
  // Each entry is set anew, so Step(0) also puts the display right after centred was assigned
  // directly.
  for (int i = 0; i < count; ++i) UITools::SetActive(entries[static_cast<size_t>(i)].object, i == centred);
}

// The pointer leads into entries and holds only until that vector changes. The range check also
// covers an index left from a longer list.
const FlagCarousel::Entry* FlagCarousel::Centred() const {
  if (centred < 0 || centred >= static_cast<int>(entries.size())) return nullptr;
  return &entries[static_cast<size_t>(centred)];
}

void PlayerSettingsLayer::Awake() {
  ShowStoredName();
  // This lookup finds the flag only if BuildFlagCarousel has already filled the entries.
  storedFlagEntry = carousel.IndexOfFlag(ZbPlayerSettings::instance().Model().flag);
}

void PlayerSettingsLayer::ShowStoredName() {
  if (!input) return;
  const auto& stored = ZbPlayerSettings::instance().Model().name;
  // A name never set and the stored name "You" both count as no name here.
  input->SetValue(!stored || *stored == "You" ? defaultName : *stored);
}

std::string PlayerSettingsLayer::TypedName() const { return input ? input->value() : std::string(); }

void PlayerSettingsLayer::SetTitle(const std::string& text) { UITools::ChangeText(title, text); }

void PlayerSettingsLayer::ClearOnDone() {
  onDone = nullptr;
  SetTitle(defaultTitle);
}

void PlayerSettingsLayer::OnEnable() {
  tableReposition = 0;
  // Paired with OnDisable, which takes the banner's hiding back.
  Ads::instance().hideBanner(true);
  ShowStoredName();
  // The stored flag in the middle.
  carousel.centred = -1;
  // The index is assigned before Step because a step from -1 would go to the first entry, not to
  // the stored flag. With no entry for the flag, none is centred.
  if (storedFlagEntry >= 0) {
    carousel.centred = storedFlagEntry;
    carousel.Step(0);
  }
  Refresh();
}

void PlayerSettingsLayer::OnDisable() {
  // The demand for a name lasts for one showing; ShowFirstTime has to be called again for another.
  mustSelectNameAndFlag = false;
  Ads::instance().hideBanner(false);
}

void PlayerSettingsLayer::Update() {
  // Counts the updates since the screen was shown and stops at 11.
  if (tableReposition <= 10) ++tableReposition;
  // Brings the stored flag back if no entry is centred; a choice made with the arrows is left
  // alone.
  if (carousel.Centred() == nullptr && storedFlagEntry >= 0) {
    carousel.centred = storedFlagEntry;
    carousel.Step(0);
  }
}

void PlayerSettingsLayer::Refresh() {
  const bool off = ZbPlayerSettings::instance().Model().notificationsOff;
  UITools::ChangeSprite(notificationButton, off ? "btn-red" : "btn-green");
  UITools::ChangeText(notificationLabel, off ? "Notifications:\n Off" : "Notifications:\n On");
}

void PlayerSettingsLayer::OnNotifications() {
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  player.Model().notificationsOff = !player.Model().notificationsOff;
  // Saved before the report and the redraw, so the switch does not wait for Done.
  player.Save();
  if (player.Model().notificationsOff) {
    if (auto analytics = Analytics::instance()) analytics->ReportNotificationsOff();
  }
  Refresh();
}

void PlayerSettingsLayer::OnDone() {
  // Cleaned before the checks, so text of control characters alone counts as empty. The
  // placeholder has 15 characters, under the limit of 24, and passes unchanged for the comparisons
  // below.
  const std::string typed = player_name_text::Clean(TypedName());
  if ((typed.empty() || typed == defaultName) && mustSelectNameAndFlag) {
    if (auto dialog = UIDialog::instance())
      dialog->ShowOk("Please Enter a Name", "What do we call you?", "Ok", nullptr);
    // Nothing has been stored yet, neither name nor flag, and the screen stays open with both as
    // chosen.
    return;
  }
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  if (const FlagCarousel::Entry* entry = carousel.Centred()) player.PickFlag(static_cast<int>(entry->country.flag));
  // An untouched placeholder removes the stored name, while an emptied field, where no name is
  // required, stores an empty one.
  if (typed == defaultName) {
    player.Model().name.reset();
    player.Save();
  } else {
    player.SetName(typed);
  }
  // Popped before the completion runs, so a screen the completion opens is not popped in its
  // place.
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
  // A copy: the completion may clear itself.
  if (const std::function<void()> done = onDone) done();
}

namespace {

using engine::Vector3;
using namespace screen_parts;

// The name's entry field.
void BuildNameField(const engine::Ref<engine::GameObject>& go, PlayerSettingsLayer& layer) {
  auto field = AddSprite(go, "Name", "input-field", Vector3(620, 820, 0), 700, 90, 2);
  field->gameObject()->AddComponent<ui::Collider>();
  layer.input = field->gameObject()->AddComponent<ui::UIInput>();
  layer.input->label = AddLabel(field->gameObject(), "Text", "", {}, 3);
  // The same text that OnDone compares with, so a field left alone is recognised as holding no
  // name.
  layer.input->placeholder = PlayerSettingsLayer::defaultName;
  field->gameObject()->AddComponent<ZbInput>();
}

// One flag per country, one shown at a time, with the arrows that step through them.
void BuildFlagCarousel(const engine::Ref<engine::GameObject>& go, const engine::Ref<PlayerSettingsLayer>& layer) {
  auto flags = engine::Ref<engine::GameObject>(UITools::Child(go, "Flags", Vector3(960, 640, 0)));
  // One entry per country in table order, so an entry's index here is also its country's index.
  for (const GameConstants::Country& country : GameConstants::Instance().Countries()) {
    auto entry = AddSprite(flags, country.countryName, country.spriteName, {}, 150, 100, 2);
    AddLabel(entry->gameObject(), country.countryName, country.countryName, Vector3(0, -80, 0), 3);
    // All entries share one place, so they start hidden and Step shows the centred one.
    entry->gameObject()->SetActive(false);
    layer->carousel.entries.push_back({entry->gameObject(), country});
  }
  const engine::Ref<PlayerSettingsLayer> self = layer;
  AddButton(go, "PreviousFlag", "<", Vector3(700, 640, 0), [self] {
    if (self) self->carousel.Step(-1);
  });
  AddButton(go, "NextFlag", ">", Vector3(1220, 640, 0), [self] {
    if (self) self->carousel.Step(1);
  });
}

void BuildNotificationsButton(const engine::Ref<engine::GameObject>& go,
                              const engine::Ref<PlayerSettingsLayer>& layer) {
  const engine::Ref<PlayerSettingsLayer> self = layer;
  // The caption starts empty; Refresh writes it, with the matching sprite, each time the screen is
  // enabled.
  auto notifications = AddButton(go, "Notifications", "", Vector3(1260, 400, 0), [self] {
    if (self) self->OnNotifications();
  });
  layer->notificationButton = notifications->GetComponent<ui::Sprite>();
  // The caption is a child object of the button, found by its name.
  layer->notificationLabel = notifications->transform()->Find("Caption")->gameObject()->GetComponent<ui::Label>();
  // Two lines of it fit the button.
  layer->notificationLabel->fontSize = 34;
}

// A volume's row: its value between the arrows, which move the slider by a tenth.
void BuildVolumeRow(SettingsLayer& list, const char* name, bool music) {
  auto row = AddSprite(list.table->gameObject(), name, "panel", {}, 740, 110, 2)->gameObject();
  // Only the first row built is kept here, which is the music row.
  if (!list.firstObject) list.firstObject = row->transform();
  engine::Ref<VolumeToggleManager> volume;
  if (music) {
    volume = row->AddComponent<MusicToggleManager>();
  } else {
    auto sfx = row->AddComponent<SfxToggleManager>();
    sfx->sound = row->AddComponent<engine::AudioSource>();
    sfx->sound->clip = "SfxSample";
    // Held as the common base type, so the arrows below serve both kinds of row.
    volume = sfx;
  }
  volume->value = AddLabel(row, "Value", "", Vector3(0, 0, 0), 3);
  // The arrows at the row's ends, its volume between them.
  // Small buttons, their captions no wider than they are: the row's table sizes its cell by
  // all it holds.
  auto narrow = [](const engine::Ref<ui::Button>& button) { SizeButton(button, 180, 90); };
  // An arrow 180 wide, placed 260 from the middle, ends at 350, within the row's half width of
  // 370.
  narrow(AddButton(row, "Down", "-", Vector3(-260, 0, 0), [volume] {
    // Bounded at 0: from 0.05 a step down gives 0, not -0.05.
    if (volume) volume->SetSliderValue(std::max(0.0f, volume->sliderValue - 0.1f));
  }));
  narrow(AddButton(row, "Up", "+", Vector3(260, 0, 0), [volume] {
    if (!volume) return;
    // Bounded at 1: from 0.95 a step up gives 1, not 1.05.
    volume->SetSliderValue(std::min(1.0f, volume->sliderValue + 0.1f));
    // The cast comes back empty for the music row, so this is for the sound effects row alone.
    if (auto sfx = volume.As<SfxToggleManager>()) sfx->OnDragFinished();
  }));
}

// The volumes, as the rows of a scrolled list, aligned to its top a few frames after each showing.
void BuildVolumeList(const engine::Ref<engine::GameObject>& go) {
  const struct {
    const char* name;
    bool music;
  } volumes[] = {{"Music", true}, {"Sfx", false}};
  auto options = UITools::Child(go, "Options", Vector3(620, 360, 0));
  auto clip = options->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(760, 260);
  auto list = options->AddComponent<SettingsLayer>();
  list->view = options->AddComponent<ui::ScrollView>();
  list->view->movement = ui::ScrollView::Movement::Vertical;
  // The rows are 740 wide, so a start at -370 lets them span -370 to 370 inside the panel's 760.
  list->table = UITools::Child(options, "Table", Vector3(-370, 125, 0))->AddComponent<ui::Table>();
  list->table->columns = 1;
  list->table->padding = engine::Vector2(0, 5);
  for (const auto& v : volumes) BuildVolumeRow(*list, v.name, v.music);
  // Laid out as authored; the list lays them out again once it has been shown a few frames.
  list->table->Reposition();
}

void BuildHandSelector(const engine::Ref<engine::GameObject>& go) {
  auto hands = UITools::Child(go, "Hand", Vector3(1480, 820, 0));
  auto hand = hands->AddComponent<HandednessSelector>();
  const engine::Ref<HandednessSelector> handRef = hand;
  hand->rightHand = AddButton(hands, "Right", "Right", Vector3(180, 0, 0), [handRef] {
                      if (handRef) handRef->OnSelectRight();
                    })->GetComponent<ui::Sprite>();
  hand->leftHand = AddButton(hands, "Left", "Left", Vector3(-180, 0, 0), [handRef] {
                     if (handRef) handRef->OnSelectLeft();
                   })->GetComponent<ui::Sprite>();
}

// The feedback and bug report buttons.
void BuildFeedbackButtons(const engine::Ref<engine::GameObject>& go) {
  // Made without a click handler, because the handler needs the component that is added to this
  // button's own object below.
  auto feedback = AddButton(go, "Feedback", "Feedback", Vector3(1620, 400, 0), nullptr);
  auto feedbackButton = feedback->gameObject()->AddComponent<FeedbackButton>();
  const engine::Ref<FeedbackButton> feedbackRef = feedbackButton;
  feedback->onClick.push_back([feedbackRef] {
    if (feedbackRef) feedbackRef->OnSubmitFeedback();
  });
  auto bug = AddButton(go, "BugReport", "Report a bug", Vector3(1620, 260, 0), nullptr);
  auto bugView = bug->gameObject()->AddComponent<ButtonViewUpdate>();
  bugView->sprite = bug->GetComponent<ui::Sprite>();
  auto bugButton = bug->gameObject()->AddComponent<BugReportButton>();
  // The component gets both its view and its button before the click handler that uses it is
  // added.
  bugButton->buttonUpdater = bugView;
  bugButton->button = bug;
  const engine::Ref<BugReportButton> bugRef = bugButton;
  bug->onClick.push_back([bugRef] {
    if (bugRef) bugRef->OnSubmitBugReport();
  });
}

}  // namespace

engine::Ref<PlayerSettingsLayer> PlayerSettingsLayer::Build(const engine::Ref<engine::GameObject>& root,
                                                            const std::string& name) {
  auto go = AddScreen(root, name, "Settings");
  auto layer = go->AddComponent<PlayerSettingsLayer>();
  const engine::Ref<PlayerSettingsLayer> self = layer;
  layer->title = go->transform()->Find("Title")->gameObject()->GetComponent<ui::Label>();
  // Kept now, before any borrower calls SetTitle, so that ClearOnDone can put it back.
  if (layer->title) layer->defaultTitle = layer->title->text();

  BuildNameField(go, *layer);
  BuildFlagCarousel(go, layer);
  BuildNotificationsButton(go, layer);
  AddButton(go, "Done", "Done", Vector3(1700, 100, 0), [self] {
    if (self) self->OnDone();
  });
  BuildVolumeList(go);
  BuildHandSelector(go);
  BuildFeedbackButtons(go);
  auto id = UITools::Child(go, "PlayerId", Vector3(620, 160, 0));
  // The id's text is a child of the screen itself, at the same place as the object that fills it.
  id->AddComponent<ProfileIdDisplay>()->label = AddLabel(go, "PlayerIdText", "", Vector3(620, 160, 0), 3);
  return layer;
}
