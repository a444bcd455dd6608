#include "progression/economy/DailySpinLayer.h"

#include <string>
#include <utility>

#include "core/CurrencyType.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "platform/Ads.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/DSLights.h"
#include "progression/economy/DailySpinPrizes.h"
#include "progression/economy/PullButton.h"
#include "progression/economy/ScrollWheel.h"
#include "progression/economy/UIPrizeItem.h"
#include "progression/economy/WalletManager.h"
#include "progression/economy/ZbTweenCount.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

constexpr const char* kItemTemplate = "DailySpinPrizeItem";
constexpr float kBlinkSeconds = 0.1f;
constexpr int kPrizeBlinks = 7;

using screen_parts::AddLabel;
using screen_parts::AddSprite;

engine::Ref<engine::GameObject> AddButton(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                          const std::string& caption, engine::Vector3 position,
                                          std::function<void()> onClick) {
  auto sprite = AddSprite(parent, name, "btn-green", position, 300, 100, 12);
  sprite->gameObject()->AddComponent<ui::Collider>();
  sprite->gameObject()->AddComponent<ui::Button>()->onClick.push_back(std::move(onClick));
  AddLabel(sprite->gameObject(), "Caption", caption, {}, 13);
  return sprite->gameObject();
}

void BuildItem(engine::Ref<engine::GameObject> root) {
  auto item = root->AddComponent<UIPrizeItem>();
  auto back = root->AddComponent<ui::Sprite>();
  back->SetAtlas("UI");
  back->SetSpriteName("spin-item");
  back->SetDimensions(360, 100);
  back->SetDepth(4);
  item->prizeLabel = AddLabel(root, "Prize", "", {}, 5);
}

}  // namespace

engine::Ref<DailySpinLayer> DailySpinLayer::Build(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& name) {
  engine::Templates::Register(kItemTemplate, &BuildItem);
  auto go = UITools::Child(parent, name);
  go->SetActive(false);
  go->AddComponent<ui::Panel>();
  auto layer = go->AddComponent<DailySpinLayer>();
  AddSprite(go, "Background", "menu-background", {960, 540, 0}, 1920, 1080, 0);
  AddLabel(go, "Title", "Daily spin", {960, 1000, 0}, 1);
  layer->spinBck = AddSprite(go, "SpinBackground", "white", {960, 540, 0}, 460, 400, 2);
  layer->spinBck->SetColor(layer->normalSpinBckCol);

  // The strip: a clipping panel three items tall around the middle, the table that moves.
  auto wheelObject = UITools::Child(go, "Wheel", {960, 540, 0});
  auto clip = wheelObject->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(400, 300);
  layer->scrollWheel = wheelObject->AddComponent<ScrollWheel>();
  layer->scrollWheel->container = clip;
  auto table = UITools::Child(wheelObject, "Table");
  layer->scrollWheel->table = table;
  layer->scrollWheel->itemTemplate = engine::Templates::Instantiate(kItemTemplate, table->transform());
  layer->scrollWheel->itemTemplate->SetName("Item");

  auto lightsObject = UITools::Child(go, "Lights", {960, 540, 0});
  layer->lights = lightsObject->AddComponent<DSLights>();
  for (int i = 0; i < 8; ++i) {
    const float x = i < 4 ? -260.0f : 260.0f;
    const float y = -150.0f + 100.0f * static_cast<float>(i % 4);
    layer->lights->lights.push_back(
        AddSprite(lightsObject, "Light" + std::to_string(i), "light", {x, i < 4 ? y : -y, 0}, 40, 40, 3));
  }

  // The lever: the handle moves along its track at the wheel's right.
  auto track = AddSprite(go, "LeverTrack", "lever-track", {1350, 540, 0}, 60, 400, 2);
  auto handle = AddSprite(go, "Lever", "lever", {1350, 700, 0}, 120, 120, 12);
  handle->gameObject()->AddComponent<ui::Collider>();
  layer->pullButton = handle->gameObject()->AddComponent<PullButton>();
  layer->pullButton->target = handle;
  layer->pullButton->container = track;

  const engine::Ref<DailySpinLayer> self = layer;
  layer->doneButton = AddButton(go, "Done", "Done", {960, 150, 0}, [self] {
    if (self) self->OnDone();
  });
  layer->closeButton = AddButton(go, "Close", "Close", {1700, 1000, 0}, [self] {
    if (self) self->OnDone();
  });
  layer->topPanel = UITools::Child(go, "TopPanel", {960, 860, 0});
  layer->coinsLabel = AddLabel(layer->topPanel, "Coins", "", {}, 6);
  layer->confeti = AddSprite(go, "Confetti", "confetti", {960, 540, 0}, 1920, 1080, 20)->gameObject();
  layer->tomorrowLabel =
      AddLabel(go, "Tomorrow", "Come back tomorrow for another spin!", {960, 280, 0}, 6)->gameObject();

  // The win: the balance counts up to the new one.
  layer->winAnim = UITools::Child(go, "WinAnim")->AddComponent<engine::Cutscene>();
  layer->countAnim = std::make_shared<ZbTweenCount>();
  layer->countAnim->label = layer->coinsLabel;
  layer->countAnim->startTime = 0.2f;
  layer->countAnim->duration = 1.0f;
  layer->winAnim->actions.push_back(layer->countAnim);
  layer->winAnim->length = 1.5f;

  if (const std::shared_ptr<DailySpinPrizes> asset = DailySpinPrizes::instance()) {
    for (int32_t coins : asset->coins) layer->prizes.push_back({coins});
  }
  if (layer->prizes.empty()) engine::Log::Error("DailySpinPrizes has no prizes; the spin wheel cannot spin");
  return layer;
}

