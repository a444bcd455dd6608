/*
 * Fills one statistics row from a stat or from three strings, then plays its entrance. Both Init
 * overloads activate the row, which AnimateIn relies on, as it does nothing while the row is
 * inactive in the hierarchy.
 */
#include "presentation/screens/StatsButton.h"

#include "engine/GameObject.h"
#include "screens/UIAnimTools.h"
#include "screens/UITools.h"
#include "ui/Label.h"

void StatsButton::Init(const GameStats::GameStatBase& stat) {
  // Keeps a pointer, not a copy, so the stat must outlive any use of myStat.
  myStat = &stat;
  if (stat.IsSingleValueResult()) {
    UITools::SetActive(player1, false);
    UITools::SetActive(player2, false);
    UITools::ChangeText(description, stat.GetDescription() + ": " + stat.ValuePlayer1());
  } else {
    UITools::ChangeText(description, stat.GetDescription());
    UITools::ChangeText(player1, stat.ValuePlayer1());
    UITools::ChangeText(player2, stat.ValuePlayer2());
    // Rows are reused, so labels hidden by an earlier single-value stat are turned on again.
    UITools::SetActive(description, true);
    UITools::SetActive(player1, true);
    UITools::SetActive(player2, true);
  }
  gameObject()->SetActive(true);
}

void StatsButton::Init(const std::string& s1, const std::string& s2, const std::string& s3) {
  myStat = nullptr;
  UITools::ChangeText(player1, s1);
  UITools::ChangeText(description, s2);
  UITools::ChangeText(player2, s3);
  UITools::SetActive(description, true);
  UITools::SetActive(player1, true);
  UITools::SetActive(player2, true);
  gameObject()->SetActive(true);
}

engine::Ref<ui::Widget> StatsButton::widget() const { return gameObject()->GetComponent<ui::Widget>(); }

void StatsButton::AnimateIn(float delay) {
  if (!gameObject()->activeInHierarchy()) return;
  // Drops an entrance still running, so that two do not write the same alpha and scale.
  StopAllCoroutines();
  StartCoroutine(DoAnimateIn(delay));
}

engine::Routine StatsButton::DoAnimateIn(float delay) {
  const engine::Ref<ui::Widget> w = widget();
  if (!w) co_return;
  w->SetAlpha(0);
  co_await engine::WaitForSeconds{delay};
  // Not awaited, so the fade runs alongside the 0.4 s stretch below.
  StartCoroutine(UIAnimTools::DoFadeFromTo(w, 0, 1, 0.4f));
  co_await UIAnimTools::DoScaleFromTo(w, engine::Vector3(4, 0, 1), engine::Vector3::one(), 0.4f);
}
