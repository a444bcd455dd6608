/*
 * Assembles the menu scene's object tree in code: the start-up panel, the main menu with its
 * advert, the intro, the dialogs and the 3D character stage. The builders hang objects under the
 * root they are given, add a controller component and fill its fields with the labels, sprites and
 * buttons just made. The results are then stored on the navigation, except for the character
 * stage, which is returned to the caller. Clicks run the other way: a handler calls a captured
 * controller, or looks the navigation up at click time, so a screen set on it after building is
 * still found.
 */
#include <functional>
#include <string>
#include <tuple>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/PlayerTemplates.h"
#include "presentation/ads/InterstitialAdLayer.h"
#include "presentation/ads/UIAdPanel.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "progression/store/EquipmentShopLayer.h"
#include "screens/LoadingText.h"
#include "screens/PointTo.h"
#include "screens/UITools.h"
#include "screens/dialogs/MessageDisplay.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/dialogs/UIDialog.h"
#include "shell/menu/IntroScreen.h"
#include "shell/menu/MainMenuCoinsContainer.h"
#include "shell/menu/MainMenuLayer.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/MenuSceneParts.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/looks/CharacterRotationController.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Tween.h"

namespace menu_scene {

// One layer holds four alternative states, each a child object with its own message and, for two
// of them, buttons. The controller gets a reference to each state object, so a state can be
// switched as a whole together with its buttons.
void BuildStartupPanel(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  // Depth 5 puts the background over the screens built at 0, the messages go at 6, and the buttons
  // keep their usual 10 with captions at 11.
  auto layer = Layer(root, MenuScene::kStartupPanel, 5);
  auto panel = layer->AddComponent<StartupPanelController>();
  // The messages all stand at the same spot, 960, 600, so two active states would overprint each
  // other. The lambda captures by reference and must not outlive this function.
  auto state = [&](const char* name, const char* text) {
    auto go = UITools::Child(layer, name);
    AddLabel(go, "Text", text, Vector3(960, 600, 0), 6);
    return go;
  };
  panel->syncing = state("Syncing", "Syncing your progress");
  layer->AddComponent<LoadingText>();
  // Searched from the syncing object, not from the layer, so the loading text drives that state's
  // label and leaves the other messages alone.
  auto loading = panel->syncing->GetComponentInChildren<ui::Label>();
  auto loadingText = layer->GetComponent<LoadingText>();
  loadingText->label = loading;
  loadingText->loadingText = "Syncing your progress";
  panel->loggingIn = state("LoggingIn", "Logging in");
  panel->cantReachServer = state("CantReachServer", "Cannot reach the server");
  panel->versionOutOfDate = state("VersionOutOfDate", "A newer version of the game holds your progress");
  // The handlers outlive this function, so they hold their own copy of the reference and test it
  // before each call.
  Ref<StartupPanelController> self = panel;
  // Parented to the state object, so the button shows and hides with its message. The pair stands
  // 200 either side of the centre: at 320 wide, Continue ends at 920 and Quit starts at 1000.
  AddButton(panel->cantReachServer, "Continue", "Continue", Vector3(760, 300, 0), [self] {
    if (self) self->OnContinue();
  });
  AddButton(panel->cantReachServer, "Quit", "Quit", Vector3(1160, 300, 0), [self] {
    if (self) self->OnQuit();
  });
  AddButton(panel->versionOutOfDate, "Update", "Update", Vector3(760, 300, 0), [self] {
    if (self) self->OnUpdate();
  });
  AddButton(panel->versionOutOfDate, "Quit", "Quit", Vector3(1160, 300, 0), [self] {
    if (self) self->OnQuit();
  });
  navigation.startupLayer = panel;
}

// Builds the start layer and wires MainMenuLayer to its tabs, pointing hand and advert. The
// entries ask for the navigation when clicked and do nothing if it, or the screen they need, is
// absent; the two tabs log a warning instead.
void BuildMainMenu(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto layer = Layer(root, MenuScene::kMainMenu);
  auto menu = layer->AddComponent<MainMenuLayer>();
  // Left of the league's row, right of the mood: a top advert's banner moves it down by its
  // pixels, 90 to 180 units from 2560x1440 to 1280x720, into the row of the Story button and the
  // mood, above the tabs.
  AddLabel(layer, "Title", "Table Tennis", Vector3(700, kMenuSecondRow + 110, 0))->SetDimensions(400, 50);

  // The tabs scroll sideways inside a clipping panel.
  auto tabs = UITools::Child(layer, "Tabs", Vector3(960, 500, 0));
  auto clip = tabs->AddComponent<ui::Panel>();
  clip->clipping = true;
  // The width follows from the cards: they are 560 wide with centres 620 apart, so with one
  // centred the other's far edge lies 620 + 280 = 900 away, exactly half of 1800. Change the card
  // size, the spacing and this together.
  clip->clipSize = engine::Vector2(1800, 340);
  menu->scroll = tabs->AddComponent<ui::ScrollView>();
  // Two cards side by side: centred on either, the other still shows whole.
  auto single = AddButton(tabs, "SingleplayerTab", "Career", Vector3(-310, 0, 0), [] {
    auto nav = Navigation();
    if (nav && nav->careerLayer) {
      nav->Push(nav->careerLayer, false, true);
    } else {
      engine::Log::Warning("The career screen is not in this build; the screens stay as they are");
    }
  });
  // AddButton makes a 320 by 110 sprite; the card is enlarged here, while its caption keeps the
  // 300 width set there.
  single->GetComponent<ui::Sprite>()->SetDimensions(560, 300);
  auto multi = AddButton(tabs, "MultiplayerTab", "Online", Vector3(310, 0, 0), [] {
    auto nav = Navigation();
    if (nav && !nav->pathFromStartLayerToMultiplayerRoomSelect.empty()) {
      // Pushes the whole path in order, from the first screen after the start layer to the room
      // selection, so the last entry ends up on top. An empty path takes the warning branch.
      for (const Ref<GameObject>& screen : nav->pathFromStartLayerToMultiplayerRoomSelect)
        nav->Push(screen, false, true);
    } else {
      engine::Log::Warning("The online lobby is not in this build; the screens stay as they are");
    }
  });
  multi->GetComponent<ui::Sprite>()->SetDimensions(560, 300);
  menu->singleplayerTab = single->transform();
  menu->multiplayerTab = multi->transform();

  // The hand and its ring start over the Online card, which spans 990 to 1550 before any
  // scrolling. The ring is one depth below the hand, so the hand is drawn over it.
  auto hand = AddSprite(layer, "Hand", "hand", Vector3(1380, 500, 0), 90, 90, 8)->gameObject()->AddComponent<PointTo>();
  hand->pointer = AddSprite(layer, "Ring", "ring", Vector3(1380, 560, 0), 90, 90, 7);
  menu->hand = hand;

  // The container answers the click itself.
  auto coins = AddSprite(layer, "FreeCoins", "btn-red", Vector3(1750, kMenuTopRow, 0), 300, 100, kButtonDepth);
  // A collider but no ui::Button, unlike the other entries: adding one with its own handler would
  // give the click a second receiver.
  coins->gameObject()->AddComponent<ui::Collider>();
  auto container = coins->gameObject()->AddComponent<MainMenuCoinsContainer>();
  container->button = coins;
  container->label = AddLabel(coins->gameObject(), "Caption", "", {}, kButtonDepth + 1);
  container->label->SetDimensions(300, 36);

  auto player = AddButton(layer, "PlayerButton", "", Vector3(170, kMenuTopRow, 0), [] {
    if (auto nav = Navigation()) nav->PushNameAndFlagMenu();
  });
  player->GetComponent<ui::Sprite>()->SetDimensions(300, 100);
  auto playerButton = player->gameObject()->AddComponent<PlayerButtonMain>();
  // Taken while the empty caption is the only label under the button. Once the stars label below
  // exists, the same search would have two candidates.
  playerButton->name = player->gameObject()->GetComponentInChildren<ui::Label>();
  // Offsets are from the button's centre: 60 by 30 at 115, -34 covers 85 to 145 across and -49 to
  // -19 down, just inside the 300 by 100 sprite's lower right corner.
  playerButton->stars = AddLabel(player->gameObject(), "Stars", "", Vector3(115, -34, 0), kButtonDepth + 1);
  playerButton->stars->SetDimensions(60, 30);
  playerButton->flag = AddSprite(player->gameObject(), "Flag", "flag-0", Vector3(-130, 0, 0), 60, 40, kButtonDepth + 1);

  // The bottom row's centres are 360 apart and its buttons 320 wide, which leaves gaps of 40. A
  // wider button or a fourth entry needs new positions.
  AddButton(layer, "Customise", "Customise", Vector3(640, kMenuBottomRow, 0), [] {
    if (auto nav = Navigation(); nav && nav->customisation) nav->Push(nav->customisation->gameObject(), false, true);
  });
  AddButton(layer, "Shop", "Shop", Vector3(1000, kMenuBottomRow, 0), [] {
    // The shop is opened through its own Show with a starting category, not by a Push from here as
    // Customise is.
    if (auto nav = Navigation(); nav && nav->equipmentShop)
      nav->equipmentShop->Show(StoreItemsConfig::StoreItem::ItemType::Racket);
  });
  AddButton(layer, "Coins", "Coins", Vector3(1360, kMenuBottomRow, 0), [] {
    if (auto nav = Navigation()) nav->PushCurrencyStore(CurrencyType::coins, nullptr);
  });
  navigation.startLayer = layer;

  // The full-screen advert over the menu, closed until an advert is shown on it.
  auto adObject = Layer(root, "InterstitialAd", kDialogDepth);
  const Ref<InterstitialAdLayer> ad = adObject->AddComponent<InterstitialAdLayer>();
  ad->title = AddLabel(adObject, "Title", "", Vector3(960, 960, 0), kDialogDepth + 1);
  ad->subtitles = AddLabel(adObject, "Subtitle", "", Vector3(960, 890, 0), kDialogDepth + 1);
  ad->icon = AddSprite(adObject, "Icon", "", Vector3(400, 600, 0), 256, 256, kDialogDepth + 1);
  ad->screenshot = AddSprite(adObject, "Screenshot", "", Vector3(1160, 560, 0), 960, 540, kDialogDepth + 1);
  // Both pictures are switched to the atlas named by UIAdPanel, so the name is kept in one place
  // and the two sprites cannot drift apart.
  for (const Ref<ui::Sprite>& picture : {ad->icon, ad->screenshot}) picture->SetAtlas(UIAdPanel::kAtlasName);
  AddButton(
      adObject, "OK", "OK", Vector3(760, 140, 0),
      [ad] {
        if (ad) ad->OnOK();
      },
      kDialogDepth + 2);
  AddButton(
      adObject, "Cancel", "Cancel", Vector3(1160, 140, 0),
      [ad] {
        if (ad) ad->OnCancel();
      },
      kDialogDepth + 2);
  menu->adLayer = ad;
  // Registered with true, where the dialog holders in BuildDialogs pass false. The advert's whole
  // object is switched off below, whereas those holders stay active and only their windows are
  // hidden.
  navigation.objects.push_back({adObject, true});
  adObject->SetActive(false);
}

// Built without Layer, because the intro brings its own background. Depths 20 and 21 cover the
// main menu and its buttons at 10 and 11, yet stay under the header at 50 and the dialogs from
// 100.
void BuildIntro(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto layer = UITools::Child(root, MenuScene::kIntro);
  layer->AddComponent<ui::Panel>()->SetDepth(20);
  auto intro = layer->AddComponent<IntroScreen>();
  intro->background = AddSprite(layer, "Background", "intro-background", Vector3(960, 540, 0), 1920, 1080, 20);
  intro->logo = AddSprite(layer, "Logo", "logo", Vector3(960, 700, 0), 800, 300, 21);
  intro->offsetBackground = Vector3(0, 400, 0);
  intro->endScale = Vector3(0.5f, 0.5f, 1.0f);
  intro->canContinueWidget = AddLabel(layer, "TapToContinue", "Tap to continue", Vector3(960, 200, 0), 21);
  auto tap = UITools::Child(layer, "TapArea", Vector3(960, 540, 0));
  // An invisible collider, centred on the screen and sized to all of it, so a tap anywhere reaches
  // the IntroButton on the same object.
  auto collider = tap->AddComponent<ui::Collider>();
  collider->width = 1920;
  collider->height = 1080;
  intro->introButton = tap->AddComponent<IntroButton>();
  navigation.introScreen = intro;
}

namespace {

// The game's dialog: a header, a message, and Yes and No, or Ok, with a cancel in its corner.
Ref<GameObject> BuildTableTennisDialog(const Ref<GameObject>& dialogs) {
  // The component sits on the holder and everything visible under the window. Hiding the window
  // therefore leaves the holder and its component active, ready to open the dialog again.
  auto ttHolder = UITools::Child(dialogs, "TableTennisDialog");
  auto tt = ttHolder->AddComponent<TableTennisDialog>();
  auto ttWindow = UITools::Child(ttHolder, "Window");
  ttWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth);
  AddSprite(ttWindow, "Frame", "dialog", Vector3(960, 540, 0), 1000, 600, kDialogDepth);
  tt->headerLabel = AddLabel(ttWindow, "Header", "", Vector3(960, 760, 0), kDialogDepth + 1);
  tt->textLabel = AddLabel(ttWindow, "Text", "", Vector3(960, 600, 0), kDialogDepth + 1);
  // The 880 by 240 box leaves 60 at each side of the 1000 wide frame and spans 480 to 720 in
  // height, clear of the buttons, whose tops are at 415.
  WrapDialogText(*tt->textLabel);
  // Two groups, of which one should show at a time: Ok spans 800 to 1120 and would overlap Yes,
  // which ends at 920, and No, which starts at 1000.
  tt->YesNoObject = UITools::Child(ttWindow, "YesNo");
  tt->okObject = UITools::Child(ttWindow, "Ok");
  AddButton(
      tt->YesNoObject, "Yes", "Yes", Vector3(760, 360, 0),
      [tt] {
        if (tt) tt->OnOk();
      },
      kDialogDepth + 2, &tt->yesLabel);
  // The last argument hands the caption label back to the dialog, which can then reword the
  // button. Yes and Ok both end in OnOk, No and the corner cancel in OnCancel.
  AddButton(
      tt->YesNoObject, "No", "No", Vector3(1160, 360, 0),
      [tt] {
        if (tt) tt->OnCancel();
      },
      kDialogDepth + 2, &tt->noLabel);
  AddButton(
      tt->okObject, "OkButton", "Ok", Vector3(960, 360, 0),
      [tt] {
        if (tt) tt->OnOk();
      },
      kDialogDepth + 2, &tt->okLabel);
  // A child of the window and not of either group, so it can be shown or hidden whichever set of
  // buttons is in use.
  tt->forceCancel = AddButton(
                        ttWindow, "ForceCancel", "Cancel", Vector3(1400, 780, 0),
                        [tt] {
                          if (tt) tt->OnCancel();
                        },
                        kDialogDepth + 2)
                        ->gameObject();
  tt->dialogSceneObject = ttWindow;
  ttWindow->SetActive(false);
  return ttHolder;
}

// The platform-style dialog above it: Yes and No, Ok, or Sign in.
Ref<GameObject> BuildUIDialog(const Ref<GameObject>& dialogs) {
  auto uiHolder = UITools::Child(dialogs, "UIDialog");
  auto dialog = uiHolder->AddComponent<UIDialog>();
  auto uiWindow = UITools::Child(uiHolder, "Window");
  // The game's dialog uses depths 100 to 103, counting its captions, so starting at 110 keeps this
  // one wholly above it. The trainer follows at 120 and the toast at 130; a new dialog needs a
  // free band of its own.
  uiWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 10);
  AddSprite(uiWindow, "Frame", "dialog", Vector3(960, 540, 0), 1000, 600, kDialogDepth + 10);
  dialog->headerLabel = AddLabel(uiWindow, "Header", "", Vector3(960, 760, 0), kDialogDepth + 11);
  dialog->textLabel = AddLabel(uiWindow, "Text", "", Vector3(960, 600, 0), kDialogDepth + 11);
  WrapDialogText(*dialog->textLabel);
  dialog->yesObject = AddButton(
                          uiWindow, "Yes", "Yes", Vector3(760, 360, 0),
                          [dialog] {
                            if (dialog) dialog->OnOk();
                          },
                          kDialogDepth + 12, &dialog->yesLabel)
                          ->gameObject();
  dialog->noObject = AddButton(
                         uiWindow, "No", "No", Vector3(1160, 360, 0),
                         [dialog] {
                           if (dialog) dialog->OnCancel();
                         },
                         kDialogDepth + 12, &dialog->noLabel)
                         ->gameObject();
  dialog->okObject = AddButton(
                         uiWindow, "OkButton", "Ok", Vector3(960, 360, 0),
                         [dialog] {
                           if (dialog) dialog->OnOk();
                         },
                         kDialogDepth + 12, &dialog->okLabel)
                         ->gameObject();
  // Stands exactly where Yes does and also calls OnOk, so the two are alternatives and must not be
  // active together. Its caption is fixed, as no label is handed back.
  dialog->signInObject = AddButton(
                             uiWindow, "SignIn", "Sign in", Vector3(760, 360, 0),
                             [dialog] {
                               if (dialog) dialog->OnOk();
                             },
                             kDialogDepth + 12)
                             ->gameObject();
  dialog->dialogSceneObject = uiWindow;
  uiWindow->SetActive(false);
  return uiHolder;
}

