#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "screens/navigation/UILayer.h"
#include "social/profile/SkillDisplayButton.h"

// The profile screen: the dressed menu character beside one button per displayed skill of the
// saved player, rebuilt at every showing on the buttons made before.
class ProfileLayer : public UILayer {
 public:
  // The seam of what the screen needs of the menu around it: the currency header and the
  // character at half width in its profile view (rotation off), hidden again when the screen is
  // left. Filled by the shell; an unset part does nothing.
  struct Menu {
    std::function<void()> show;
    std::function<void()> hide;
    // Loads the multiplayer menu scene (the "Menu" button).
    std::function<void()> goToMenu;
  };

  // Where the buttons are made; none: the buttons in skillButtons are kept as they are. Its
  // parent carries the scroll view the list scrolls in.
  engine::Ref<engine::GameObject> table;
  engine::Vector3 firstButtonPosition{0, 0, 0};
  engine::Vector3 localOffsetButtons{0, -160, 0};
  // The screen's own competition-prizes check, switched on when the screen is first shown (its
  // Awake); may be unset.
  engine::Ref<engine::GameObject> winningsCaller;
  std::vector<engine::Ref<SkillDisplayButton>> skillButtons;  // one per skill
  engine::Ref<SkillDisplayButton> specialSkillsButton;
  const std::vector<engine::Ref<SkillDisplayButton>>& profileSkillButtons() const { return skillButtons; }

  static engine::Ref<ProfileLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  // Places and fills a button per displayed skill, making the missing ones, then scrolls to the
  // top.
  void Init();
  // Stops the layer's routines and aligns the first button to the top of the scroll view, at once
  // and on the three frames after.
  void ScrollToTop();
  void GoToMenu();

  // The column of the skills the buttons leave out and of the attributes, each a press from its
  // training.
  static void BuildStats(const engine::Ref<engine::GameObject>& screen);

  // The seam of the racket demonstration scene: what SeeDetectedServers opens (filled by the
  // shell); empty does nothing.
  struct ServerDetectionOpener : SeamCall<void()> {
    using SeamCall::SeamCall;
  };
  void SeeDetectedServers();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
