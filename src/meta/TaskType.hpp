#pragma once

#include <array>
#include <string_view>

namespace cw {

// The five daily tasks; the value is also the task's index and the suffix of its stored keys.
enum class TaskType { WatchAD = 0, UseProps = 1, PassLelve = 2, GetChease = 3, OnlineTime = 4 };

inline constexpr int kTaskTypeCount = 5;

inline constexpr std::array<std::string_view, kTaskTypeCount> kTaskTypeNames = {"WatchAD", "UseProps", "PassLelve",
                                                                               "GetChease", "OnlineTime"};

constexpr std::string_view TaskTypeName(TaskType t) { return kTaskTypeNames[static_cast<int>(t)]; }

} // namespace cw
