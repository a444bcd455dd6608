/*
 * Places a speech bubble beside a scene point and runs its timed texts. Read, Show and ShowOnSmall
 * share one path: initialise, store the point, activate the object, fill a label and place the
 * bubble; Read and Show also replace the running coroutines with one that hides the bubble at its
 * end. The position goes from world to screen through camWorld and on to the overlay through
 * camUI, and Update repeats this to follow a moving point. The waits use unscaled time, so they go
 * on when the game's time scale is zero.
 */
#include "presentation/tutorial/MessageBubble.h"

#include <algorithm>
#include <utility>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

void MessageBubble::Awake() {
  isAwake = true;
  // Cameras that are already assigned are kept; the defaults only fill empty fields.
  if (!camWorld) camWorld = engine::Camera::main();
  if (!camUI) camUI = ui::UICamera::currentCamera();
  if (mWidget) {
    const auto corners = mWidget->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    const engine::Vector3 position = transform()->position();
    width = corners[2].x - corners[1].x;
    // Offsets from two opposite corners to the bubble's position, a tenth longer to leave a
    // margin. For a body of 200 by 100 centred on that position, trDisplace is (-110, -55) and
    // blDisplace is (110, 55).
    trDisplace = (position - corners[2]) * 1.1f;
    blDisplace = (position - corners[0]) * 1.1f;
  }
  Init();
}

void MessageBubble::Init() {
  // The showing methods call Init before they activate the object. If that activation runs Awake,
  // its own Init call stops here and does not hide the bubble again.
  if (initialized) return;
  initialized = true;
  if (label3) label3->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void MessageBubble::Hide() { gameObject()->SetActive(false); }

void MessageBubble::HideSmall() {
  if (label3) label3->gameObject()->SetActive(false);
}

// An empty transform also ends earlier tracking, so pos then stands as a fixed world point.
void MessageBubble::Track(engine::Ref<engine::Transform> trackedTransform, engine::Vector3 pos) {
  tracked = std::move(trackedTransform);
  if (tracked) {
    worldDisplace = pos;
  } else {
    worldPos = pos;
  }
}

engine::Vector3 MessageBubble::ToScreen(engine::Vector3 world) const {
  // Without a world camera the point passes through unchanged and is then taken as a screen point.
  return camWorld ? camWorld->WorldToScreenPoint(world) : world;
}

engine::Vector3 MessageBubble::ToOverlay(engine::Vector3 screen) const {
  return ui::UICamera::ScreenToWorld(camUI, screen);
}

void MessageBubble::UpdateWorldPos() {
  if (tracked) worldPos = tracked->position() + worldDisplace;
  const engine::Vector3 s = ToScreen(worldPos);
  const engine::Vector3 top = ToOverlay(
      engine::Vector3(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 0));
  // Continuing the 200 wide body: a point in the right half gives -110 - 20 = -130, so the
  // bubble's centre lies 130 to the left and its near edge 30 from the point. The left half
  // mirrors this with +130.
  float xOffset = 0;
  if (s.x > static_cast<float>(engine::Screen::width()) / 2) {
    xOffset = trDisplace.x - 0.1f * width;  // opens to the left
    if (bubbleSprite) UITools::ChangeSprite(bubbleSprite, bubbleSpriteNameRight);
  } else {
    xOffset = blDisplace.x + 0.1f * width;
    if (bubbleSprite) UITools::ChangeSprite(bubbleSprite, bubbleSpriteNameLeft);
  }
  const engine::Vector3 p = ToOverlay(engine::Vector3(s.x, s.y, 0));
  // For a centred body 100 high, the centre goes 55 above the point. If it would come nearer than
  // 55 to the screen's top, it is held there, which leaves a gap of 5 above the body.
  float y = p.y + blDisplace.y;
  if (y - trDisplace.y > top.y) y = top.y + trDisplace.y;
  const engine::Vector3 world(p.x + xOffset, y, p.z + blDisplace.z);
  const engine::Ref<engine::Transform> parent = transform()->parent();
  engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  // The bubble's own local z is kept, so following a point never shifts it in depth.
  local.z = transform()->localPosition().z;
  transform()->SetLocalPosition(local);
}

engine::RoutineHandle MessageBubble::Read(const std::string& text, engine::Ref<engine::Transform> trackedTransform,
                                          engine::Vector3 pos, Callback callback, float hideIn) {
  Init();
  Track(std::move(trackedTransform), pos);
  gameObject()->SetActive(true);
  if (label2) label2->SetText("");
  if (label) label->gameObject()->SetActive(false);
  if (label2) label2->gameObject()->SetActive(true);
  // An earlier text's routine would otherwise run on and hide the new one. The callback of a
  // stopped routine is not called if it was still waiting.
  StopAllCoroutines();
  // Placed now and not at the next Update, so the bubble does not first show at its previous spot.
  UpdateWorldPos();
  return StartCoroutine(ReadRoutine(text, std::move(callback), hideIn));
}

// Text and callback are taken by value because the routine runs on after Read has returned.
engine::Routine MessageBubble::ReadRoutine(std::string text, Callback callback, float hideIn) {
  constexpr float kPopIn = 0.2f;
  if (label2) {
    label2->SetText(std::move(text));
    label2->SetAlpha(0.5f);
  }
  if (label2Container) label2Container->SetLocalScale(engine::Vector3(scaleStart, scaleStart, 1));
  float elapsed = 0;
  while (elapsed < kPopIn) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
    // The clamp catches a last frame that overshoots. Halfway, at 0.1 s, the default scales give
    // 1.25 and the alpha is 0.75.
    const float t = std::clamp(elapsed / kPopIn, 0.0f, 1.0f);
    const float scale = scaleStart + (scaleEnd - scaleStart) * t;
    if (label2Container) label2Container->SetLocalScale(engine::Vector3(scale, scale, 1));
    if (label2) label2->SetAlpha(0.5f + 0.5f * t);
  }
  if (label2) label2->SetAlpha(1);
  if (label2Container) label2Container->SetLocalScale(engine::Vector3(scaleEnd, scaleEnd, 1));
  co_await engine::WaitForSecondsRealtime{hideIn};
  // Hidden before the callback, so a callback that opens the next text does not have it hidden
  // again by this routine.
  Hide();
  if (callback) {
    engine::Log::Info("Callback");
    callback();
  }
}

