#include "client/WordFilterModule.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

namespace cw {

void WordFilterModule::Ready() {
    auto text = Resources::LoadText(txtName);
    if (!text) {
        Log::Warning("[WordFilter] no word list \"{}\"", txtName);
        return;
    }
    std::vector<std::string> words;
    std::string_view rest = *text;
    for (;;) {
        const std::size_t end = rest.find("\r\n");
        words.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    filterWords = std::move(words);
}

} // namespace cw
