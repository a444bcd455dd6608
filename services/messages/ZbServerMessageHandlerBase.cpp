/*
 * Provides the default attachment handler and the argument checks that subclasses can build their
 * Refusal on. Each check returns an empty string for acceptance or a reason that can be put in a
 * log line.
 */
#include "services/messages/ZbServerMessageHandlerBase.h"

#include <cmath>

#include "engine/Log.h"

void ZbServerMessageHandlerBase::Execute(const Attachment&) { engine::Log::Info("Default message"); }

std::string ZbServerMessageHandlerBase::Refusal(const Attachment&) const { return ""; }

std::string ZbServerMessageHandlerBase::RefuseShort(const Attachment& attachment, size_t count) {
  if (attachment.args.size() >= count) return "";
  return "it carries " + std::to_string(attachment.args.size()) + " arguments, the handler reads " +
         std::to_string(count);
}

std::string ZbServerMessageHandlerBase::RefuseNegativeInts(const Attachment& attachment, size_t count) {
  // The count is checked first because the loop indexes args without a bounds check; arguments
  // past `count` are not looked at.
  if (std::string refusal = RefuseShort(attachment, count); !refusal.empty()) return refusal;
  for (size_t i = 0; i < count; ++i) {
    if (attachment.args[i].intArg < 0) {
      return "argument " + std::to_string(i) + " is negative (" + std::to_string(attachment.args[i].intArg) + ")";
    }
  }
  return "";
}

std::string ZbServerMessageHandlerBase::RefuseNegativeFloats(const Attachment& attachment, size_t count) {
  if (std::string refusal = RefuseShort(attachment, count); !refusal.empty()) return refusal;
  for (size_t i = 0; i < count; ++i) {
    const float value = attachment.args[i].floatArg;
    // NaN compares false with 0, so `value < 0.0f` alone would let it through; isfinite catches it
    // and the infinities.
    if (!std::isfinite(value) || value < 0.0f) return "argument " + std::to_string(i) + " is not a positive number";
  }
  return "";
}
