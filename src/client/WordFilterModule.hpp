#pragma once

#include "client/BaseModule.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The list of words masked in player texts.
class WordFilterModule : public BaseModule {
public:
    static constexpr std::string_view txtName = "WordFilter";

    void Init(std::function<void()> cb) override { cb(); }
    // Loads the word list: one word per "\r\n"-separated line of the text resource.
    void Ready() override;
    void Destroy() override {}

    // Masks the listed words in `content` into `result`. A word matches when its characters (with
    // every `replace_str` taken out of it) follow one another in order, case ignored, each at most
    // `filter_deep` + 1 characters after the one before; the characters from its first to its last
    // are each replaced by `replace_str`, and the search for that word goes on after them, so a
    // replacement holding the word never loops. With `check_only` the first match returns true
    // and nothing is replaced. True when a word was found.
    bool Filter(std::string_view content, std::string& result, int filter_deep = 1, bool check_only = false,
                bool bTrim = false, std::string_view replace_str = "*") const;

    // Absent while no list is loaded.
    std::optional<std::vector<std::string>> filterWords;
};

} // namespace cw
