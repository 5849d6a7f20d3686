#include "engine/net/WWWForm.hpp"

#include <curl/curl.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace cw {
namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    // curl_easy_escape reads a length of 0 as "use strlen", so empty text must not reach it.
    if (text.empty()) return;
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("form field too long to encode");
    // The handle is unused by curl_easy_escape since curl 7.82.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    if (!escaped) throw std::bad_alloc();
    out += escaped.get();
}

} // namespace

void WWWForm::AddField(std::string_view name, std::string_view value) {
    fields_.emplace_back(name, value);
}

std::string WWWForm::Escape(std::string_view text) {
    std::string out;
    AppendEscaped(out, text);
    return out;
}

std::string WWWForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        if (!body.empty()) body += '&';
        AppendEscaped(body, name);
        body += '=';
        AppendEscaped(body, value);
    }
    return body;
}

} // namespace cw
