/*
 * Turns the given transform a little on each update, in proportion to the frame's time.
 */
#include "screens/Spinner.h"

#include "engine/Time.h"

void Spinner::Update() {
  if (!spinnerTransform) return;
  spinnerTransform->Rotate(engine::Vector3::forward(), speed * engine::Time::deltaTime());
}
