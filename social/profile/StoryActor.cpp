/*
 * Plays one line of a conversation on a speech panel, or hands it to the settings screen when the
 * player must enter a name. OnActorSpeaking stores the line, empties the panel and starts a
 * routine that types the text; SpeechDone then shows the continue mark, and OnClick either cuts
 * the typing short or calls the line's Continue. The flags actorShown and speechDone decide what a
 * tap does, so a new line sets both before its routine starts.
 */
#include "social/profile/StoryActor.h"

#include <algorithm>
#include <utility>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/Conversations.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"

namespace {

// Waits until the scaled clock reaches `at`, so the delays of a line add up without the frames'
// rounding.
engine::WaitForSeconds Until(float at) { return engine::WaitForSeconds{std::max(0.0f, at - engine::Time::time())}; }

bool IsStop(char c) { return c == '.' || c == '!' || c == '?'; }

}  // namespace

void StoryActorBase::Init() {
  if (initialized) return;
  initialized = true;
  gameObject()->SetActive(false);
}

void StoryActorBase::OnActorSpeaking(const StorySpeech&, bool) {}

void StoryActor::Hide() {
  StopAllCoroutines();
  gameObject()->SetActive(false);
  speech.reset();
}

void StoryActor::OnActorSpeaking(const StorySpeech& line, bool changeActor) {
  // Init hides the object on its first call, so it has to come before SetActive(true); a first
  // call after that would hide the line.
  Init();
  speechDone = false;
  actorShown = !changeActor;
  speech = line;
  gameObject()->SetActive(true);
  UITools::SetActive(continueWidget, false);
  // Ends the typing of an earlier line, which would otherwise go on writing its own text into the
  // same label.
  StopAllCoroutines();
  ShowText("");

  const ZbActorSetup* setup = line.actorObject ? line.actorObject->GetComponent<ZbActorSetup>().get() : nullptr;
  std::string shownName = line.actorObject ? line.actorObject->name() : line.speech.actor.name;
  if (setup != nullptr && setup->hideName) shownName.clear();
  UITools::ChangeText(name, ui::ColorMarkup::Escape(shownName));
  if (actorSprite) {
    const bool portrait = setup != nullptr && !setup->spriteName.empty();
    if (portrait) UITools::ChangeSprite(actorSprite, setup->spriteName);
    UITools::SetActive(actorSprite->gameObject(), portrait);
  }
  if (textBackground) {
    UITools::ChangeSprite(textBackground, "dialog-bck-down");
    UITools::SetColor(textBackground, engine::Color(1, 1, 1, 1));
  }
  if (text) UITools::SetColor(text, engine::Color(0, 0, 0, 1));

  if (changeActor) {
    StartCoroutine(ShowActor(line.speech.statement.text));
  } else {
    StartCoroutine(ProcessStatement(line.speech.statement.text));
  }
}

engine::Routine StoryActor::ShowActor(std::string line) {
  transform()->SetLocalScale({1, 0, 1});
  gameObject()->SetActive(true);
  ui::TweenScale::Begin(gameObject(), kAppearTime, engine::Vector3::one());
  co_await engine::WaitForSeconds{kAppearTime};
  co_await ProcessStatement(std::move(line));
}

engine::Routine StoryActor::ProcessStatement(std::string line) {
  actorShown = true;
  // `at` is the due time of the next step, moved on by fixed amounts. "Hi, you." takes 0.25 + 8 *
  // 0.05 + 0.1 for the comma + 0.5 for the full stop + 0.25 = 1.5 s.
  float at = engine::Time::time() + kEdgeDelay;
  std::string shown;
  co_await Until(at);
  for (size_t i = 0; i < line.size();) {
    // One character: a UTF-8 lead byte with its continuation bytes.
    size_t end = i + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    // A multi-byte character's lead byte is above 0x7F, so it can't equal one of the ASCII marks
    // and gets the plain letter delay.
    const char c = line[i];
    shown.append(line, i, end - i);
    i = end;
    ShowText(shown);
    at += kLetterDelay;
    if (IsStop(c)) {
      at += kStopDelay;
    } else if (c == ',') {
      at += kCommaDelay;
    }
    co_await Until(at);
  }
  at += kEdgeDelay;
  co_await Until(at);
  SpeechDone();
}

void StoryActor::SpeechDone() {
  speechDone = true;
  if (!continueWidget) return;
  continueWidget->SetActive(true);
  if (auto fade = ui::TweenAlpha::Begin(continueWidget, 0.1f, 1.0f)) {
    fade->from = 0.0f;
    fade->Sample(0.0f, false);
  }
}

void StoryActor::OnClick() {
  if (!actorShown || !speech) return;
  if (speechDone) {
    // Taken out and cleared before the call: Continue can deliver the next line to this same panel
    // at once, and a reset afterwards would wipe that line.
    const StorySpeech line = std::move(*speech);
    speech.reset();
    if (line.speech.Continue) line.speech.Continue();
    return;
  }
  StopAllCoroutines();
  ShowText(speech->speech.statement.text);
  SpeechDone();
}

void StoryActor::ShowText(const std::string& shown) { UITools::ChangeText(text, ui::ColorMarkup::Escape(shown)); }

void NameCountryActor::OnActorSpeaking(const StorySpeech& line, bool) {
  Init();
  if (!settings) return;
  settings->SetTitle(line.speech.statement.text);
  // Copies are captured, so the callback doesn't depend on this actor. The name goes on the board
  // before next(), because the following line may quote it.
  settings->SetOnDone([board = blackboard, next = line.speech.Continue, screen = settings] {
    // The story's use of the screen ends here; a later Done is the screen's own again.
    if (screen) screen->ClearOnDone();
    if (board) board->SetValue("PlayerName", ZbPlayerSettings::instance().GetName());
    if (next) next();
  });
  // Modal, so the story screen stays shown beneath and its tree keeps its place.
  if (auto nav = NavigationManager::instance()) nav->PushModal(settings->gameObject());
}
