#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/messages/ZbMessageHandlerConfig.h"
#include "services/messages/ZbServerMessageHandlerBase.h"

// The player's server messages: fetching them, marking them read and running their attachments
// through the handler table of ZbMessageHandlerConfig (a key it lacks goes to the default
// handler). A message is run once per run of the game: its requestId is remembered, so a message
// that a cached reply lists again after it was accepted credits nothing twice. The back end marks
// accepted messages read, so a later run does not list them.
class ZbServerMessages : public BehaviourSingletonInit<ZbServerMessages> {
 public:
  using Attachment = ServerMessages::ZbServerMessage::Attachment;
  using Message = ServerMessages::ZbServerMessage;

  static constexpr const char* kTypeName = "ZbServerMessages";

  void Init() override;

  // The messages request ("messages/getMessages", after the player id; a success is kept in the
  // memory cache for 10 minutes). The completion reads the status and the ServerMessages reply.
  engine::RoutineHandle GetMessages(ZbServerRequestsBackend::OnComplete onComplete);
  // Marks the messages read on the back end (one requestId, or several joined by ", "); the
  // completion gets the finished mark request once.
  engine::RoutineHandle MarkMessageAsRead(const std::string& messageId, ZbServerRequestsBackend::OnComplete onComplete);

  // Runs the key's handler (or the default one) on the attachment, then raises onMessageExecuted.
  // An attachment the handler cannot read is refused with a log line; the event is still raised.
  void ExecuteMessageAttachment(const std::string& key, const Attachment& attachment);
  // Runs every attachment of the message in list order, with its functionKey as the key; false
  // (and nothing run) when a message of this requestId already ran.
  bool ExecuteMessage(const Message& message);
  // Whether a message of this requestId already ran.
  bool WasExecuted(const std::string& requestId) const { return executed_.contains(requestId); }

  engine::Sink<> onMessageExecuted() { return onMessageExecuted_.sink(); }

  ZbMessageHandlerConfig::Handlers messageHandlers;
  std::shared_ptr<ZbServerMessageHandlerBase> defaultHandler = std::make_shared<ZbServerMessageHandlerBase>();

 private:
  engine::Signal<> onMessageExecuted_;
  std::set<std::string> executed_;
};
