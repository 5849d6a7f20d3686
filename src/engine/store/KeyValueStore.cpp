#include "engine/store/KeyValueStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/store/StoreOpener.hpp"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <variant>

namespace cw {
namespace {

// No declared type on `value`: SQLite then keeps each value in the storage class it was bound with,
// which is what lets a value keep its type.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                                " key TEXT PRIMARY KEY NOT NULL,"
                                " value NOT NULL CHECK (typeof(value) IN ('text', 'integer', 'real'))"
                                ") WITHOUT ROWID";

using Value = std::variant<std::string, std::int64_t, double>;

[[noreturn]] void Fail(const std::string& message, bool damaged = false) {
    Log::Error("[Store] {}", message);
    throw StoreError(message, damaged);
}

// Codes that say the file itself is bad, not that it cannot be used here: no amount of retrying
// or freeing space helps it.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets on scope exit so no statement keeps a read snapshot open or points at a caller's text.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty string_view may carry one.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

struct KeyValueStore::Impl {
    struct DbCloser {
        void operator()(sqlite3* db) const {
            if (sqlite3_close(db) != SQLITE_OK)
                Log::Warning("[Store] cannot close store: {}", sqlite3_errmsg(db));
        }
    };

    std::filesystem::path file;
    Durability durability = Durability::Kept;
    mutable std::mutex mutex;
    // Declared before the statements so it is closed after they are finalized.
    std::unique_ptr<sqlite3, DbCloser> db;
    Statement get, has, put, del, clear;
    // Transactions open on this connection, and whether an inner one ended without committing.
    int depth = 0;
    bool doomed = false;

    [[noreturn]] void FailOpen(const std::string& reason, bool damaged = false) const {
        Fail(fmt::format(R"(cannot open store "{}": {})", file.string(), reason), damaged);
    }
    [[noreturn]] void FailOpenHere() const {
        FailOpen(LastError(), IsDamage(sqlite3_extended_errcode(db.get())));
    }

    std::string LastError() const {
        std::string text = sqlite3_errmsg(db.get());
        // The OS reason helps only where SQLite failed on a file; elsewhere errno may be stale.
        int code = sqlite3_extended_errcode(db.get()) & 0xff;
        int err = sqlite3_system_errno(db.get());
        if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && err != 0)
            text += fmt::format(" ({})", std::strerror(err));
        return text;
    }

    void Open(std::chrono::milliseconds busyTimeout, Durability durability) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        db.reset(raw); // SQLite hands out a handle even when the open fails.
        if (rc != SQLITE_OK) FailOpen(raw != nullptr ? LastError() : "out of memory");
        // SQLite silently falls back to read-only; every write would then be refused.
        if (sqlite3_db_readonly(raw, "main") == 1) FailOpen("the file is read-only");
        sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
        // Held from the first read on, the file lock is taken once, not around every statement, and
        // the log's index lives in memory instead of a shared file.
        if (durability == Durability::Scratch) QueryText("PRAGMA locking_mode = EXCLUSIVE");
        // The first statement reads the file, so this is where "not a database" shows up. A cut-off
        // file or a flipped page would open fine and fail later, on the read that needs it. Both
        // checks only read, so a damaged file is kept as it was found.
        std::string check = QueryText("PRAGMA quick_check(1)");
        if (check != "ok") FailOpen("the file is damaged: " + check, true);
        CheckTableShape();
        std::string mode = QueryText("PRAGMA journal_mode = WAL");
        if (mode != "wal") FailOpen(fmt::format(R"(journal mode stays "{}" where WAL is needed)", mode));
        // With WAL, NORMAL survives any crash of the program; only a power cut can drop the last commits.
        // A scratch store need not survive anything.
        Exec(durability == Durability::Scratch ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = NORMAL");
        // A checkpoint can stall a write for many milliseconds: the game runs them between scenes.
        Exec("PRAGMA wal_autocheckpoint = 0");
        Exec(kSchema);
        get = Prepare("SELECT value FROM prefs WHERE key = ?1");
        has = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        put = Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        del = Prepare("DELETE FROM prefs WHERE key = ?1");
        clear = Prepare("DELETE FROM prefs");
    }

    // A "prefs" table of another shape is a damaged store, not one to write into; no table is a new one.
    void CheckTableShape() const {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v2(db.get(), "SELECT key, value FROM prefs LIMIT 0", -1, &raw, nullptr);
        sqlite3_finalize(raw);
        if (rc == SQLITE_OK) return;
        const std::string problem = sqlite3_errmsg(db.get());
        if (problem.rfind("no such table", 0) != 0) FailOpen("the file is damaged: " + problem, true);
    }

    Statement Prepare(const char* sql) const {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
            FailOpenHere();
        return Statement(raw);
    }

    void Exec(const char* sql) const {
        if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) FailOpenHere();
    }

