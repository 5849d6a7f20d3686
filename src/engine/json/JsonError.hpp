#pragma once

#include <stdexcept>

namespace cw {

// Base of what the JSON model raises, so online code can catch parse and type errors together.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not well-formed JSON.
class JsonParseError : public JsonError {
public:
    using JsonError::JsonError;
};

// A strict accessor met another kind (or a number its type cannot hold), or a write went through a
// value that cannot have members.
class JsonTypeError : public JsonError {
public:
    using JsonError::JsonError;
};

} // namespace cw
