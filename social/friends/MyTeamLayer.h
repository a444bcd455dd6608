#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Sprite;
class Table;
class ScrollView;
class Widget;
}  // namespace ui
namespace engine {
class GameObject;
}
class TeamMateTag;

// "My Team": the player and the friends who play, ranked by the career stars each has collected,
// each with the level those stars reach. Before the first social login it shows the login button
// and a message instead.
class MyTeamLayer : public UILayer {
 public:
  static constexpr const char* kTypeName = "MyTeamLayer";
  enum class ShownState { NeedToLogin = 0, ShowingFriends = 1 };
  struct PlayerProgress {
    std::string pictureUrl;
    std::string playerName;
    int starsCollected = 0;
  };

  engine::Ref<ui::Table> table;
  engine::Ref<engine::GameObject> loginToFacebookButton;
  engine::Ref<ui::Label> loginMessage;
  engine::Ref<ui::ScrollView> scroll;
  engine::Ref<ui::Label> title;
  engine::Ref<ui::Sprite> flag;
  engine::Ref<ui::Label> headerLabel;
  engine::Ref<ui::Widget> topWidget;
  // Entries made so far; reused, never destroyed.
  std::vector<engine::Ref<TeamMateTag>> teamMateTags;
  ShownState state = ShownState::NeedToLogin;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetLoginActive(bool active);
  void ShowLoginToFacebook();
  void ShowMyTeam();
  // Builds the list from the friend profiles.
  void OnProfilesAvailable();

  // The screen under the root, hidden, with its login button (the social network's).
  static engine::Ref<MyTeamLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

 private:
  void OnMessage(const std::string& message);
  engine::ScopedConnection profiles_;
  engine::ScopedConnection messages_;
};
