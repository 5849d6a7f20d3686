/*
 * Creates a uniquely named directory under the system's temporary path, builds paths and reads or
 * writes whole files beneath it, and deletes the tree when the object is destroyed. Key resources
 * go through the same write routine as other files.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh folder for one test, removed with its contents afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumbwise-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the buffer must be writable and the
        // path is taken from it only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes `bytes` to `name` inside the folder, creating sub-folders.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::string Read(std::string_view name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        // A file that cannot be opened gives an empty string, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A key resource as the build ships it: {"key": ..., "iv": ...}.
    std::filesystem::path WriteKey(std::string_view name, std::string_view key, std::string_view iv) const {
        return Write(std::string(name) + ".json", nlohmann::json{{"key", key}, {"iv", iv}}.dump());
    }

private:
    std::filesystem::path path_;
};
