// The desktop's settings file: one SQLite database with one table, in WAL mode.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/platform/settings_file.h"

namespace rp::detail {
namespace {

// Stamped into the file header so that any other SQLite file found at the store's path is
// recognised as somebody else's data and moved aside rather than written into.
constexpr int32_t kApplicationId = 0x52507374;
constexpr int32_t kSchemaVersion = 1;
// Opening waits for another copy of the game that is writing, so that two copies started together
// both get the save rather than one falling back to memory. Frame commits never wait: a busy file
// just leaves the changes pending for the next frame.
constexpr int kOpenBusyTimeoutMs = 5000;
// The one table's columns as PRAGMA table_info lists them: name, type and primary-key position.
constexpr const char* kTableShape = "key TEXT 1,int_value INTEGER 0,text_value TEXT 0";

// SQLite's side files travel with the main file: a write-ahead log left next to a fresh store
// would be replayed into it.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, int_value, text_value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* kSelectAll = "SELECT key, int_value, text_value FROM settings";
constexpr const char* kDeleteAll = "DELETE FROM settings";

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// The outcome of one step of opening the file; rc is a SQLite result code.
struct Outcome {
  int rc = SQLITE_OK;
  std::string message;
  bool ok() const { return rc == SQLITE_OK; }
};

Outcome failure(sqlite3* db, int rc) { return {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)}; }

Stmt prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Stmt(raw);
}

Outcome exec(sqlite3* db, const std::string& sql) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Outcome{} : failure(db, rc);
}

Outcome queryInt(sqlite3* db, const char* sql, int64_t& out) {
  int rc = SQLITE_OK;
  Stmt stmt = prepare(db, sql, rc);
  if (rc != SQLITE_OK) return failure(db, rc);
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return failure(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc);
  out = sqlite3_column_int64(stmt.get(), 0);
  return {};
}

Outcome queryText(sqlite3* db, const char* sql, std::string& out) {
  int rc = SQLITE_OK;
  Stmt stmt = prepare(db, sql, rc);
  if (rc != SQLITE_OK) return failure(db, rc);
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return failure(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  out = text ? text : "";
  return {};
}

enum class Kind {
  kEmpty,    // a file of no bytes: made by hand, or by a version that created saves in place
  kOurs,
  kNewer,    // ours, from a newer version of the game: read, never written or moved
  kDamaged,  // ours, but without the table this version reads and writes
  kForeign,  // some other program's data
};

// Reads only, so that a foreign file is moved aside with exactly the bytes it had.
Outcome identify(sqlite3* db, Kind& kind) {
  int64_t appId = 0, version = 0, objects = 0;
  for (auto [sql, out] : {
           std::pair{"PRAGMA application_id", &appId},
           std::pair{"PRAGMA user_version", &version},
           std::pair{"SELECT count(*) FROM sqlite_schema", &objects},
       }) {
    Outcome outcome = queryInt(db, sql, *out);
    if (!outcome.ok()) return outcome;
  }
  if (appId == 0 && version == 0 && objects == 0) {
    kind = Kind::kEmpty;
    return {};
  }
  if (appId != kApplicationId) {
    kind = Kind::kForeign;
  } else if (version > kSchemaVersion) {
    kind = Kind::kNewer;
  } else if (version < kSchemaVersion) {
    kind = Kind::kDamaged;
  } else {
    std::string shape;
    Outcome outcome = queryText(
        db,
        "SELECT group_concat(name || ' ' || upper(type) || ' ' || pk, ',') FROM "
        "(SELECT * FROM pragma_table_info('settings') ORDER BY cid)",
        shape);
    if (!outcome.ok()) return outcome;
    kind = shape == kTableShape ? Kind::kOurs : Kind::kDamaged;
  }
  return {};
}

// Damage inside pages is otherwise only found when a commit touches it, long after start-up,
// when moving the file aside is no longer possible without losing the session's values.
Outcome checkIntegrity(sqlite3* db) {
  int rc = SQLITE_OK;
  Stmt stmt = prepare(db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return failure(db, rc);
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return failure(db, rc);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  const std::string verdict = text ? text : "";
  if (verdict == "ok") return {};
  return {SQLITE_CORRUPT, "integrity check failed: " + verdict};
}

Outcome createSchema(sqlite3* db) {
  // Appended piece by piece: gcc 12's optimiser misreads the bounds of a chain of temporaries.
  std::string script = "BEGIN IMMEDIATE; ";
  script += kCreateTable;
  script += "; PRAGMA application_id = ";
  script += std::to_string(kApplicationId);
  script += "; PRAGMA user_version = ";
  script += std::to_string(kSchemaVersion);
  script += "; COMMIT";
  Outcome outcome = exec(db, script);
  if (!outcome.ok() && !sqlite3_get_autocommit(db)) exec(db, "ROLLBACK");
  return outcome;
}

SettingsRow readRow(sqlite3_stmt* stmt) {
  SettingsRow row;
  const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  row.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
  if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
    const int64_t value = sqlite3_column_int64(stmt, 1);
    // Only this store writes the file, and only 32-bit values; anything else was edited by hand.
    if (value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max()) {
      row.intValue = static_cast<int32_t>(value);
    }
  }
  if (sqlite3_column_type(stmt, 2) != SQLITE_NULL) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    row.textValue.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
  }
  return row;
}

