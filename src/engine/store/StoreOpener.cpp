/*
 * Picks the store a folder can offer, falling back a step at a time: the file itself, the last
 * good copy, a new file, and finally a copy in a temporary folder. Open drives this order, and the
 * StoreError thrown by a failed KeyValueStore constructor moves it on. MoveAside must free the
 * file name before anything else is opened under it. LastGoodString stands apart and reads the
 * copy through SQLite directly.
 */
#include "engine/store/StoreOpener.hpp"

#include "engine/core/Log.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace cw {
namespace fs = std::filesystem;

namespace {

// The write-ahead log and the index of a store file travel with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// Appends to the whole name, as SQLite does for its companions: "prefs.db" becomes "prefs.db-wal".
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    return file.string() + suffix;
}

} // namespace

// Returns the new path, or an empty one when the rename fails and the file still has its old name.
// Numbers count up from 1 to the first free one: with 1 and 2 taken, the file becomes
// "prefs.damaged-3.db". Without that test a rename could replace an earlier damaged store.
fs::path StoreOpener::MoveAside(const fs::path& file) {
    const fs::path folder = file.parent_path();
    std::error_code ec;
    for (int n = 1;; ++n) {
        const fs::path aside = folder / (std::string(kDamaged) + std::to_string(n) + ".db");
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("[Store] cannot move the damaged store \"{}\" aside: {}", file.string(), ec.message());
            return {};
        }
        // A log left under the old name would be taken for that of the next file opened there.
        for (const char* suffix : kCompanions) {
            std::error_code ignored;
            if (fs::exists(WithSuffix(file, suffix), ignored))
                fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), ignored);
        }
        Log::Error("[Store] the store \"{}\" is damaged; it is kept as \"{}\"", file.string(),
                   aside.string());
        return aside;
    }
}

StoreOpener::Opened StoreOpener::Open(const fs::path& folder, bool writable, KeyValueStore::Durability durability) {
    const fs::path file = folder / kFile;
    auto open = [durability](const fs::path& at) {
        return std::make_unique<KeyValueStore>(at, std::chrono::seconds(2), durability);
    };
    // The folder is tested, not just the file, because SQLite creates its log and index beside the
    // store. A missing folder fails this test too.
    if (writable && ::access(folder.c_str(), W_OK) != 0) writable = false;
    if (!writable) return OpenSession(folder, durability);
    try {
        return {open(file), KeyValueStore::Recovery::None, {}};
    } catch (const StoreError& e) {
        // A store that is merely locked or read-only may be sound, so it stays in place and only a
        // copy is used.
        if (!e.Damaged()) {
            Log::Error("[Store] the store cannot be written here; this session's changes will not be kept");
            return OpenSession(folder, durability);
        }
    }
    // If the damaged file could not be moved, its name is still taken and neither a restored nor a
    // new store can go there.
    if (MoveAside(file).empty()) return OpenSession(folder, durability);
    const fs::path copy = folder / kLastGood;
    std::error_code ec;
    if (fs::exists(copy, ec)) {
        // Copied rather than renamed, so the last good copy remains for LastGoodString and for
        // another restore.
        fs::copy_file(copy, file, fs::copy_options::overwrite_existing, ec);
        if (!ec) {
            try {
                Opened opened{open(file), KeyValueStore::Recovery::Restored, {}};
                Log::Warning("[Store] the store was restored from its last good copy \"{}\"", copy.string());
                return opened;
            } catch (const StoreError&) {
                // The copy was unusable as well; moving it aside frees the name for the new store
                // below.
                MoveAside(file);
            }
        }
    }
    try {
        Opened opened{open(file), KeyValueStore::Recovery::StartedAfresh, {}};
        Log::Error("[Store] no good copy of the store: starting a new one");
        return opened;
    } catch (const StoreError&) {
        return OpenSession(folder, durability);
    }
}

StoreOpener::Opened StoreOpener::OpenSession(const fs::path& folder, KeyValueStore::Durability durability) {
    std::string pattern = (fs::temp_directory_path() / "crumbwise-session-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a buffer it can modify.
    if (!::mkdtemp(pattern.data())) throw StoreError("cannot create a folder for a session store");
    const fs::path session = pattern;
    const fs::path file = folder / kFile;
    std::error_code ec;
    // The log holds the latest writes; a copy of the file alone would miss them.
    for (const char* suffix : {"", "-wal"}) {
        // The index is not copied, because SQLite rebuilds it from the log.
        const fs::path from = WithSuffix(file, suffix);
        if (fs::is_regular_file(from, ec)) fs::copy_file(from, WithSuffix(session / kFile, suffix), ec);
    }
    Opened opened{nullptr, KeyValueStore::Recovery::NotKept, session};
    try {
        opened.store = std::make_unique<KeyValueStore>(session / kFile, std::chrono::seconds(2), durability);
    } catch (const StoreError&) {
        // Even the save cannot be read: a fresh session store, the save left where it is.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(WithSuffix(session / kFile, suffix), ec);
        // Not caught here: a second failure leaves Open as a StoreError.
        opened.store = std::make_unique<KeyValueStore>(session / kFile, std::chrono::seconds(2), durability);
    }
    Log::Error("[Store] \"{}\" cannot be written: the save is read, this session's progress will not be kept",
               folder.string());
    return opened;
}

std::optional<std::string> StoreOpener::LastGoodString(const fs::path& folder, std::string_view key) {
    const fs::path copy = folder / kLastGood;
    std::error_code ec;
    if (!fs::is_regular_file(copy, ec)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // The typeof test keeps SQLite from converting numbers: a key holding the integer 5 gives
        // nothing, not "5".
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'text'", -1,
                               &s, nullptr) == SQLITE_OK) {
            // A null pointer would bind SQL NULL, which equals no key, so an empty view is bound
            // as "". SQLITE_STATIC makes no copy; `key` must outlive the statement.
            sqlite3_bind_text64(s, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (sqlite3_step(s) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                // Taking the byte count keeps text that contains NUL characters whole.
                value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            }
        }
        sqlite3_finalize(s);
    }
    // Runs after a failed open too, since SQLite usually hands back a handle even then. The
    // statement must be finalized first, or the close is refused.
    sqlite3_close(db);
    return value;
}

} // namespace cw
