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

    // Absent while no list is loaded.
    std::optional<std::vector<std::string>> filterWords;
};

} // namespace cw
