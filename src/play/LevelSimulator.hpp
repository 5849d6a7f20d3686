#pragma once

#include "board/BoardBot.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cw {

// Plays a level headless many times on the virtual clock with a bot, for level designers: how often
// it is won, how many moves it takes, what it scores.
class LevelSimulator {
public:
    struct Options {
        int level = 0;    // a shipped level by number, or
        std::string file; // a level file (read with the tilesets beside it)
        int games = 10;
        uint32_t seed = 1;
        BoardBot::Kind bot = BoardBot::Kind::Random;
        double maxGameSeconds = 1800; // virtual time; a game that runs longer is counted as lost
        int jobs = 1; // processes playing the games; the results do not depend on it
        // Every 20 ms frame stepped and every swap dragged by a finger, as on a screen: the reference
        // the fast path is checked against. Otherwise frames in which nothing happens are passed by,
        // no effects are made and swaps are made as a remote's cursor makes them: the same games.
        bool frameStepped = false;
    };

    // One game as it went: its seed, each swap (from row, from column, to row, to column), the end.
    struct Game {
        uint32_t seed = 0;
        std::vector<std::array<int, 4>> swaps;
        int score = 0;
        int star = 0;
        bool won = false;
        bool stuck = false;
        bool operator==(const Game&) const = default;
    };

    struct Result {
        int games = 0;
        int wins = 0;
        int64_t moves = 0;  // swaps made, over all games
        int64_t score = 0;  // summed over all games
        int64_t stars = 0;  // summed over all games
        int stuck = 0;      // games that ended with no swap left for the bot, or ran out of time
        double seconds = 0; // wall-clock time the games took
        int64_t framesStepped = 0; // frames the games ran, and those passed by as nothing happened
        int64_t framesPassed = 0;
        std::string error;  // set when the level could not be played at all
        std::vector<Game> played;              // in seed order
        std::map<std::string, int> logErrors; // each error the games logged, with how often
    };

    static Result Run(const Options& options);

private:
    // Plays games first, first + step, ... of the options' games in this process.
    static Result Play(const Options& options, int first, int step);
    // The games spread over `options.jobs` child processes, merged as one process would have played them.
    static Result PlayInProcesses(const Options& options);
};

} // namespace cw