DailySpinLayer::SpinPrize DailySpinLayer::PrizeForIndex(int index) const {
  const int n = static_cast<int>(prizes.size());
  if (n == 0) {
    engine::Log::Error("The spin wheel has no prizes");
    return {};
  }
  return prizes[static_cast<size_t>(((index % n) + n) % n)];
}

void DailySpinLayer::SetItemLookDelegate(const engine::Ref<engine::GameObject>& item, int index) const {
  const engine::Ref<UIPrizeItem> look = item ? item->GetComponent<UIPrizeItem>() : nullptr;
  if (look && look->prizeLabel) look->prizeLabel->SetText(std::to_string(PrizeForIndex(index).coins));
}

int DailySpinLayer::Draw(int n) {
  if (n <= 0) return 0;
  if (drawIndex) return drawIndex(n);
  return std::uniform_int_distribution<int>(0, n - 1)(random_);
}

void DailySpinLayer::Awake() { random_.seed(static_cast<uint32_t>(engine::WallClock::LocalNowTicks() & 0xffffffffu)); }

void DailySpinLayer::Start() {
  if (wheelBuilt_ || !scrollWheel || prizes.empty()) return;
  wheelBuilt_ = true;
  const int start = Draw(static_cast<int>(prizes.size()));
  scrollWheel->Init(
      [this](const engine::Ref<engine::GameObject>& item, int index) { SetItemLookDelegate(item, index); }, start);
}

void DailySpinLayer::OnEnable() {
  Ads::instance().hideBanner(true);
  UITools::SetActive(tomorrowLabel, false);
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  WalletManager* wallet = player.walletManager();
  if (wallet != nullptr && wallet->isDailyCoinsActive()) prizeOwed_ = true;
  if (player.MultiplayerMatchesPlayed() < 2) {
    UITools::SetActive(closeButton, false);
  } else {
    UITools::SetActive(closeButton, true);
    if (wallet != nullptr) wallet->CollectDailyCoins();
  }
  UITools::SetActive(doneButton, false);
  UITools::SetActive(topPanel, false);
  UITools::SetActive(confeti, false);
  if (scrollWheel) scrollWheel->StopSpin();
  blinking_ = false;
  spinStarted = false;
  if (lights) {
    lights->ShowLights();
    lights->SetColor(1, 1, 1, 1);
  }
  if (pullButton) {
    pullButton->onClick = [this] { OnStartSpin(); };
    pullButton->onPressed = [this](bool pressed) { OnPullButtonPressed(pressed); };
  }
  if (spinBck) spinBck->SetColor(normalSpinBckCol);
  if (winAnim) {
    winAnim->Stop();
    winAnimEnd_ = winAnim->onFinished().Connect([this] { OnWinAnimEnd(); });
  }
}

