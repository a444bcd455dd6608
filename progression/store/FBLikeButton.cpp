/*
 * Shows the coins a like pays, opens the like page on a click and hides the button once the player
 * model records the like. Refresh polls that flag on enabling and on every update, so no event is
 * needed.
 */
#include "progression/store/FBLikeButton.h"

#include <string>

#include "engine/GameObject.h"
#include "platform/ZbSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void FBLikeButton::Start() {
  if (const WalletManager* wallet = ZbPlayerSettings::instance().walletManager())
    UITools::ChangeText(ballText, "+" + std::to_string(wallet->CoinsForLike()));
}

void FBLikeButton::Refresh() {
  const bool liked = ZbPlayerSettings::instance().Model().playerLikedFacebookPage;
  if (bckSprite) bckSprite->SetColor(liked ? disabledColor : activeColor);
  // If something activates the button again, OnEnable runs Refresh and hides it once more.
  if (liked) gameObject()->SetActive(false);
}

void FBLikeButton::OnClick() {
  ZbSupportMenu::instance().showFacebookLike();
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}
