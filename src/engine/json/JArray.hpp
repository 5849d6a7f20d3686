#pragma once

#include "engine/json/JToken.hpp"

#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

namespace cw {

// A token known to be an array when it was made: a handle with the same reference semantics as
// JToken.
class JArray : public JToken {
public:
    // Walks the elements by index, reading each afresh; elements added meanwhile are visited too.
    class Iterator {
    public:
        using value_type = JToken;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        JToken operator*() const { return _owner[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        void operator++(int) { ++_index; }
        bool operator==(std::default_sentinel_t) const { return _index >= _owner.Count(); }

    private:
        friend class JArray;
        explicit Iterator(JToken owner) : _owner(std::move(owner)) {}
        JToken _owner;
        std::size_t _index = 0;
    };

    // A new, empty array.
    JArray();
    // The array the text holds; an empty one when the text is malformed or holds another kind.
    static JArray OptParse(std::string_view text);

    // Appends a copy of value; a None or Null place becomes an array first.
    void Add(const JToken& value) const;

    [[nodiscard]] Iterator begin() const { return Iterator(*this); }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }

private:
    friend class JToken;
    explicit JArray(const JToken& place) : JToken(place) {}
};

} // namespace cw
