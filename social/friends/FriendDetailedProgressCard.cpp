#include "social/friends/FriendDetailedProgressCard.h"

#include "engine/GameObject.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "social/friends/FriendProfileButton.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using engine::Vector3;

void FriendDetailedProgressCard::Init(const engine::Ref<FriendProfileButton>& button) {
  if (friendProfileButton && friendProfileButton != button) friendProfileButton->SetTextureUpdateListener(nullptr);
  friendProfileButton = button;
  if (button) {
    const engine::Ref<FriendDetailedProgressCard> self(this);
    button->SetTextureUpdateListener([self](const ui::UITexture::Picture& picture) {
      if (self) self->SetTexture(picture);
    });
    const std::string fullName = button->friendProfile ? button->friendProfile->playerName : std::string();
    UITools::ChangeText(name, ui::ColorMarkup::Escape(fullName));
    SetTexture(button->myTexture);
  }
  gameObject()->SetActive(true);
}

void FriendDetailedProgressCard::SetTexture(const ui::UITexture::Picture& picture) {
  if (texture) texture->SetMainTexture(picture);
}

engine::Ref<FriendDetailedProgressCard> FriendDetailedProgressCard::Build(const engine::Ref<engine::GameObject>& parent,
                                                                          const std::string& name) {
  const auto go = UITools::Child(parent, name);
  go->SetActive(false);
  auto card = go->AddComponent<FriendDetailedProgressCard>();
  const auto frame = go->AddComponent<ui::Sprite>();
  frame->SetDimensions(220, 260);
  frame->SetSpriteName("avatar-frame");
  card->texture = UITools::Child(go, "Picture", Vector3(0, 30, 0))->AddComponent<ui::UITexture>();
  card->texture->SetDimensions(180, 180);
  card->name = screen_parts::AddLabel(go, "Name", "", Vector3(0, -100, 0), 3);
  return card;
}
