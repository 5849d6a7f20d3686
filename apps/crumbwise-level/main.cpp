/*
 * Checks level files from the command line and reports what would keep each one from being played.
 * main turns every argument into a list of files, and Check takes each file through loading, the
 * playability test and the bundle test, printing the board and the findings as it goes. The only
 * state carried between files is the pair of counters in main. Exit code 0 means no problem, 1 at
 * least one, and 2 a wrong command line.
 */
#include "board/LevelAsset.hpp"
#include "board/LevelLoader.hpp"
#include "board/LevelPlayability.hpp"
#include "board/LevelPrinter.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Usage() {
    std::printf(
        "usage: crumbwise-level check PATH...\n"
        "  Loads each level file, or every level file (N.json) under each folder, reports every\n"
        "  problem with its file and cell, prints the board, and exits 1 when any level has a problem.\n"
        "  Besides what the game cannot read, it refuses boards on which no swap can ever line up three\n"
        "  pieces and targets that can never all be met.\n");
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsNumber(const std::string& s) {
    // The length limit keeps std::stoi in range for the callers: eight digits give at most
    // 99999999, which fits an int.
    return !s.empty() && s.size() < 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Level files under a folder: N.json, in level order.
std::vector<fs::path> LevelFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            IsNumber(entry.path().stem().string()))
            files.push_back(entry.path());
    // Directory iteration has no fixed order. Comparing numbers puts 9.json before 10.json, which
    // comparing text would not; files with the same number in different folders fall back to path
    // order, so the output is repeatable.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const int la = std::stoi(a.stem().string()), lb = std::stoi(b.stem().string());
        return la != lb ? la < lb : a < b;
    });
    return files;
}

// A level file in a bundle folder must sit in the bundle the game looks in.
std::optional<std::string> BundleProblem(const fs::path& file) {
    const std::string stem = file.stem().string();
    const std::string folder = file.parent_path().filename().string();
    // Only a numbered file directly inside a Level_ folder is judged; a draft kept elsewhere
    // passes.
    if (!IsNumber(stem) || folder.rfind("Level_", 0) != 0) return std::nullopt;
    const int bundle = cw::LevelAsset::BundleOf(std::stoi(stem));
    if (folder == "Level_" + std::to_string(bundle)) return std::nullopt;
    return "level " + stem + " is in " + folder + "; the game looks for it in Level_" +
           std::to_string(bundle);
}

void Print(const char* kind, const cw::LevelError& e) {
    std::printf("  %s: %s\n", kind, e.Text().c_str());
}

// True when the level has no problem.
bool Check(const fs::path& file) {
    const std::string name = file.generic_string();
    std::optional<std::string> text = ReadFile(file);
    if (!text) {
        std::printf("%s: cannot be read\n", name.c_str());
        return false;
    }
    cw::LevelLoader level;
    // Files the level refers to are looked up relative to the level's own folder, and one that
    // cannot be read reaches the loader as an empty optional.
    const fs::path folder = file.parent_path();
    level.LoadLevelText(
        *text, name, [&folder](std::string_view relative) { return ReadFile(folder / fs::path(relative)); },
        cw::LevelLoader::Mode::CheckAll);
    // A separate list, so that the playability and bundle problems can join the loader's.
    // Playability is tested only when loading gave no error.
    std::vector<cw::LevelError> errors = level.Errors();
    // A level that loads may still be one no player could win.
    if (errors.empty())
        for (auto& problem : cw::LevelPlayability::Problems(level))
            errors.push_back(std::move(problem));
    // This needs nothing but the path, so a misplaced file is reported even when its content
    // failed to load.
    if (auto problem = BundleProblem(file)) errors.push_back({name, "", -1, -1, -1, *problem});
    std::printf("%s: %s\n%s", name.c_str(), cw::LevelPrinter::Summary(level).c_str(),
                cw::LevelPrinter::Board(level).c_str());
    for (const auto& w : level.Warnings())
        Print("warning", w);
    for (const auto& e : errors)
        Print("error", e);
    // Warnings are printed but do not count: a level with warnings alone is still ok.
    std::printf("  %s\n\n", errors.empty() ? "ok" : "NOT PLAYABLE");
    return errors.empty();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "check") != 0) {
        Usage();
        return argc >= 2 && !std::strcmp(argv[1], "--help") ? 0 : 2;
    }
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    int levels = 0, failed = 0;
    for (int a = 2; a < argc; ++a) {
        const fs::path path(argv[a]);
        // With an error code these queries do not throw; a path that cannot be examined ends up in
        // the last branch.
        std::error_code ec;
        std::vector<fs::path> files;
        if (fs::is_directory(path, ec)) {
            files = LevelFiles(path);
            if (files.empty()) {
                std::printf("%s: no level files (N.json) in this folder\n", argv[a]);
                ++failed;
            }
        } else if (fs::exists(path, ec)) {
            // A file named directly is checked whatever its name is; the N.json filter applies to
            // folders only.
            files = {path};
        } else {
            // A path that gives no file counts as failed, so a mistyped argument cannot end in
            // exit code 0.
            std::printf("%s: no such file or folder\n", argv[a]);
            ++failed;
        }
        for (const auto& f : files) {
            ++levels;
            if (!Check(f)) ++failed;
        }
    }
    std::printf("%d level%s checked, %d with problems\n", levels, levels == 1 ? "" : "s", failed);
    return failed ? 1 : 0;
}
