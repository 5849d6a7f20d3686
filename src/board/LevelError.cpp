/*
 * Builds one line of text from a problem's file, place, cell and message, skipping unset places.
 */
#include "board/LevelError.hpp"

#include <fmt/format.h>

namespace cw {

std::string LevelError::Text() const {
    std::string text = file;
    if (!where.empty()) text += ": " + where;
    if (cell >= 0) text += fmt::format(", cell {} (row {}, column {})", cell, row, column);
    return text + ": " + message;
}

} // namespace cw