// The trainer's word over a dimmed screen, growing in as it opens.
Ref<GameObject> BuildTrainerDialog(const Ref<GameObject>& dialogs) {
  auto trainerHolder = UITools::Child(dialogs, "TrainerDialog");
  auto trainerWindow = UITools::Child(trainerHolder, "Window");
  trainerWindow->AddComponent<ui::Panel>()->SetDepth(kDialogDepth + 20);
  auto trainerBackground =
      AddSprite(trainerWindow, "Background", "dim", Vector3(960, 540, 0), 1920, 1080, kDialogDepth + 20);
  trainerBackground->SetAlpha(0.6f);
  auto trainer = trainerHolder->AddComponent<TrainerDialogLayer>();
  trainer->background = trainerBackground;
  auto body = UITools::Child(trainerWindow, "Body");
  // The tween is on the body, so the texts and the button grow from 0.8 to full size in a quarter
  // of a second while the dimmed background keeps covering the screen.
  trainer->display = body->AddComponent<ui::TweenScale>();
  trainer->display->from = Vector3(0.8f, 0.8f, 1.0f);
  trainer->display->to = Vector3::one();
  trainer->display->duration = 0.25f;
  // Starts disabled so that the growth does not run while the dialog is merely being built.
  trainer->display->SetEnabled(false);
  trainer->titleLabel = AddLabel(body, "Title", "", Vector3(960, 760, 0), kDialogDepth + 21);
  trainer->textLabel = AddLabel(body, "Text", "", Vector3(960, 600, 0), kDialogDepth + 21);
  AddButton(
      body, "OkButton", "Ok", Vector3(960, 360, 0),
      [trainer] {
        if (trainer) trainer->OnOk();
      },
      kDialogDepth + 22, &trainer->okLabel);
  trainer->dialogSceneObject = trainerWindow;
  trainerWindow->SetActive(false);
  return trainerHolder;
}

