// Server messages and their read marks: "messages/getMessages", "messages/markAsRead",
// "getMessage", "messageforevent", "updateMessage", "insertMessage".

#include "services/backend-standin/StandInRoutes.h"
#include "services/models/CompetitionReplies.h"

using namespace standin;

namespace {

// Applied by SQL before decoding, so a row that cannot be decoded still uses up one of the 100
// places.
constexpr int64_t kMaxListed = 100;

// Gives nullopt both when the bytes cannot be read and when reading leaves no message; the callers
// then skip the row and go on with the next.
std::optional<ServerMessages::ZbServerMessage> Decode(const std::vector<uint8_t>& bytes) {
  std::optional<ServerMessages::ZbServerMessage> message;
  if (!ProtoIO::LoadFromByteStream(bytes, message)) return std::nullopt;
  return message;
}

StatusMessage Status(bool success, std::string message) {
  StatusMessage status;
  status.success = success;
  status.message = std::move(message);
  return status;
}

}  // namespace

// Listing leaves the rows unread: the same messages come back on each call until MarkMessagesRead
// or UpdateMessageRead marks them. With more than 100 unread, the lowest ids come first and later
// ones move up as those are marked.
BackendStandIn::Answer BackendStandIn::PlayerMessages(const httplib::Request& request) {
  auto unread =
      db_->Prepare("SELECT id, record FROM messages WHERE app = ? AND pid = ? AND is_read = 0 ORDER BY id LIMIT ?");
  unread.Bind(1, request.get_param_value("app")).Bind(2, request.get_param_value("pid")).Bind(3, kMaxListed);
  ServerMessages answer;
  while (unread.Step()) {
    auto message = Decode(unread.Blob(1));
    if (!message) continue;
    // The row id becomes the requestId the client sees, and it is what MarkMessagesRead parses out
    // of requestIds.
    message->requestId = std::to_string(unread.Int(0));
    answer.messages.push_back(std::move(*message));
  }
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::MarkMessagesRead(const httplib::Request& request) {
  std::vector<int64_t> ids;
  // All ids are parsed before anything is written, so one bad piece refuses the whole request with
  // no message marked.
  for (const auto& piece : SplitList(request.get_param_value("requestIds"))) {
    const auto id = ParseNumber<int64_t>(piece);
    if (!id) return Text(400, "bad requestIds");
    ids.push_back(*id);
  }
  SqliteTransaction transaction(*db_);
  int marked = 0;
  for (int64_t id : ids) {
    // The is_read = 0 condition makes the count cover newly marked rows only. For ids 5, 5 and 7,
    // with 5 unread and 7 already read, the updates change 1, 0 and 0 rows and the answer says 1.
    // The app and pid conditions keep a request to that player's own messages.
    db_->Prepare("UPDATE messages SET is_read = 1 WHERE id = ? AND app = ? AND pid = ? AND is_read = 0")
        .Bind(1, id)
        .Bind(2, request.get_param_value("app"))
        .Bind(3, request.get_param_value("pid"))
        .Run();
    marked += db_->Changes();
  }
  if (!transaction.Commit()) return Text(500, "cannot store the read marks");
  // Marking nothing still counts as success here ("0 marked as read"), unlike in
  // UpdateMessageRead.
  return Record(Status(true, std::to_string(marked) + " marked as read"));
}

MessageList BackendStandIn::MessagesOf(const std::string& app, const std::string& pid, bool eventsOnly) const {
  // The third parameter switches the event filter: with 0, "? = 0" holds for every row and all
  // messages pass; with 1 it fails, so only rows with is_event = 1 remain. Read messages are
  // listed too, with their mark.
  auto all = db_->Prepare(
      "SELECT id, record, sent_ms, is_read FROM messages WHERE app = ? AND pid = ? AND (is_event = 1 OR ? = 0) "
      "ORDER BY id LIMIT ?");
  all.Bind(1, app).Bind(2, pid).Bind(3, int64_t{eventsOnly}).Bind(4, kMaxListed);
  MessageList list;
  while (all.Step()) {
    const auto message = Decode(all.Blob(1));
    if (!message) continue;
    MessageDetails::MessagePoint point;
    point.message_id = all.Int(0);
    // A pid that is not a number is listed with player_id 0; the query itself uses the pid as
    // text.
    point.player_id = ParseNumber<int64_t>(pid).value_or(0);
    point.app = app;
    point.is_read = all.Int(3) != 0;
    point.title = message->title.value_or("");
    MessageDetails::MessageBody body;
    body.message = message->message.value_or("");
    point.message_body = body;
    point.sender_img = message->imageUrl;
    // Whole seconds as text, the milliseconds cut off: 1700000000999 becomes "1700000000".
    point.send_date = std::to_string(all.Int(2) / 1000);
    list.messages.push_back(std::move(point));
  }
  return list;
}

// The player parameter is spelled playerID here but playerId in EventMessages. Names are matched
// exactly and httplib returns an empty string for an absent one, so the other spelling would look
// up an empty pid.
BackendStandIn::Answer BackendStandIn::AppMessages(const httplib::Request& request) {
  return Record(MessagesOf(request.get_param_value("app"), request.get_param_value("playerID"), false));
}

BackendStandIn::Answer BackendStandIn::EventMessages(const httplib::Request& request) {
  return Record(MessagesOf(request.get_param_value("app"), request.get_param_value("playerId"), true));
}

BackendStandIn::Answer BackendStandIn::UpdateMessageRead(const httplib::Request& request) {
  const auto id = ParseNumber<int64_t>(request.get_param_value("message_id"));
  if (!id) return Text(400, "bad message_id");
  // Without an is_read = 0 condition, SQLite counts a matching row as changed even when it was
  // already read, so repeating the request still answers success. Only an id that is not this
  // player's gives "no such message".
  db_->Prepare("UPDATE messages SET is_read = 1 WHERE id = ? AND pid = ?")
      .Bind(1, *id)
      .Bind(2, request.get_param_value("pid"))
      .Run();
  const bool marked = db_->Changes() > 0;
  return Record(Status(marked, marked ? "marked as read" : "no such message"));
}

BackendStandIn::Answer BackendStandIn::InsertMessage(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("player_id");
  if (app.empty()) return Text(400, "app missing");
  // Also refuses an empty pid, as KnownPlayer returns false for it.
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  ServerMessages::ZbServerMessage message;
  message.title = "";
  message.message = request.get_param_value("message_body");
  message.type = "app";
  auto bytes = ProtoIO::SerializeToByteArray(message);
  // The bytes are tested first, so the insert runs only after the message was serialized. is_event
  // is fixed at 0: AppMessages lists the message, EventMessages does not.
  if (!bytes || !db_->Prepare("INSERT INTO messages(app, pid, record, sent_ms, is_event) VALUES(?, ?, ?, ?, 0)")
                     .Bind(1, app)
                     .Bind(2, pid)
                     .BindBlob(3, std::vector<uint8_t>(bytes->begin(), bytes->end()))
                     .Bind(4, NowMs())
                     .Run()) {
    return Text(500, "cannot store the message");
  }
  return Record(Status(true, "message stored"));
}

// Returns the new row's id, or 0 when the database is not open, the message cannot be serialized
// or the write fails. The pid is not checked against the known players, unlike in InsertMessage.
int64_t BackendStandIn::SendMessage(const std::string& app, const std::string& pid,
                                    const ServerMessages::ZbServerMessage& message) {
  std::lock_guard lock(mutex_);
  if (!db_) return 0;
  ServerMessages::ZbServerMessage stored = message;
  // The id is known only after the insert, so none is kept in the record; PlayerMessages fills it
  // in from the row.
  stored.requestId.reset();
  auto bytes = ProtoIO::SerializeToByteArray(stored);
  if (!bytes) return 0;
  SqliteTransaction transaction(*db_);
  // is_event is 1 only for the type "event"; another type or none gives 0, which keeps the message
  // out of EventMessages.
  if (!db_->Prepare("INSERT INTO messages(app, pid, record, sent_ms, is_event) VALUES(?, ?, ?, ?, ?)")
           .Bind(1, app)
           .Bind(2, pid)
           .BindBlob(3, std::vector<uint8_t>(bytes->begin(), bytes->end()))
           .Bind(4, NowMs())
           .Bind(5, int64_t{message.type.value_or("") == "event"})
           .Run()) {
    return 0;
  }
  // Read inside the insert's transaction and under the lock, so the highest id is the row just
  // added. This relies on new rows taking the highest id.
  auto id = db_->Prepare("SELECT max(id) FROM messages");
  const int64_t value = id.Step() ? id.Int(0) : 0;
  return transaction.Commit() ? value : 0;
}

// False also stands for an unknown id or a database that is not open, so false alone does not
// prove that the message exists.
bool BackendStandIn::MessageRead(int64_t id) const {
  std::lock_guard lock(mutex_);
  if (!db_) return false;
  auto find = db_->Prepare("SELECT is_read FROM messages WHERE id = ?");
  find.Bind(1, id);
  return find.Step() && find.Int(0) != 0;
}