    std::string QueryText(const char* sql) const {
        Statement s = Prepare(sql);
        if (sqlite3_step(s.get()) != SQLITE_ROW) FailOpenHere();
        const unsigned char* text = sqlite3_column_text(s.get(), 0);
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }

    // Runs a bound write statement; in autocommit mode it is committed (or rolled back) on return.
    template <typename Describe> void Write(sqlite3_stmt* s, Describe describe) {
        // A full disk can roll the whole transaction back; a later write must not commit on its own.
        if (depth > 0 && (doomed || sqlite3_get_autocommit(db.get()))) {
            doomed = true;
            Fail(fmt::format(R"(cannot {} store "{}": an earlier write of its transaction failed)",
                             describe(), file.string()));
        }
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            if (depth > 0) doomed = true;
            Fail(fmt::format(R"(cannot {} store "{}": {})", describe(), file.string(), LastError()));
        }
    }

    [[noreturn]] void FailRead(std::string_view key) const {
        Fail(fmt::format(R"(cannot read "{}" from store "{}": {})", key, file.string(), LastError()));
    }

    std::optional<Value> Lookup(std::string_view key) const {
        std::lock_guard lock(mutex);
        ResetOnExit reset{get.get()};
        BindText(get.get(), 1, key);
        int rc = sqlite3_step(get.get());
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) FailRead(key);
        switch (sqlite3_column_type(get.get(), 0)) {
        case SQLITE_INTEGER:
            return Value(sqlite3_column_int64(get.get(), 0));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(get.get(), 0));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get.get(), 0));
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(get.get(), 0));
            return Value(text != nullptr ? std::string(text, size) : std::string());
        }
        default:
            return std::nullopt; // the schema's CHECK keeps other types out
        }
    }

    template <typename BindValue> void Put(std::string_view key, BindValue bindValue) {
        std::lock_guard lock(mutex);
        ResetOnExit reset{put.get()};
        BindText(put.get(), 1, key);
        bindValue(put.get());
        Write(put.get(), [&] { return fmt::format(R"(write "{}" to)", key); });
    }
};

