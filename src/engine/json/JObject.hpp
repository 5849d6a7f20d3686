#pragma once

#include "engine/json/JToken.hpp"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace cw {

// A token known to be an object when it was made: a handle with the same reference semantics as
// JToken. Members keep the order they were added in, so ToString is stable.
class JObject : public JToken {
public:
    // Walks the members by position, reading each afresh; members added meanwhile are visited too.
    class Iterator {
    public:
        using value_type = std::pair<std::string, JToken>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        value_type operator*() const;
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        void operator++(int) { ++_index; }
        bool operator==(std::default_sentinel_t) const { return _index >= _owner.Count(); }

    private:
        friend class JObject;
        explicit Iterator(JToken owner) : _owner(std::move(owner)) {}
        JToken _owner;
        std::size_t _index = 0;
    };

    // A new, empty object.
    JObject();
    // The object the text holds; an empty one when the text is malformed or holds another kind.
    static JObject OptParse(std::string_view text);

    [[nodiscard]] bool ContainsKey(std::string_view name) const;
    // False when there was no such member.
    bool Remove(std::string_view name) const; // NOLINT(modernize-use-nodiscard): often not needed

    [[nodiscard]] Iterator begin() const { return Iterator(*this); }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }

private:
    friend class JToken;
    explicit JObject(const JToken& place) : JToken(place) {}
};

} // namespace cw
