#pragma once

#include "engine/core/Handle.hpp"

#include <vector>

namespace cw {

class Item;

// A line of same-coloured pieces in the order the search collected them. Handles, because a line is
// kept while pieces of it are replaced or destroyed.
using MatchList = std::vector<Handle<Item>>;

} // namespace cw
