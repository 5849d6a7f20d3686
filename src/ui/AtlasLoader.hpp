#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace cw {

class Atlas;

// Answers sprite-atlas requests by tag through the language-aware loader, so a language folder can
// hold its own atlas. Listening starts when the first scene has loaded.
class AtlasLoader {
public:
    using Answer = std::function<void(std::shared_ptr<const Atlas>)>;

    // Subscribes to scene loads once; the first one starts the answering.
    static void Install();
    // An atlas request: logged and answered at once while answering, ignored before.
    static void Request(std::string_view tag, const Answer& answer);
    static bool Listening();
    static void Reset();
};

} // namespace cw
