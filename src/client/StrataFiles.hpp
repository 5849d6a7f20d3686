#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace cw {

// The reporting's files under "<data>/strata": session, config, param, and the event files
// "event/<Unix second>" plus "event/pending". Every write replaces its file in one step.
class StrataFiles {
public:
    using Json = nlohmann::ordered_json;

    explicit StrataFiles(std::filesystem::path root) : root_(std::move(root)) {}

    void EnsureFolders() const;
    std::filesystem::path Session() const { return root_ / "session"; }
    std::filesystem::path Config() const { return root_ / "config"; }
    std::filesystem::path Param() const { return root_ / "param"; }
    std::filesystem::path Pending() const { return root_ / "event" / "pending"; }
    std::filesystem::path Event(std::int64_t number) const {
        return root_ / "event" / std::to_string(number);
    }

    // The numbers of the event files, oldest first; other names (pending, a write cut short) are skipped.
    std::vector<std::int64_t> EventNumbers() const;
    // `now`, or the first second after it whose event file does not exist yet.
    std::int64_t FreeEventNumber(std::int64_t now) const;

    // The file's JSON; `def` when it is missing or not JSON.
    static Json Read(const std::filesystem::path& file, Json def);
    // False (logged) when the file could not be written.
    static bool Write(const std::filesystem::path& file, const Json& value);
    static void Remove(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
};

} // namespace cw