// The toast near the top, above every dialog.
void BuildToast(const Ref<GameObject>& dialogs) {
  // There is no separate window here: the component is on the very object that is switched off.
  // The toast is also not added to the navigation's objects, unlike the three dialogs.
  auto toast = UITools::Child(dialogs, "MessageDisplay");
  auto display = toast->AddComponent<MessageDisplay>();
  display->bck = AddSprite(toast, "Background", "toast", Vector3(960, 900, 0), 900, 120, kDialogDepth + 30);
  display->label = AddLabel(toast, "Text", "", Vector3(960, 900, 0), kDialogDepth + 31);
  toast->SetActive(false);
}

}  // namespace

void BuildDialogs(const Ref<GameObject>& root, TableTennisMainNavigation& navigation) {
  auto dialogs = UITools::Child(root, "Dialogs");
  const Ref<GameObject> ttHolder = BuildTableTennisDialog(dialogs);
  const Ref<GameObject> uiHolder = BuildUIDialog(dialogs);
  const Ref<GameObject> trainerHolder = BuildTrainerDialog(dialogs);
  BuildToast(dialogs);
  // The holders are registered, not their windows, since the holders carry the dialog components.
  navigation.objects.push_back({ttHolder, false});
  navigation.objects.push_back({uiHolder, false});
  navigation.objects.push_back({trainerHolder, false});
  BuildEnergyDialogs(dialogs, navigation);
}

