/*
 * Starts one back-end request per button click and shows its progress on the button, busy before
 * the call and ready again from the completion callback.
 */
#include "tools/FakeUpdateUser.h"

#include "screens/UITools.h"
#include "tools/PlayerPositionRequestTest.h"
#include "tools/ZbLeaderboardsPopulation.h"

namespace {
// A busy button takes no click and shows red; a ready one shows green.
void ShowBusy(const engine::Ref<ui::Button>& button, const engine::Ref<ui::Sprite>& sprite, bool busy) {
  if (button) button->SetIsEnabled(!busy);
  if (sprite) UITools::ChangeSprite(sprite, busy ? FakeUpdateUser::kBusySprite : FakeUpdateUser::kReadySprite);
}
}  // namespace

void FakeUpdateUser::UpdateLeaderboards() {
  if (!leadPopulation) return;
  // Set before the call, so that a request completing at once still leaves the button ready.
  ShowBusy(button, sprite, true);
  // The callback holds copies of the two references and not this, so it does not depend on the
  // component when the request completes.
  leadPopulation->UpdateLeaderboards([button = button, sprite = sprite] { ShowBusy(button, sprite, false); });
}

void FakeLeadPositionRequest::SendLeadPositionRequest() {
  if (!leadPopulation) return;
  ShowBusy(button, sprite, true);
  leadPopulation->GetPlayerPositionList([button = button, sprite = sprite] { ShowBusy(button, sprite, false); });
}
