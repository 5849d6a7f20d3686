#pragma once

#include "board/BoardBot.hpp"

#include <cstdint>
#include <string>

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
    };

    struct Result {
        int games = 0;
        int wins = 0;
        int64_t moves = 0;  // swaps made, over all games
        int64_t score = 0;  // summed over all games
        int64_t stars = 0;  // summed over all games
        int stuck = 0;      // games that ended with no swap left for the bot, or ran out of time
        double seconds = 0; // wall-clock time the games took
        std::string error;  // set when the level could not be played at all
    };

    static Result Run(const Options& options);
};

} // namespace cw
