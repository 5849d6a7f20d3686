#include "ui/LocalizedDict.hpp"

#include "ui/LResources.hpp"

#include "engine/app/AppLocal.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cw {
namespace {

// A string table's members in file order; nothing when its text is not a table.
using Members = std::optional<std::vector<std::pair<std::string, std::string>>>;

// Every App loads the same tables: each text is parsed once per process, and again only when the
// text found for its path is another (a patch, another language).
std::shared_ptr<const Members> Parse(std::string_view path, std::string&& text) {
    struct Parsed {
        std::string text;
        std::shared_ptr<const Members> members;
    };
    static std::mutex mutex;
    static std::unordered_map<std::string, Parsed> parsed;
    std::lock_guard lock(mutex);
    Parsed& table = parsed[std::string(path)];
    if (table.members && table.text == text) return table.members;
    Members members;
    if (const std::optional<JObject> object = JToken::OptParse(text).GetObject()) {
        members.emplace();
        for (const auto& [key, value] : *object) members->emplace_back(key, value.OptString());
    }
    table.text = std::move(text);
    table.members = std::make_shared<const Members>(std::move(members));
    return table.members;
}

} // namespace

LocalizedDict& LocalizedDict::Ins() {
    return AppLocal<LocalizedDict>();
}

void LocalizedDict::Load(std::string_view path) {
    std::optional<std::string> text = LResources::LoadText(path);
    if (!text) {
        Log::Error("没有找到当前语言对应的资源{}", path);
        return;
    }
    const std::shared_ptr<const Members> members = Parse(path, std::move(*text));
    if (!*members) {
        Log::Error("[LocalizedDict] \"{}\" is not a JSON object of strings", path);
        return;
    }
    for (const auto& [key, localized] : **members) {
        auto [it, added] = Dict.try_emplace(key, localized);
        if (!added) {
            Log::Error("发现重复的key{},将替换该key对应的值", key);
            it->second = localized;
        }
    }
}

std::string LocalizedDict::Localized(std::string_view key, std::span<const LArg> args) const {
    auto it = Dict.find(key);
    std::string result;
    if (it != Dict.end()) result = args.empty() ? it->second : LocalizedUtil::Format(it->second, args);
    if (!result.empty()) return LocalizedUtil::RecoverNewLine(result);
    Log::Error("没有找到相应的本地化字符串:{}", key);
    return std::string(key);
}

} // namespace cw