Outcome loadRows(sqlite3* db, std::vector<SettingsRow>& rows) {
  int rc = SQLITE_OK;
  Stmt stmt = prepare(db, kSelectAll, rc);
  if (rc != SQLITE_OK) return failure(db, rc);
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) rows.push_back(readRow(stmt.get()));
  return rc == SQLITE_DONE ? Outcome{} : failure(db, rc);
}

// Read-only opening goes through a URI, so the path's reserved characters must be escaped.
std::string fileUri(const std::string& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || std::string_view("/-._~").find(ch) != std::string_view::npos) {
      uri += ch;
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

bool pathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool isBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Builds a complete new save under a name of its own in the save's folder, then links it into
// place in one step. Two copies of the game starting on no save both build one; the first link
// wins and the other copy opens the winner's file, so no copy ever sees a save half made.
Outcome createSave(const std::string& path) {
  static std::atomic<unsigned> made{0};
  const std::string building =
      path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(made++);
  Outcome outcome;
  {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(building.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    Db db(raw);
    outcome = rc == SQLITE_OK ? exec(db.get(), "PRAGMA journal_mode = WAL") : failure(db.get(), rc);
    if (outcome.ok()) outcome = createSchema(db.get());
  }  // closing folds the log into the file and removes the side files
  if (outcome.ok() && link(building.c_str(), path.c_str()) != 0 && errno != EEXIST) {
    // A file system without hard links: a rename cannot refuse an existing name, so look first.
    if (!pathExists(path) && std::rename(building.c_str(), path.c_str()) != 0)
      outcome = {SQLITE_CANTOPEN, std::string("cannot put the new save in place: ") +
                                      std::strerror(errno)};
  }
  std::remove(building.c_str());
  for (const char* suffix : kSideFiles) std::remove((building + suffix).c_str());
  return outcome;
}

}  // namespace

// One connection, one table, statements prepared once.
class SqliteFile : public SettingsFile {
 public:
  enum class Problem { kNone, kBadFile, kCannotWrite, kNewer };
  struct Opened {
    std::unique_ptr<SqliteFile> file;
    std::vector<SettingsRow> rows;
    Problem problem = Problem::kNone;
    std::string reason;
  };

  // Opens `path` for reading and writing, creating a new save when there is none, and reads
  // every row.
  static Opened openForWriting(const std::string& path);
  // Reads a store that cannot be written (or belongs to a newer version), so a locked-down folder
  // still shows the player's progress. Never creates or changes a file.
  static std::optional<std::vector<SettingsRow>> readOnly(const std::string& path);

  WriteOutcome write(const std::vector<SettingsRow>& rows) override {
    return writeRows(rows, /*deleteOthers=*/false);
  }
  WriteOutcome replaceAll(const std::vector<SettingsRow>& rows) override {
    return writeRows(rows, /*deleteOthers=*/true);
  }
  void setBusyWait(std::chrono::milliseconds wait) override {
    sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
  }

 private:
  explicit SqliteFile(Db db) : db_(std::move(db)) {}
  Outcome prepareStatements();
  WriteOutcome writeRows(const std::vector<SettingsRow>& rows, bool deleteOthers);
  bool bindRow(const SettingsRow& row);
  bool run(sqlite3_stmt* stmt, int& rc);
  void rollback();

  Db db_;  // declared first so the statements are finalised before it closes
  Stmt begin_, commit_, rollback_, upsert_, deleteAll_;
};

SqliteFile::Opened SqliteFile::openForWriting(const std::string& path) {
  auto failed = [](const Outcome& outcome) {
    const int primary = outcome.rc & 0xff;
    const bool bad = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return Opened{nullptr, {}, bad ? Problem::kBadFile : Problem::kCannotWrite, outcome.message};
  };
  if (!pathExists(path)) {
    Outcome created = createSave(path);
    if (!created.ok()) return failed(created);
  }

  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return failed(failure(db.get(), rc));
  sqlite3_busy_timeout(db.get(), kOpenBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold another program's unfinished log
  // into its file: both are moved aside exactly as they were found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  Kind kind = Kind::kForeign;
  Outcome outcome = identify(db.get(), kind);
  if (!outcome.ok()) return failed(outcome);
  switch (kind) {
    case Kind::kForeign:
      return failed({SQLITE_NOTADB, "it holds some other program's data"});
    case Kind::kDamaged:
      return failed({SQLITE_CORRUPT, "its settings table is not one this game can use"});
    case Kind::kNewer:
      return Opened{nullptr, {}, Problem::kNewer, "it was saved by a newer version of the game"};
    case Kind::kOurs:
      outcome = checkIntegrity(db.get());
      break;
    case Kind::kEmpty:
      break;
  }
  if (!outcome.ok()) return failed(outcome);
  // WAL with synchronous=NORMAL: a commit survives the game being killed at any moment, and a
  // frame's commit costs an append rather than a rewrite plus two syncs. New saves are made in
  // WAL mode, so for them this changes nothing.
  outcome = exec(db.get(), "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
  if (!outcome.ok()) return failed(outcome);
  if (kind == Kind::kEmpty) outcome = createSchema(db.get());
  if (!outcome.ok()) return failed(outcome);

  Opened opened;
  opened.file.reset(new SqliteFile(std::move(db)));
  sqlite3* handle = opened.file->db_.get();
  outcome = opened.file->prepareStatements();
  if (outcome.ok()) outcome = loadRows(handle, opened.rows);
  if (!outcome.ok()) return failed(outcome);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(handle, 0);
  return opened;
}

std::optional<std::vector<SettingsRow>> SqliteFile::readOnly(const std::string& path) {
  // "mode=ro" needs the WAL index to exist or be creatable; after a clean close it is gone and
  // the folder is read-only, so fall back to reading the file as immutable.
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) continue;
    sqlite3_busy_timeout(db.get(), kOpenBusyTimeoutMs);
    Kind kind = Kind::kForeign;
    std::vector<SettingsRow> rows;
    if (identify(db.get(), kind).ok() && (kind == Kind::kOurs || kind == Kind::kNewer) &&
        loadRows(db.get(), rows).ok()) {
      return rows;
    }
  }
  return std::nullopt;
}

Outcome SqliteFile::prepareStatements() {
  sqlite3* db = db_.get();
  int rc = SQLITE_OK;
  for (auto [stmt, sql] : {std::pair{&begin_, "BEGIN IMMEDIATE"}, std::pair{&commit_, "COMMIT"},
                           std::pair{&rollback_, "ROLLBACK"}, std::pair{&upsert_, kUpsert},
                           std::pair{&deleteAll_, kDeleteAll}}) {
    *stmt = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return failure(db, rc);
  }
  return {};
}

WriteOutcome SqliteFile::writeRows(const std::vector<SettingsRow>& rows, bool deleteOthers) {
  lastError_.clear();
  int rc = SQLITE_OK;
  auto failedWith = [&rc] { return isBusy(rc) ? WriteOutcome::kBusy : WriteOutcome::kFailed; };
  if (!run(begin_.get(), rc)) return failedWith();
  if (deleteOthers && !run(deleteAll_.get(), rc)) {
    rollback();
    return failedWith();
  }
  for (const SettingsRow& row : rows) {
    if (!bindRow(row) || !run(upsert_.get(), rc)) {
      rollback();
      return WriteOutcome::kFailed;
    }
  }
  if (!run(commit_.get(), rc)) {
    rollback();
    return failedWith();
  }
  return WriteOutcome::kWritten;
}

bool SqliteFile::bindRow(const SettingsRow& row) {
  sqlite3_stmt* stmt = upsert_.get();
  // The row outlives the statement's step, so SQLite need not copy the texts.
  int rc =
      sqlite3_bind_text(stmt, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    rc = row.intValue ? sqlite3_bind_int(stmt, 2, *row.intValue) : sqlite3_bind_null(stmt, 2);
  }
  if (rc == SQLITE_OK) {
    rc = row.textValue ? sqlite3_bind_text(stmt, 3, row.textValue->data(),
                                           static_cast<int>(row.textValue->size()), SQLITE_STATIC)
                       : sqlite3_bind_null(stmt, 3);
  }
  if (rc != SQLITE_OK) lastError_ = sqlite3_errmsg(db_.get());
  return rc == SQLITE_OK;
}

bool SqliteFile::run(sqlite3_stmt* stmt, int& rc) {
  rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_.get());
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

void SqliteFile::rollback() {
  if (sqlite3_get_autocommit(db_.get())) return;  // SQLite already rolled back
  sqlite3_step(rollback_.get());
  sqlite3_reset(rollback_.get());
}

namespace {

std::string folderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}


bool moveAside(const std::string& path, std::string& aside, std::string& error) {
  aside = asideName(path, pathExists);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  for (const char* suffix : kSideFiles) {
    const std::string side = path + suffix;
    if (pathExists(side) && std::rename(side.c_str(), (aside + suffix).c_str()) != 0) {
      error = std::strerror(errno);
      return false;
    }
  }
  return true;
}

// The steps of attaching a store file; what they find goes into `out`.
struct Attacher {
  const std::string& path;
  AttachedFile out;

  void attach();
  void attachFreshAfterMovingAside(const std::string& reason);
  void fallBackToMemory(const std::string& reason, bool loadExisting);
  void readNewerSave();
  void take(SqliteFile::Opened& opened) {
    out.file = std::move(opened.file);
    out.rows = std::move(opened.rows);
  }
};

void Attacher::attach() {
  const std::string folder = folderOf(path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return fallBackToMemory("cannot create the folder " + folder + " (" + ec.message() + ")",
                            false);
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return fallBackToMemory("the folder " + folder + " is not writable", true);
  }
  if (pathExists(path)) {
    // Only a file can be somebody's damaged save; a folder (or a device) named by mistake is
    // the player's own and stays exactly where it is.
    std::error_code kindError;
    if (!std::filesystem::is_regular_file(path, kindError))
      return fallBackToMemory("it is a folder or a device, not a save file", false);
    if (access(path.c_str(), R_OK) != 0) return attachFreshAfterMovingAside("it cannot be read");
    if (access(path.c_str(), W_OK) != 0) return fallBackToMemory("the file is read-only", true);
  }
  // A side file SQLite cannot use makes the save unusable for now, but the save itself is fine.
  for (const char* suffix : kSideFiles) {
    const std::string side = path + suffix;
    if (!pathExists(side)) continue;
    std::error_code kindError;
    if (!std::filesystem::is_regular_file(side, kindError))
      return fallBackToMemory(side + " is a folder or a device, not SQLite's side file; move it "
                                     "away and the game saves again",
                              true);
    if (access(side.c_str(), R_OK | W_OK) != 0)
      return fallBackToMemory(side + " cannot be read and written", true);
  }
  SqliteFile::Opened opened = SqliteFile::openForWriting(path);
  switch (opened.problem) {
    case SqliteFile::Problem::kNone:
      return take(opened);
    case SqliteFile::Problem::kBadFile:
      return attachFreshAfterMovingAside(opened.reason);
    case SqliteFile::Problem::kCannotWrite:
      return fallBackToMemory(opened.reason, true);
    case SqliteFile::Problem::kNewer:
      return readNewerSave();
  }
}

// A newer version may read and write its save differently, and the player may go back to it:
// this version plays with the values it can read and leaves the file exactly as it is.
void Attacher::readNewerSave() {
  if (std::optional<std::vector<SettingsRow>> rows = SqliteFile::readOnly(path))
    out.rows = std::move(*rows);
  out.reports.push_back(path + " belongs to a newer version of the game; it is only read, and "
                               "changes this session are kept in memory only");
}

void Attacher::attachFreshAfterMovingAside(const std::string& reason) {
  std::string aside, error;
  if (!moveAside(path, aside, error)) {
    return fallBackToMemory(
        "it is unusable (" + reason + ") and could not be moved aside (" + error + ")", false);
  }
  out.reports.push_back(path + " was unusable (" + reason + "); moved it to " + aside +
                        " and started with fresh settings");
  SqliteFile::Opened opened = SqliteFile::openForWriting(path);
  if (opened.problem != SqliteFile::Problem::kNone) return fallBackToMemory(opened.reason, false);
  take(opened);
}

void Attacher::fallBackToMemory(const std::string& reason, bool loadExisting) {
  std::string message = "cannot save to " + path + " (" + reason + ")";
  std::optional<std::vector<SettingsRow>> rows;
  if (loadExisting && pathExists(path)) rows = SqliteFile::readOnly(path);
  if (rows) {
    out.rows = std::move(*rows);
    message += "; its saved values were loaded";
  }
  out.reports.push_back(message + "; changes this session are kept in memory only");
}

}  // namespace

AttachedFile attachSettingsFile(const std::string& path) {
  Attacher attacher{path, {}};
  attacher.attach();
  return std::move(attacher.out);
}

}  // namespace rp::detail
