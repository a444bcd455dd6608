#pragma once

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class ScrollView;
}
class PointTo;
class InterstitialAdLayer;

// The main menu screen: it centres its first tab in the scroll view, points the hand at the
// multiplayer tab until an online match was played, and asks before leaving on the back key.
// It holds the full-screen advert layer, which nothing in the game asks to show.
class MainMenuLayer : public UILayer {
 public:
  engine::Ref<ui::ScrollView> scroll;
  engine::Ref<engine::Transform> singleplayerTab;
  engine::Ref<engine::Transform> multiplayerTab;
  engine::Ref<engine::Transform> firstTab;
  int alignedCount = 0;
  engine::Ref<PointTo> hand;
  engine::Ref<InterstitialAdLayer> adLayer;
  bool shownInterstitialAd = false;
  bool hasShownPromo = false;

  // "Yes" leaves the app; either answer takes the dialog down.
  void OnExit(bool success);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
