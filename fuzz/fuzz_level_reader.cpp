// A level file as a downloaded patch could bring it: read in both modes, the board printed.
#include "board/LevelLoader.hpp"
#include "board/LevelPrinter.hpp"
#include "engine/core/Log.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cw::Log::SetConsoleLevel(cw::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // An external tileset is read from the same input, so the second reader gets fuzzed too.
    const cw::LevelLoader::BesideReader beside = [text](std::string_view) { return std::string(text); };
    for (auto mode : {cw::LevelLoader::Mode::Play, cw::LevelLoader::Mode::CheckAll}) {
        cw::LevelLoader level;
        level.LoadLevelText(text, "fuzz.json", beside, mode);
        for (const cw::LevelError& e : level.Errors())
            (void)e.Text();
        (void)cw::LevelPrinter::Board(level);
        if (level.IsPlayable()) {
            (void)level.RandomCookie();
            (void)level.RandomGingerbread();
        }
    }
    return 0;
}
