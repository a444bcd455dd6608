#include "services/backend-standin/SqliteDatabase.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
    error_ = sqlite3_errmsg(db);
    statement_ = nullptr;
  }
}

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* cached, std::shared_ptr<CacheState> state)
    : db_(db), statement_(cached), state_(std::move(state)) {}

SqliteStatement::~SqliteStatement() {
  if (state_ && *state_ == CacheState::InUse) {
    // A cached statement goes back ready for its next use.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    *state_ = CacheState::Free;
  } else {
    // Its own, or a cached one whose database closed while it was in use.
    sqlite3_finalize(statement_);
  }
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  if (statement_) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  if (statement_) sqlite3_bind_int64(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::BindReal(int index, double value) {
  if (statement_) sqlite3_bind_double(statement_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::vector<uint8_t>& bytes) {
  if (statement_) {
    sqlite3_bind_blob(statement_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                      static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  return *this;
}

bool SqliteStatement::Step() {
  if (!statement_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
  return false;
}

bool SqliteStatement::Run() {
  if (!statement_) return false;
  while (Step()) {
  }
  return error_.empty();
}

void SqliteStatement::Reset() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  error_.clear();
}

// Texts are read as their bytes: sqlite3_column_text would first copy a text that lies in a page
// (not ended by a zero byte) to end it with one.
std::string SqliteStatement::Text(int column) const {
  const std::string_view text = TextView(column);
  return std::string(text);
}

std::string_view SqliteStatement::TextView(int column) const {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string_view();
}

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::vector<uint8_t> SqliteStatement::Blob(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

std::span<const uint8_t> SqliteStatement::BlobView(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::span<const uint8_t>(data, static_cast<size_t>(size)) : std::span<const uint8_t>();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path, std::string* reason) {
  sqlite3* db = nullptr;
  // The owner uses the database from one thread at a time (as the statement cache needs), so
  // SQLite's own lock around every call is left out.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    if (reason) *reason = "cannot open database '" + path + "': " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

// Closes once the last statement is finalized.
SqliteDatabase::~SqliteDatabase() {
  for (auto& [sql, cached] : cache_) {
    if (*cached.state == SqliteStatement::CacheState::InUse) {
      *cached.state = SqliteStatement::CacheState::Orphaned;
    } else {
      sqlite3_finalize(cached.statement);
    }
  }
  sqlite3_close_v2(db_);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) const {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* statement = nullptr;
    if (cache_.size() >= kMaxCached ||
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      return SqliteStatement(db_, sql);
    }
    it = cache_
             .emplace(
                 std::string(sql),
                 Cached{statement, std::make_shared<SqliteStatement::CacheState>(SqliteStatement::CacheState::Free)})
             .first;
  }
  // The same statement again while it is still in use (a nested call) gets one of its own.
  if (*it->second.state != SqliteStatement::CacheState::Free) return SqliteStatement(db_, sql);
  *it->second.state = SqliteStatement::CacheState::InUse;
  return SqliteStatement(db_, it->second.statement, it->second.state);
}

bool SqliteDatabase::ExecuteScript(const char* sql, std::string* reason) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (reason) *reason = message ? message : "unknown database error";
  sqlite3_free(message);
  return false;
}

std::string SqliteDatabase::lastError() const { return sqlite3_errmsg(db_); }

int SqliteDatabase::Changes() const { return sqlite3_changes(db_); }

// Savepoints nest: a transaction inside another commits into it. Their statements are prepared
// once, like the others.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.Prepare("SAVEPOINT t").Run(); }

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  ++db_.rollbacks_;
  db_.Prepare("ROLLBACK TO t").Run();
  db_.Prepare("RELEASE t").Run();
}

bool SqliteTransaction::Commit() {
  done_ = true;
  if (db_.Prepare("RELEASE t").Run()) return true;
  ++db_.rollbacks_;
  return false;
}