engine::RoutineHandle MessageBubble::Show(const std::string& title, const std::string& text, engine::Color textColour,
                                          engine::Ref<engine::Transform> trackedTransform, engine::Vector3 pos,
                                          Callback callback, float hideIn) {
  if (label) label->SetColor(textColour);
  Init();
  Track(std::move(trackedTransform), pos);
  gameObject()->SetActive(true);
  UITools::ChangeText(titleLabel, title);
  if (label) {
    label->SetText("");
    label->gameObject()->SetActive(true);
  }
  if (label2) label2->gameObject()->SetActive(false);
  StopAllCoroutines();
  UpdateWorldPos();
  return StartCoroutine(ShowRoutine(text, std::move(callback), hideIn));
}

engine::Routine MessageBubble::ShowRoutine(std::string text, Callback callback, float hideIn) {
  constexpr float kPopIn = 0.25f;
  if (label) {
    label->SetText(std::move(text));
    // The text starts at double height and the tween brings it to normal size in the same 0.25 s
    // that the routine waits.
    label->transform()->SetLocalScale(engine::Vector3(1, 2, 1));
    ui::TweenScale::Begin(label->gameObject(), kPopIn, engine::Vector3::one());
  }
  co_await engine::WaitForSecondsRealtime{kPopIn};
  // Called while the text is still up, unlike in ReadRoutine, where the bubble is already hidden.
  if (callback) callback();
  co_await engine::WaitForSecondsRealtime{hideIn};
  Hide();
}

// Starts no timer of its own, so the small text stays until something hides it. It does not stop a
// running Read or Show either, and that routine still hides the whole bubble at its end.
void MessageBubble::ShowOnSmall(const std::string& text, engine::Ref<engine::Transform> trackedTransform,
                                engine::Vector3 pos) {
  Init();
  Track(std::move(trackedTransform), pos);
  gameObject()->SetActive(true);
  if (label3) {
    label3->gameObject()->SetActive(true);
    label3->SetText(text);
    label3->transform()->SetLocalScale(engine::Vector3(1, 1.5f, 1));
    ui::TweenScale::Begin(label3->gameObject(), 0.2f, engine::Vector3::one());
  }
  UpdateWorldPos();
}

engine::RoutineHandle MessageBubble::RealTimeWaitForSeconds(float seconds) {
  // An inactive bubble gets an empty handle and no coroutine is started.
  if (!gameObject()->activeInHierarchy()) return {};
  return StartCoroutine(Wait(seconds));
}

// Ends on the first frame at or past the given time; zero or less ends without waiting for a
// frame.
engine::Routine MessageBubble::Wait(float seconds) {
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
}

engine::Routine MessageBubble::ProcessStatement(std::string statement, Callback callback, float hideIn) {
  std::string shown;
  if (label2) label2->SetText("");
  for (char c : statement) {
    shown.push_back(c);
    if (label2) label2->SetText(shown);
    // The mark just added decides the pause after it. With 0.05 s between letters and 0.4 s for
    // end marks, "Hi." takes 0.05 + 0.05 + 0.4 = 0.5 s. A pause of zero skips the wait, so with
    // all pauses at zero the whole text appears at once.
    float pause = durationBetweenLetters;
    if (c == '!' || c == '.' || c == '?') pause = durationInterpunction;
    if (c == ',') pause = durationComma;
    if (pause > 0) co_await engine::WaitForSecondsRealtime{pause};
  }
  // The full text stays up for both times together, counted from the end of the last letter's
  // pause.
  co_await engine::WaitForSecondsRealtime{hideIn + endDuration};
  Hide();
  if (callback) {
    engine::Log::Info("Callback");
    callback();
  }
}
