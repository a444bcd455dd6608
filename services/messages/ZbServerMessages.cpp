/*
 * Passes message requests on to the back end and runs the attachments of received messages. Init
 * copies the handlers out of the table, so ExecuteMessageAttachment looks keys up in that copy.
 * ExecuteMessage first records the message's id, then feeds its attachments through that lookup
 * one by one.
 */
#include "services/messages/ZbServerMessages.h"

#include "engine/Log.h"
#include "services/backend/SocialRequests.h"

namespace {

// "1, 2" as "1,2": the ids without the blanks around them.
std::string JoinedIds(const std::string& ids) {
  std::string joined;
  size_t from = 0;
  // `<=` gives the piece after a final comma its own pass: for "1, 2," the last pass starts at 5,
  // the text's size, finds an empty piece and adds nothing, leaving "1,2".
  while (from <= ids.size()) {
    size_t comma = ids.find(',', from);
    if (comma == std::string::npos) comma = ids.size();
    std::string id = ids.substr(from, comma - from);
    const size_t first = id.find_first_not_of(" \t");
    const size_t last = id.find_last_not_of(" \t");
    id = first == std::string::npos ? "" : id.substr(first, last - first + 1);
    if (!id.empty()) joined += (joined.empty() ? "" : ",") + id;
    from = comma + 1;
  }
  return joined;
}

}  // namespace

void ZbServerMessages::Init() { messageHandlers = ZbMessageHandlerConfig::instance()->GetHandlers(); }

engine::RoutineHandle ZbServerMessages::GetMessages(ZbServerRequestsBackend::OnComplete onComplete) {
  return ZbServerRequestsBackend::instance()->GetMessagesForPlayer(
      std::make_shared<ZbServerRequestsBackend::ZbServerPlayerMessages>(), std::move(onComplete));
}

engine::RoutineHandle ZbServerMessages::MarkMessageAsRead(const std::string& messageId,
                                                          ZbServerRequestsBackend::OnComplete onComplete) {
  return ZbServerRequestsBackend::instance()->MarkMessagesAsRead(
      std::make_shared<ZbServerRequestsBackend::ZbServerMarkMessagesAsRead>(JoinedIds(messageId)),
      std::move(onComplete));
}

void ZbServerMessages::ExecuteMessageAttachment(const std::string& key, const Attachment& attachment) {
  engine::Log::Info(key);
  const auto found = messageHandlers.find(key);
  // A key whose entry holds a null pointer also falls back to the default handler, so
  // defaultHandler must not be null.
  ZbServerMessageHandlerBase* handler =
      found != messageHandlers.end() && found->second ? found->second.get() : defaultHandler.get();
  if (const std::string refusal = handler->Refusal(attachment); !refusal.empty()) {
    engine::Log::Warning("Message attachment \"" + key + "\" refused: " + refusal);
  } else {
    handler->Execute(attachment);
  }
  if (!onMessageExecuted_.empty()) onMessageExecuted_.Raise();
}

bool ZbServerMessages::ExecuteMessage(const Message& message) {
  if (message.requestId) {
    // The id is recorded before any handler runs, so a handler that passes the same message in
    // again cannot repeat it, and a refused attachment is not retried. Messages without a
    // requestId skip this check and run every time.
    if (!executed_.insert(*message.requestId).second) {
      engine::Log::Warning("Message " + *message.requestId + " already ran; not run again");
      return false;
    }
  }
  for (const Attachment& attachment : message.attachments) {
    ExecuteMessageAttachment(attachment.functionKey.value_or(""), attachment);
  }
  return true;
}
