// crumbwise-sim: plays a level headless with a bot and prints how it went, for level designers.
#include "play/LevelSimulator.hpp"

#include "engine/core/Log.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <algorithm>

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: crumbwise-sim LEVEL-OR-FILE [--games N] [--seed S] [--bot random|greedy]\n"
                 "  LEVEL-OR-FILE  a shipped level number, or a level file\n"
                 "  --games N      games to play (default 10)\n"
                 "  --seed S       random seed of the first game; game k uses S + k (default 1)\n"
                 "  --bot KIND     random: any possible swap; greedy: the largest immediate clear\n"
                 "  --jobs N       processes playing the games (default: every core); the results do not change\n"
                 "  --record FILE  writes each game to FILE: seed, result, score, stars and its swaps\n"
                 "  --frame-stepped  steps every frame and drags every swap, as on a screen (slow; the\n"
                 "                 fast default passes the frames in which nothing happens: the same games)\n");
}

// Digits only, so main takes "12" as a level number but "-5" or "12.json" as a file name. Empty
// text is not a number.
bool IsNumber(const char* text) {
    if (!*text) return false;
    for (const char* c = text; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

// One line per game: "seed S won|lost|stuck score N stars N swaps r,c>r,c ...".
bool WriteRecord(const std::string& path, const cw::LevelSimulator::Result& r) {
    // Opening with "w" replaces the record of an earlier run.
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    for (const cw::LevelSimulator::Game& g : r.played) {
        // Stuck is tested first, so a stuck game is recorded as stuck whatever its won flag says.
        std::fprintf(out, "seed %u %s score %d stars %d swaps", g.seed, g.stuck ? "stuck" : g.won ? "won" : "lost",
                     g.score, g.star);
        // A swap holding 3, 4, 3, 5 is written as " 3,4>3,5"; the leading space separates it from
        // the word or swap before it.
        for (const auto& s : g.swaps) std::fprintf(out, " %d,%d>%d,%d", s[0], s[1], s[2], s[3]);
        std::fputc('\n', out);
    }
    // Closing writes out what is still buffered, so a disk that fills up at this point makes the
    // record fail too.
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help")) {
        Usage();
        return argc < 2 ? 2 : 0;
    }
    cw::LevelSimulator::Options options;
    // hardware_concurrency may return 0 when the number of cores is unknown; the maximum keeps at
    // least one job.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string record;
    if (IsNumber(argv[1]))
        options.level = std::atoi(argv[1]);
    else
        options.file = argv[1];
    for (int i = 2; i < argc; ++i) {
        // An option that needs a value matches only when another argument follows. As the last
        // argument it falls through to the usage text and exit code 2.
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--games") && more) {
            // Text that is not a number becomes 0 here and is refused by the range check after the
            // loop.
            options.games = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seed") && more) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!std::strcmp(argv[i], "--jobs") && more && IsNumber(argv[i + 1])) {
            options.jobs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--frame-stepped")) {
            options.frameStepped = true;
        } else if (!std::strcmp(argv[i], "--record") && more) {
            record = argv[++i];
        } else if (!std::strcmp(argv[i], "--bot") && more) {
            const std::string kind = argv[++i];
            if (kind != "random" && kind != "greedy") {
                Usage();
                return 2;
            }
            options.bot = kind == "greedy" ? cw::BoardBot::Kind::Greedy : cw::BoardBot::Kind::Random;
        } else {
            Usage();
            return 2;
        }
    }
    // The level number matters only when no file was given; the argument "0" is a number, so it is
    // refused here and not opened as a file.
    if (options.games <= 0 || options.jobs <= 0 || (options.file.empty() && options.level <= 0)) {
        Usage();
        return 2;
    }
    // The games' errors are reported once each, with their count, after the results.
    cw::Log::SetConsoleEnabled(false);

    // Console logging is off by now, so errors logged during the games come back in the result.
    // They are printed before the test for a failed run, so that they are seen in both cases.
    const cw::LevelSimulator::Result r = cw::LevelSimulator::Run(options);
    for (const auto& [message, count] : r.logErrors)
        std::fprintf(stderr, "crumbwise-sim: error (%d times): %s\n", count, message.c_str());
    if (!r.error.empty()) {
        std::fprintf(stderr, "crumbwise-sim: %s\n", r.error.c_str());
        return 1;
    }
    // A double, so that the averages below keep their fractions: 7 wins in 10 games print as 70.0
    // %.
    const double games = r.games;
    // The last seed is the first plus the games minus one: 10 games from seed 1 show 1..10.
    std::printf("games            %d (%s bot, seeds %u..%u)\n", r.games,
                options.bot == cw::BoardBot::Kind::Greedy ? "greedy" : "random", options.seed,
                options.seed + static_cast<uint32_t>(r.games) - 1);
    std::printf("win rate         %.1f %%\n", 100.0 * r.wins / games);
    std::printf("moves used       %.2f per game\n", r.moves / games);
    std::printf("score            %.0f per game\n", r.score / games);
    // Lost games are left out of this average: 12 stars over 5 wins print 2.40. Without a win the
    // division is skipped and 0.00 is shown.
    std::printf("stars            %.2f per won game\n", r.wins ? static_cast<double>(r.stars) / r.wins : 0.0);
    if (r.stuck) std::printf("stuck            %d games (no swap left, or out of time)\n", r.stuck);
    std::printf("moves per second %.0f (%.2f s wall clock)\n", r.seconds > 0 ? r.moves / r.seconds : 0.0, r.seconds);
    // The record is written last, so a file that cannot be written costs the exit code but not the
    // printed results.
    if (!record.empty() && !WriteRecord(record, r)) {
        std::fprintf(stderr, "crumbwise-sim: cannot write %s\n", record.c_str());
        return 1;
    }
    return 0;
}
