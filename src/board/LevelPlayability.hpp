#pragma once

#include "board/LevelError.hpp"

#include <vector>

namespace cw {

class LevelLoader;

// What makes a level that loads unplayable: a board on which no swap can ever make a line, whatever
// the colours, and targets that can never all be met. The level tool refuses such levels.
class LevelPlayability {
public:
    // Every problem of a loaded level; empty when it can be played and won.
    static std::vector<LevelError> Problems(const LevelLoader& level);
    // True when some swap between two cells can line up three, for some colours.
    static bool CanEverMove(const LevelLoader& level);
};

} // namespace cw
