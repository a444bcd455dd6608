#pragma once

// Scenes only a developer opens (--scene=NAME); no menu leads to them.
// - "OpponentLookEditor": the opponents' look editor, a button per look of "AILooksDB" beside three
//   preview characters, drawn as the match's computer player, as the menu character and as the
//   computer player under the arena's ambient light.
// - "SkillCard": the skill card with its play-style buttons, "Add" and "Reset", on the saved
//   player's stats.
// - "GyroPairDemo" (multiplayer's GyroPairScene): the stand-alone gyro pair over loopback.
class DevelopmentScenes {
 public:
  static constexpr const char* kLookEditorScene = "OpponentLookEditor";
  static constexpr const char* kSkillCardScene = "SkillCard";

  static void Register();
  static void BuildLookEditor();
  static void BuildSkillCard();
};
