/*
 * Fills one chat line's label and star, and on a click passes the label's current text to send.
 */
#include "multiplayer/match/MessageButton.h"

#include "ui/Label.h"
#include "ui/Sprite.h"

void MessageButton::Init(const std::string& msg, bool favourite) {
  if (message) message->SetText(msg);
  if (fav) {
    engine::Color c = fav->color();
    c.a = favourite ? 1.0f : 0.5f;
    fav->SetColor(c);
  }
}

void MessageButton::OnClick() {
  if (send && message) send(message->text());
}
