#pragma once

#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class Text;
class WebRequest;

// What a desktop player sees where a phone would open its store's payment sheet: a card over the
// game with the product and its price, and buttons to pay, to cancel and to make the payment fail
// (as a declined card would), so every outcome can be tried on a desktop.
class StoreOverlay : public Component {
public:
    enum class Outcome { Paid, Cancelled, Failed };
    static constexpr int kSortingOrder = 30000; // over every popup of the game

    // The payment itself, started when the player pays: a transfer to the payment provider whose
    // success makes the outcome Paid and whose failure Failed.
    using Checkout = std::function<std::shared_ptr<WebRequest>()>;

    // Puts the dialog on the running game; false when no game is running to show it in.
    // `done` is called once, when the dialog closes (the back key cancels, but not while paying).
    static bool Show(const std::string& product, const std::string& price, std::function<void(Outcome)> done,
                     Checkout checkout = {});
    static StoreOverlay* Current();

    // Ends the dialog with `outcome`.
    void Close(Outcome outcome);
    // The player pays: at once without a checkout, else once the provider has answered.
    void Pay();
    bool Paying() const { return request_ != nullptr; }

    void Update() override;

private:
    std::function<void(Outcome)> done_;
    Checkout checkout_;
    std::shared_ptr<WebRequest> request_;
    Text* status_ = nullptr;
    std::vector<GameObject*> choices_;
};

} // namespace cw