KeyValueStore::KeyValueStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout,
                             Durability durability)
    : impl_(std::make_unique<Impl>()) {
    impl_->file = file;
    impl_->durability = durability;
    impl_->Open(busyTimeout, durability);
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    impl_->Put(key, [&](sqlite3_stmt* s) { BindText(s, 2, value); });
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    impl_->Put(key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value))
        Fail(fmt::format(R"(cannot write "{}" to store "{}": NaN is not a storable value)", key,
                         impl_->file.string()));
    impl_->Put(key, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    std::optional<std::string> value = FindString(key);
    return value ? std::move(*value) : std::string(def);
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) const {
    std::optional<Value> value = impl_->Lookup(key);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(std::move(*value));
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
    std::optional<Value> value = impl_->Lookup(key);
    if (!value || !std::holds_alternative<std::int64_t>(*value)) return def;
    std::int64_t v = std::get<std::int64_t>(*value);
    // Only another program could have stored a wider integer; it is not an int this store wrote.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(v);
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    std::optional<Value> value = impl_->Lookup(key);
    if (!value || !std::holds_alternative<double>(*value)) return def;
    return static_cast<float>(std::get<double>(*value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* s = impl_->has.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->FailRead(key);
    return rc == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* s = impl_->del.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    impl_->Write(s, [&] { return fmt::format(R"(delete "{}" from)", key); });
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* s = impl_->clear.get();
    ResetOnExit reset{s};
    impl_->Write(s, [] { return std::string("delete all keys from"); });
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store)
    : store_(store), outermost_(store.impl_->depth == 0) {
    Impl& impl = *store_.impl_;
    std::lock_guard lock(impl.mutex);
    if (outermost_) {
        if (sqlite3_exec(impl.db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(fmt::format(R"(cannot begin a transaction on store "{}": {})", impl.file.string(),
                             impl.LastError()));
        impl.doomed = false;
    }
    ++impl.depth;
}

KeyValueStore::Transaction::~Transaction() {
    Impl& impl = *store_.impl_;
    std::lock_guard lock(impl.mutex);
    --impl.depth;
    if (done_) return;
    if (!outermost_) {
        impl.doomed = true;
        return;
    }
    // SQLite may have rolled back already (a full disk does); rolling back twice is an error.
    if (!sqlite3_get_autocommit(impl.db.get()))
        sqlite3_exec(impl.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void KeyValueStore::Transaction::Commit() {
    Impl& impl = *store_.impl_;
    std::lock_guard lock(impl.mutex);
    done_ = true;
    if (!outermost_) return;
    std::string problem;
    if (impl.doomed)
        problem = "a part of it was not completed";
    else if (sqlite3_get_autocommit(impl.db.get()))
        problem = "it was rolled back";
    else if (sqlite3_exec(impl.db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = impl.LastError();
    if (problem.empty()) return;
    if (!sqlite3_get_autocommit(impl.db.get()))
        sqlite3_exec(impl.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    Fail(fmt::format(R"(cannot commit a transaction on store "{}": {})", impl.file.string(), problem));
}

void KeyValueStore::Backup(const std::filesystem::path& to) const {
    std::lock_guard lock(impl_->mutex);
    const std::filesystem::path part = to.string() + ".part";
    std::error_code ec;
    std::filesystem::remove(part, ec);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(part.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, Impl::DbCloser> copy(raw);
    std::string problem;
    if (rc == SQLITE_OK && impl_->durability == Durability::Scratch)
        sqlite3_exec(raw, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", impl_->db.get(), "main");
        if (!backup) {
            problem = sqlite3_errmsg(raw);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) problem = sqlite3_errstr(rc);
        }
    } else {
        problem = raw ? sqlite3_errmsg(raw) : "out of memory";
    }
    copy.reset();
    if (problem.empty()) std::filesystem::rename(part, to, ec);
    if (problem.empty() && ec) problem = ec.message();
    if (!problem.empty()) {
        std::filesystem::remove(part, ec);
        Fail(
            fmt::format(R"(cannot copy store "{}" to "{}": {})", impl_->file.string(), to.string(), problem));
    }
}

void KeyValueStore::LimitPages(int pages) {
    std::lock_guard lock(impl_->mutex);
    const std::string sql = fmt::format("PRAGMA max_page_count = {}", pages);
    impl_->QueryText(sql.c_str());
}

const std::filesystem::path& KeyValueStore::File() const {
    return impl_->file;
}

namespace {

struct DefaultState {
    std::mutex mutex;
    std::filesystem::path folder; // empty: the user data folder
    bool writable = true;
    KeyValueStore::Durability durability = KeyValueStore::Durability::Kept;
    std::filesystem::path openedIn;
    StoreOpener::Opened opened;

    void Close() {
        opened.store.reset();
        if (!opened.sessionFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(opened.sessionFolder, ec);
        }
        opened = {};
    }
    ~DefaultState() { Close(); }
};

DefaultState& Defaults() {
    static DefaultState state;
    return state;
}

} // namespace

KeyValueStore& KeyValueStore::Default() {
    DefaultState& d = Defaults();
    std::lock_guard lock(d.mutex);
    if (!d.opened.store) {
        std::filesystem::path folder = d.folder;
        if (folder.empty()) {
            try {
                folder = UserData::Folder();
            } catch (const std::exception& e) {
                Fail(fmt::format("cannot open the default store: {}", e.what()));
            }
        }
        d.opened = StoreOpener::Open(folder, d.writable, d.durability);
        d.openedIn = folder;
    }
    return *d.opened.store;
}

KeyValueStore::Recovery KeyValueStore::DefaultRecovery() {
    Default();
    DefaultState& d = Defaults();
    std::lock_guard lock(d.mutex);
    return d.opened.recovery;
}

bool KeyValueStore::BackupDefault() {
    KeyValueStore& store = Default();
    DefaultState& d = Defaults();
    std::filesystem::path folder;
    {
        std::lock_guard lock(d.mutex);
        if (d.opened.recovery == Recovery::NotKept) return false;
        folder = d.openedIn;
    }
    try {
        store.Backup(folder / StoreOpener::kLastGood);
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

std::optional<std::string> KeyValueStore::FindInLastGood(std::string_view key) {
    Default();
    DefaultState& d = Defaults();
    std::filesystem::path folder;
    {
        std::lock_guard lock(d.mutex);
        folder = d.openedIn;
    }
    return StoreOpener::LastGoodString(folder, key);
}

void KeyValueStore::Checkpoint() {
    std::lock_guard lock(impl_->mutex);
    if (sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK)
        Log::Warning("[Store] checkpoint of \"{}\" failed: {}", impl_->file.string(), impl_->LastError());
}

void KeyValueStore::CheckpointDefault() {
    DefaultState& d = Defaults();
    std::lock_guard lock(d.mutex);
    if (d.opened.store) d.opened.store->Checkpoint();
}

void KeyValueStore::SetDefaultFolder(const std::filesystem::path& folder, bool writable,
                                     Durability durability) {
    DefaultState& d = Defaults();
    std::lock_guard lock(d.mutex);
    d.Close();
    d.folder = folder;
    d.writable = writable;
    // Only a folder named for it holds a scratch store; the user data folder never does.
    d.durability = folder.empty() ? Durability::Kept : durability;
}

std::filesystem::path KeyValueStore::DefaultFolder() {
    DefaultState& d = Defaults();
    std::lock_guard lock(d.mutex);
    return d.folder;
}

} // namespace cw