void DailySpinLayer::OnDisable() { Ads::instance().hideBanner(false); }

void DailySpinLayer::OnPullButtonPressed(bool pressed) {
  if (spinStarted || !lights) return;
  if (pressed) {
    lights->SetColor(0, 1, 0, 1);
  } else {
    lights->SetColor(1, 1, 1, 1);
  }
}

void DailySpinLayer::OnStartSpin() {
  if (spinStarted) return;
  const int n = static_cast<int>(prizes.size());
  if (n == 0 || !scrollWheel) {
    engine::Log::Error("The spin wheel has no prizes; it does not spin");
    return;
  }
  if (!wheelBuilt_) Start();
  spinStarted = true;
  UITools::SetActive(closeButton, false);
  if (spinBck) spinBck->SetColor(normalSpinBckCol);
  if (lights) lights->SetColor(1, 1, 1, 1);
  const int r = Draw(n);
  const int fastItems = n - repeatTimes + r;
  auto slow = [this] { scrollWheel->SlowDownSpin(slowFrom, slowTo, repeatTimes, [this] { OnSpinEnd(); }); };
  if (fastItems > 0) {
    scrollWheel->StartSpin(slowFrom, fastItems, slow);
  } else {
    slow();
  }
}

void DailySpinLayer::OnSpinEnd() {
  const SpinPrize prize = PrizeForIndex(scrollWheel ? scrollWheel->index : 0);
  engine::Log::Info("Prize " + std::to_string(prize.coins));
  lastPrize_ = prize.coins;
  ZbPlayerSettings& player = ZbPlayerSettings::instance();
  WalletManager* wallet = player.walletManager();
  const int32_t before = wallet != nullptr ? wallet->CurrencyCount(CurrencyType::coins) : 0;
  if (wallet != nullptr && prizeOwed_) {
    prizeOwed_ = false;
    wallet->AddCurrency(CurrencyType::coins, prize.coins);
    wallet->CollectDailyCoins();
  } else {
    engine::Log::Info("No daily prize is due; the spin pays nothing");
  }
  const int32_t after = wallet != nullptr ? wallet->CurrencyCount(CurrencyType::coins) : 0;
  if (countAnim) {
    countAnim->from = before;
    countAnim->to = after;
  }
  UITools::SetActive(topPanel, true);
  UITools::ChangeText(coinsLabel, before);
  BlinkSpinBck(kPrizeBlinks, [this] {
    UITools::SetActive(confeti, true);
    if (winAnim) winAnim->Play();
  });
}

void DailySpinLayer::OnWinAnimEnd() {
  UITools::SetActive(tomorrowLabel, true);
  UITools::SetActive(doneButton, true);
}

void DailySpinLayer::BlinkSpinBck(int times, std::function<void()> completion) {
  blinking_ = times != 0;
  blinkLeft_ = times;
  blinkT_ = 0.0f;
  blinkToHighlight_ = true;
  blinkDone_ = std::move(completion);
  if (!blinking_ && blinkDone_) std::exchange(blinkDone_, nullptr)();
}

void DailySpinLayer::Update() {
  UILayer::Update();
  if (!blinking_) return;
  blinkT_ += engine::Time::deltaTime();
  const float p = std::min(blinkT_ / kBlinkSeconds, 1.0f);
  const engine::Color from = blinkToHighlight_ ? normalSpinBckCol : highlightSpinBckCol;
  const engine::Color to = blinkToHighlight_ ? highlightSpinBckCol : normalSpinBckCol;
  if (spinBck) spinBck->SetColor(engine::Color::Lerp(from, to, p));
  if (p < 1.0f) return;
  blinkT_ = 0.0f;
  blinkToHighlight_ = !blinkToHighlight_;
  if (blinkLeft_ > 0 && --blinkLeft_ == 0) {
    blinking_ = false;
    if (blinkDone_) std::exchange(blinkDone_, nullptr)();
  }
}

void DailySpinLayer::OnDone() {
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
}
