/*
 * Shows a message as one timed coroutine that ends by switching its own object off, so
 * TweenMessage switches it on again before starting the next.
 */
#include "screens/dialogs/MessageDisplay.h"

#include "engine/GameObject.h"
#include "screens/UITools.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"

void MessageDisplay::TweenMessage(const std::string& message) {
  // A routine still waiting from the previous message would fade out and hide the new one early.
  StopAllCoroutines();
  gameObject()->SetActive(true);
  UITools::ChangeText(label, ui::ColorMarkup::Escape(message));
  StartCoroutine(Display());
}

engine::Routine MessageDisplay::Display() {
  if (label) label->SetAlpha(0.0f);
  if (bck) bck->SetAlpha(0.0f);
  if (label) ui::TweenAlpha::Begin(label->gameObject(), 0.2f, 1.0f);
  if (bck) ui::TweenAlpha::Begin(bck->gameObject(), 0.2f, bckAlpha);
  // Counted from the start of the 0.2 s fade-in, which leaves 2.0 s at full alpha.
  co_await engine::WaitForSeconds{2.2f};
  if (label) ui::TweenAlpha::Begin(label->gameObject(), 0.2f, 0.0f);
  if (bck) ui::TweenAlpha::Begin(bck->gameObject(), 0.2f, 0.0f);
  co_await engine::WaitForSeconds{0.2f};
  gameObject()->SetActive(false);
}
