#include "ui/LocalizedDict.hpp"

#include "ui/LResources.hpp"

#include "engine/app/AppLocal.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"

namespace cw {

LocalizedDict& LocalizedDict::Ins() {
    return AppLocal<LocalizedDict>();
}

void LocalizedDict::Load(std::string_view path) {
    std::optional<std::string> text = LResources::LoadText(path);
    if (!text) {
        Log::Error("没有找到当前语言对应的资源{}", path);
        return;
    }
    const std::optional<JObject> table = JToken::OptParse(*text).GetObject();
    if (!table) {
        Log::Error("[LocalizedDict] \"{}\" is not a JSON object of strings", path);
        return;
    }
    for (const auto& [key, value] : *table) {
        std::string localized = value.OptString();
        auto [it, added] = Dict.try_emplace(key, localized);
        if (!added) {
            Log::Error("发现重复的key{},将替换该key对应的值", key);
            it->second = std::move(localized);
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
