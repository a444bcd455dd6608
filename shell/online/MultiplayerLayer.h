#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "multiplayer/lobby/FriendsMatchmaker.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class UIInput;
}  // namespace ui

// The friends lobby's screen ("PLAY WITH FRIENDS"): create a match and read out its number (the
// player's back-end id), or type a friend's number and join. Once both are in the room and the
// intros are exchanged the online match loads at once, in the training room without room rules.
class MultiplayerLayer : public UILayer {
 public:
  enum class GameType { Server = 0, Client = 1, FindMatch = 2 };

  engine::Ref<ui::Label> text;
  engine::Ref<engine::GameObject> createOrJoinGameScreen, joinGameScreen, createGameScreen;
  engine::Ref<ui::Label> gameName;
  // The typed match number; its label shows "Enter Match Number" while empty.
  engine::Ref<ui::UIInput> joinGameName;
  std::string arenaName;
  GameType gameType = GameType::FindMatch;
  bool isCutsceneFinished = false;
  engine::Ref<FriendsMatchmaker> matchmaker;

  static engine::Ref<MultiplayerLayer> Build(const engine::Ref<engine::GameObject>& root);

  void OnCreateRoom();
  void OnJoinRoomSelect();
  void OnJoinRoomSubmit();
  void OnBack();
  void OnBackPressed() override;
  const std::string& pid() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowOnly(const engine::Ref<engine::GameObject>& screen);
  void ResetEntry();
  void RequestPid(std::function<void(const std::string&)> then);
  bool loading_ = false;
};