// Fills the view's transforms, camera, model and poses first and places the character last,
// because PlaceCharacter works on the view as set up here. The stage object itself stays active.
Ref<CharacterDisplayView> BuildCharacterView(const Ref<GameObject>& root) {
  auto stage = UITools::Child(root, "CharacterView");
  auto view = stage->AddComponent<CharacterDisplayView>();
  view->all = UITools::Child(stage, "All")->transform();
  // The character faces the stage's cameras.
  view->all->SetLocalRotation(engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
  view->environment = UITools::Child(stage, "Environment")->transform();
  view->uiBackground = UITools::Child(stage, "UIBackground")->transform();
  view->gameTransform = UITools::Child(stage, "Game")->transform();
  view->carbonPanelRotator = UITools::Child(stage, "CarbonPanel")->transform();
  view->cameraLeader = UITools::Child(stage, "CameraLeader")->transform();
  // The camera rides on the leader, which the views place and the orbit control turns.
  auto camera = UITools::Child(view->cameraLeader->gameObject(), "CharacterCamera");
  camera->AddComponent<engine::Camera>()->clearFlags = engine::Camera::ClearFlags::Skybox;
  view->customisationCamera = camera->transform();
  view->rotationController = stage->AddComponent<CharacterRotationController>();
  // The model is registered before its name is stored and before PlaceCharacter runs at the end;
  // keep that order.
  PlayerTemplates::RegisterPlayerModel();
  view->characterTemplate = PlayerTemplates::kMenuCharacterModel;
  // If the animation set does not load, the controller is simply left unset and the rest of the
  // stage is still built.
  if (const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName))
    view->characterController = set->controller();
  struct Pose {
    CharacterDisplayView::ViewType type;
    const char* name;
    Vector3 position;
  };
  // One marker object per view type. Distance sets the framing: the name selection is closest at 2
  // units, the profile stands at 2.4 and 0.6 to the side, the intro is furthest at 3. The third
  // field of each entry is left empty.
  for (const Pose& pose :
       {Pose{CharacterDisplayView::ViewType::IntroView, "IntroView", Vector3(0, 1.4f, -3.0f)},
        Pose{CharacterDisplayView::ViewType::ProfileView, "ProfileView", Vector3(0.6f, 1.3f, -2.4f)},
        Pose{CharacterDisplayView::ViewType::NameSelectView, "NameSelectView", Vector3(0, 1.2f, -2.0f)}}) {
    view->views.push_back({pose.type, UITools::Child(stage, pose.name, pose.position)->transform(), {}});
  }
  // These four parts start hidden. The carbon panel, the camera leader and the pose markers are
  // not touched here.
  view->all->gameObject()->SetActive(false);
  view->environment->gameObject()->SetActive(false);
  view->uiBackground->gameObject()->SetActive(false);
  view->gameTransform->gameObject()->SetActive(false);
  // Placed now, so the screens built next can take the character.
  view->PlaceCharacter();
  return view;
}

}  // namespace menu_scene
