#pragma once

#include <cstddef>
#include <string>

#include "services/models/MessageRecords.h"

// One attachment handler of the server messages: the base only logs "Default message". A handler
// says what it cannot read (Refusal): the messages component then never runs it on that attachment.
class ZbServerMessageHandlerBase {
 public:
  using Attachment = ServerMessages::ZbServerMessage::Attachment;

  virtual ~ZbServerMessageHandlerBase() = default;

  virtual void Execute(const Attachment& attachment);
  // Why the handler cannot read the attachment, or "" when it can. The base reads nothing.
  virtual std::string Refusal(const Attachment& attachment) const;

 protected:
  // "" when the attachment carries at least `count` arguments.
  static std::string RefuseShort(const Attachment& attachment, size_t count);
  // "" when the first `count` arguments are there and their whole numbers are not negative.
  static std::string RefuseNegativeInts(const Attachment& attachment, size_t count);
  // "" when the first `count` arguments are there and their fractions are finite and not negative.
  static std::string RefuseNegativeFloats(const Attachment& attachment, size_t count);
};
