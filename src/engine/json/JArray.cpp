#include "engine/json/JArray.hpp"

namespace cw {

static_assert(std::input_iterator<JArray::Iterator>);

JArray::JArray() : JToken(nlohmann::ordered_json::array()) {}

JArray JArray::OptParse(std::string_view text) {
    if (auto array = JToken::OptParse(text).GetArray()) return *std::move(array);
    return {};
}

void JArray::Add(const JToken& value) const {
    // Copy first: Place() may reshape the document value lives in (a Null place becomes an array).
    nlohmann::ordered_json copy = value.StoredValue();
    Place(nlohmann::ordered_json::value_t::array).push_back(std::move(copy));
}

} // namespace cw
