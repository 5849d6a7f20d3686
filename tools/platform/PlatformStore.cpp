/*
 * Keeps one SQLite connection and funnels every statement through Query, which prepares, binds,
 * steps and copies the rows out before it returns. Exec is Query plus the change count, and the
 * settings helpers sit on top of both. The connection is guarded by a recursive mutex, so Exec can
 * call Query, and code inside Transaction can call either, without deadlocking. Opening sets the
 * connection up first and creates the tables last.
 */
#include "PlatformStore.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace cw::platform {
namespace {

// Finalizes the prepared statement on each way out of Query, including the throws. After a failed
// prepare the pointer is still null, which sqlite3_finalize accepts as a no-op.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

// The folder must already exist: SQLite creates the file but not the directories above it.
PlatformStore::PlatformStore(const std::filesystem::path& folder) {
    const std::string file = (folder / "platform.db").string();
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message belongs to
        // it, so the text is copied before the close. The handle is null only when it could not be
        // allocated.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + file + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    Exec("PRAGMA journal_mode=WAL");
    // With WAL, NORMAL syncs at checkpoints rather than at each commit: a power cut may lose the
    // latest commits but does not corrupt the database.
    Exec("PRAGMA synchronous=NORMAL");
    Migrate();
}

PlatformStore::~PlatformStore() {
    sqlite3_close(db_);
}

// Runs at every open, so each statement has to be harmless when its table exists. IF NOT EXISTS
// compares names only: a column added to this list does not reach a database that already has the
// table. Order matters for reports_once, which needs the reports table before it.
void PlatformStore::Migrate() {
    static constexpr const char* kTables[] = {
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, received INTEGER, app_id TEXT, udid "
        "TEXT,"
        " type TEXT, sid TEXT, time INTEGER, record TEXT)",
        // A batch sent again after its answer was lost is stored once.
        "CREATE UNIQUE INDEX IF NOT EXISTS reports_once ON reports (sid, type, time, record)",
        "CREATE TABLE IF NOT EXISTS alive (session_id TEXT PRIMARY KEY, beats INTEGER, last INTEGER)",
        "CREATE TABLE IF NOT EXISTS feedback (id INTEGER PRIMARY KEY, uid TEXT, from_player INTEGER, text "
        "TEXT,"
        " unread INTEGER, time INTEGER)",
        "CREATE TABLE IF NOT EXISTS redeem_codes (code TEXT PRIMARY KEY, rewards TEXT NOT NULL, uses_left "
        "INTEGER)",
        "CREATE TABLE IF NOT EXISTS redeem_uses (code TEXT, uid TEXT, time INTEGER, PRIMARY KEY (code, uid))",
        "CREATE TABLE IF NOT EXISTS products (id INTEGER PRIMARY KEY, record TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS orders (order_id TEXT PRIMARY KEY, app_id TEXT, udid TEXT, uid TEXT,"
        " product_id INTEGER, count INTEGER, pay_type TEXT, status TEXT, created INTEGER, paid INTEGER)",
        "CREATE TABLE IF NOT EXISTS users (open_id TEXT PRIMARY KEY, username TEXT UNIQUE, salt TEXT, hash "
        "TEXT,"
        " device TEXT, visitor INTEGER, id_card INTEGER, card_hash TEXT)",
        "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, open_id TEXT, created INTEGER)",
        "CREATE TABLE IF NOT EXISTS ads (id INTEGER PRIMARY KEY, type INTEGER, url TEXT, img TEXT)",
        "CREATE TABLE IF NOT EXISTS ad_rewards (ad_id INTEGER, udid TEXT, time INTEGER, PRIMARY KEY (ad_id, "
        "udid))",
    };
    for (const char* sql : kTables)
        Exec(sql);
}

int PlatformStore::Exec(std::string_view sql, const std::vector<Value>& binds) {
    // Held across both calls so that no other thread's statement can change the count in between.
    // The count speaks of the last INSERT, UPDATE or DELETE; statements such as BEGIN or CREATE
    // leave it as it was.
    std::lock_guard lock(mutex_);
    Query(sql, binds);
    return sqlite3_changes(db_);
}

// Only the first statement in `sql` is compiled, as the tail pointer is not asked for. Failures to
// prepare or step, a broken UNIQUE constraint among them, surface as std::runtime_error.
std::vector<PlatformStore::Row> PlatformStore::Query(std::string_view sql, const std::vector<Value>& binds) {
    std::lock_guard lock(mutex_);
    Statement s;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s.stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(db_));
    for (std::size_t i = 0; i < binds.size(); ++i) {
        // SQLite numbers parameters from 1, so binds[0] fills the first "?". Parameters beyond the
        // end of `binds` stay NULL.
        const int at = static_cast<int>(i + 1);
        if (const auto* n = std::get_if<std::int64_t>(&binds[i]))
            sqlite3_bind_int64(s.stmt, at, *n);
        else if (const auto* t = std::get_if<std::string>(&binds[i]))
            sqlite3_bind_text(s.stmt, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(s.stmt, at);
    }
    std::vector<Row> rows;
    for (;;) {
        const int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(db_));
        Row row;
        for (int c = 0; c < sqlite3_column_count(s.stmt); ++c) {
            switch (sqlite3_column_type(s.stmt, c)) {
            case SQLITE_INTEGER:
                row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(s.stmt, c)));
                break;
            case SQLITE_NULL:
                row.emplace_back(std::monostate{});
                break;
            default: {
                // Text, blobs and reals all arrive here as strings, so a real 1.5 becomes "1.5".
                // The text is fetched before its byte count because the fetch may convert the
                // value and change its length. Using the count keeps embedded zero bytes, and a
                // null pointer stands for an empty blob.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c));
                row.emplace_back(
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, c))));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Tells a key that was never stored (nullopt) from one stored as an empty string.
std::optional<std::string> PlatformStore::Setting(std::string_view key) {
    auto rows = Query("SELECT value FROM settings WHERE key = ?", {std::string(key)});
    if (rows.empty()) return std::nullopt;
    return Text(rows[0][0]);
}

void PlatformStore::SetSetting(std::string_view key, std::string_view value) {
    // "excluded" is the row that could not be inserted, so an existing key takes the new value in
    // one statement.
    Exec("INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value",
         {std::string(key), std::string(value)});
}

} // namespace cw::platform
