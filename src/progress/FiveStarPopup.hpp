#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string_view>

namespace cw {

class Button;
class FieldBinder;

// The rating prompt: "like" sends the player to the store's rating page and is remembered; coming
// back from the store closes the prompt. Closing it otherwise lets it come again later.
class FiveStarPopup : public Component {
public:
    static constexpr std::string_view kReviewedKey = "hadAlreadyReview";

    Handle<Button> likeButton;
    Handle<Button> closeButton;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnLike();

    static void Bind(FieldBinder& b, FiveStarPopup& p);

private:
    void Close();
};

} // namespace cw
