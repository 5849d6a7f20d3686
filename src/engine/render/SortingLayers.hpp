#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The sorting layers of world drawing, back to front. The list can be replaced from the data file
// "SortingLayers" ({"layers": ["Background", ...]}) when it exists.
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // Position of a layer, back to front; an unknown name sorts as "Default" (logged once per name).
    static int IndexOf(std::string_view name);
    static void Set(std::vector<std::string> names);
    // Back to the built-in list, then the data file's if there is one.
    static void Reload();
};

} // namespace cw
