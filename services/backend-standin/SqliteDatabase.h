#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement. Values are only ever bound (1-based), never joined into the
// text. Step() runs it: true while it yields a row, false when done (error() tells a failure).
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  enum class CacheState { Free, InUse, Orphaned };
  // One of the database's cached statements, handed back (reset, no bindings) when done.
  SqliteStatement(sqlite3* db, sqlite3_stmt* cached, std::shared_ptr<CacheState> state);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool valid() const { return statement_ != nullptr; }
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& BindReal(int index, double value);
  SqliteStatement& BindBlob(int index, const std::vector<uint8_t>& bytes);
  bool Step();
  // Runs the statement to its end; false on a failure.
  bool Run();
  void Reset();

  std::string Text(int column) const;
  // The column's text, valid until the next Step, Reset or read of the same column as another type.
  std::string_view TextView(int column) const;
  int64_t Int(int column) const;
  double Real(int column) const;
  std::vector<uint8_t> Blob(int column) const;
  // The column's bytes, valid as TextView's text is.
  std::span<const uint8_t> BlobView(int column) const;
  bool IsNull(int column) const;
  const std::string& error() const { return error_; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  std::shared_ptr<CacheState> state_;
  std::string error_;
};

// An open SQLite database file (or a private temporary one for an empty path). Not thread-safe:
// its owner uses it (and its statements) from one thread at a time.
class SqliteDatabase {
 public:
  // None with the reason when the file cannot be opened.
  static std::unique_ptr<SqliteDatabase> Open(const std::string& path, std::string* reason);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // The statement of the text, prepared once and kept for the next use of the same text (only the
  // program's own statements come here, so the cache stays small).
  SqliteStatement Prepare(std::string_view sql) const;
  // Runs fixed statements of the program's own text (the schema); false with the reason on a
  // failure. Never for anything that carries outside input.
  bool ExecuteScript(const char* sql, std::string* reason);
  std::string lastError() const;
  // Rows changed by the last statement that ran.
  int Changes() const;
  // How many transactions have been rolled back (or failed to commit) so far: what was read
  // inside one may no longer be stored.
  uint64_t rollbacks() const { return rollbacks_; }

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  struct Cached {
    sqlite3_stmt* statement = nullptr;
    std::shared_ptr<SqliteStatement::CacheState> state;
  };
  static constexpr size_t kMaxCached = 256;
  sqlite3* db_ = nullptr;
  mutable std::map<std::string, Cached, std::less<>> cache_;
  uint64_t rollbacks_ = 0;
  friend class SqliteTransaction;
};

// Runs statements as one transaction: rolled back unless Commit() is called. One begun inside
// another becomes part of it.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  bool Commit();

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};
