#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class FieldBinder;

// Shows or hides objects by the answer of a named question ("VIPManager" "IsVip"), asked once when
// created. The questions are bool functions registered by the code that owns the answer.
class ShowByFunc : public Component {
public:
    using Question = std::function<bool()>;

    std::string InvokeTarget; // the owner's name, as registered
    std::string FuncName;
    bool Show = true; // false: visible when the answer is no
    std::vector<Handle<GameObject>> Targets;

    // A later registration of the same name replaces the earlier one.
    static void Register(std::string_view target, std::string_view funcName, Question question);
    static void Unregister(std::string_view target, std::string_view funcName);

    void Awake() override;
    static void Bind(FieldBinder& b, ShowByFunc& s);
};

} // namespace cw
