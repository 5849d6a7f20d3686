#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace cw::platform {

// The reference server's SQLite database: everything it is told survives a restart. Values are
// always bound, never spliced into the SQL text. One connection, used by one thread at a time.
class PlatformStore {
public:
    using Value = std::variant<std::monostate, std::int64_t, std::string>;
    using Row = std::vector<Value>;

    // Opens (creating) "platform.db" in `folder` and makes the tables; throws std::runtime_error.
    explicit PlatformStore(const std::filesystem::path& folder);
    ~PlatformStore();
    PlatformStore(const PlatformStore&) = delete;
    PlatformStore& operator=(const PlatformStore&) = delete;

    // Runs one statement; the number of rows it changed.
    int Exec(std::string_view sql, const std::vector<Value>& binds = {});
    std::vector<Row> Query(std::string_view sql, const std::vector<Value>& binds = {});
    // Runs `work` inside one transaction, rolled back when it throws.
    template <typename F> auto Transaction(F&& work) {
        std::lock_guard lock(mutex_);
        Exec("BEGIN IMMEDIATE");
        try {
            auto result = work();
            Exec("COMMIT");
            return result;
        } catch (...) {
            Exec("ROLLBACK");
            throw;
        }
    }
    std::recursive_mutex& Mutex() { return mutex_; }

    std::optional<std::string> Setting(std::string_view key);
    void SetSetting(std::string_view key, std::string_view value);

    static std::string Text(const Value& v) {
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
    }
    static std::int64_t Int(const Value& v) {
        return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
    }

private:
    void Migrate();

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
};

} // namespace cw::platform
