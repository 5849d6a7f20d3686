/*
 * Sets objects active or inactive by the answer of a function found by name. Owners keep their
 * functions in one shared map. The component looks there once, in Awake, so the question must be
 * registered by then.
 */
#include "ui/ShowByFunc.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <map>

namespace cw {

CW_REGISTER_COMPONENT(ShowByFunc);

namespace {

// Built on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, ShowByFunc::Question, std::less<>>& Questions() {
    static std::map<std::string, ShowByFunc::Question, std::less<>> questions;
    return questions;
}

std::string Name(std::string_view target, std::string_view funcName) {
    return std::string(target) + "." + std::string(funcName);
}

} // namespace

void ShowByFunc::Register(std::string_view target, std::string_view funcName, Question question) {
    Questions()[Name(target, funcName)] = std::move(question);
}

void ShowByFunc::Unregister(std::string_view target, std::string_view funcName) {
    Questions().erase(Name(target, funcName));
}

void ShowByFunc::Bind(FieldBinder& b, ShowByFunc& s) {
    b.Field("InvokeTarget", s.InvokeTarget);
    b.Field("FuncName", s.FuncName);
    b.Field("Show", s.Show);
    b.Ref("Targets", s.Targets);
}

void ShowByFunc::Awake() {
    if (InvokeTarget.empty() || FuncName.empty()) return;
    auto found = Questions().find(Name(InvokeTarget, FuncName));
    // An unknown name or an empty function leaves the objects as they are.
    if (found == Questions().end() || !found->second) {
        Log::Error("ShowByFunc: {}.{} not found!", InvokeTarget, FuncName);
        return;
    }
    const bool r = found->second();
    // With Show false, an answer of true gives false here and hides the objects.
    const bool visible = Show ? r : !r;
    if (Targets.empty()) {
        gameObject()->SetActive(visible);
        return;
    }
    for (const auto& target : Targets)
        if (target) target->SetActive(visible);
}

} // namespace cw
