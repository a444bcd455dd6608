#pragma once

#include <functional>
#include <string>

#include "core/Seam.h"
#include "engine/Signal.h"

// The platform's text input dialog. The platform bridge answers through NotifyOfTextInput.
class ZbKeyboardInput {
 public:
  // The seam that shows the platform's dialog with a title and an initial text: filled by the
  // platform layer, empty in this build.
  struct TextInputShower : SeamCall<void(const std::string& header, const std::string& text)> {
    using SeamCall::SeamCall;
  };
  // Typed text and whether the dialog closed with it.
  static engine::Sink<const std::string&, bool> onInput() { return onInput_.sink(); }

  // Asks the platform to show its dialog; nothing without a handler.
  static void ShowInput(const std::string& header, const std::string& text) {
    if (const TextInputShower* show = Seam<TextInputShower>::Find()) (*show)(header, text);
  }
  // Raised by the bridge when the dialog closes; nothing when nobody listens.
  static void NotifyOfTextInput(const std::string& text, bool success) { onInput_.Raise(text, success); }

 private:
  static inline engine::Signal<const std::string&, bool> onInput_;
};
