#pragma once

#include "engine/scene/Component.hpp"

#include <functional>
#include <string>

namespace cw {

// What a desktop player sees where a phone would open its store's payment sheet: a card over the
// game with the product and its price, and buttons to pay, to cancel and to make the payment fail
// (as a declined card would), so every outcome can be tried on a desktop.
class StoreOverlay : public Component {
public:
    enum class Outcome { Paid, Cancelled, Failed };
    static constexpr int kSortingOrder = 30000; // over every popup of the game

    // Puts the dialog on the running game; false when no game is running to show it in.
    // `done` is called once, when the dialog closes (the back key cancels).
    static bool Show(const std::string& product, const std::string& price, std::function<void(Outcome)> done);
    static StoreOverlay* Current();

    // Ends the dialog with `outcome`.
    void Close(Outcome outcome);

private:
    std::function<void(Outcome)> done_;
};

} // namespace cw
