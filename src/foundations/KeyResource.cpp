/*
 * Finds a key resource, reads its file and extracts the two texts from its JSON. Every failure
 * along the way is reported as a CryptoError naming the resource.
 */
#include "foundations/KeyResource.hpp"

#include "foundations/CryptoError.hpp"
#include "foundations/FileIO.hpp"

#include "engine/resources/Resources.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace cw {
namespace {

std::string TextField(const nlohmann::json& doc, const char* name, std::string_view type,
                      std::string_view path) {
    auto it = doc.find(name);
    // Only presence and type are checked; an empty text passes here, and AESKey and DESKey enforce
    // the lengths.
    if (it == doc.end() || !it->is_string())
        throw CryptoError(fmt::format(R"({} resource "{}" has no text field "{}")", type, path, name));
    return it->get<std::string>();
}

} // namespace

KeyResource KeyResource::Load(std::string_view type, std::string_view path) {
    // Resources::LoadText caches, and a key must be read afresh on every use.
    auto file = Resources::Find(path);
    if (!file) throw CryptoError(fmt::format(R"({} resource "{}" not found)", type, path));
    std::string text;
    try {
        text = FileIO::ReadText(*file);
    } catch (const std::filesystem::filesystem_error& e) {
        // Converted so that key problems have one exception type, distinct from a failure on the
        // data file.
        throw CryptoError(fmt::format(R"({} resource "{}" cannot be read: {})", type, path, e.what()));
    }
    // With exceptions off, bad JSON yields a discarded value, which is no object either, so one
    // test covers both cases.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        throw CryptoError(fmt::format(R"({} resource "{}" is not a JSON object)", type, path));
    return KeyResource{TextField(doc, "key", type, path), TextField(doc, "iv", type, path)};
}

} // namespace cw
