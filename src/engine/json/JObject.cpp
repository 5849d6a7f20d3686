/*
 * Makes, reads and edits JSON objects through JToken's path lookup, so each call works on the
 * document as it stands.
 */
#include "engine/json/JObject.hpp"

namespace cw {

static_assert(std::input_iterator<JObject::Iterator>);

JObject::JObject() : JToken(nlohmann::ordered_json::object()) {}

JObject JObject::OptParse(std::string_view text) {
    if (auto object = JToken::OptParse(text).GetObject()) return *std::move(object);
    return {};
}

bool JObject::ContainsKey(std::string_view name) const {
    // A member holding null counts as present: its kind is Null, not None.
    return (*this)[name].Kind() != JKind::None;
}

bool JObject::Remove(std::string_view name) const {
    // Leaving here keeps Place() from creating an absent object just to remove nothing.
    if (!ContainsKey(name)) return false;
    Place().erase(std::string(name));
    return true;
}

JObject::Iterator::value_type JObject::Iterator::operator*() const {
    const auto& members = _owner.Json()->get_ref<const nlohmann::ordered_json::object_t&>();
    const std::string& name = std::next(members.begin(), static_cast<std::ptrdiff_t>(_index))->first;
    return {name, _owner[name]};
}

} // namespace cw
