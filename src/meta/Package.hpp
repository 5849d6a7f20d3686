#pragma once

#include "client/ClientEvent.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <string_view>

namespace cw {

class Button;
class FieldBinder;
class Text;

// The bag: what the player owns of the nine kinds a player uses (boosters, pre-level boosters and
// wheel tickets); a kind's frame shows only while the player owns some.
class Package : public Component {
public:
    Handle<Text> SingleBreaker;
    Handle<Text> RowBreaker;
    Handle<Text> ColumnBreaker;
    Handle<Text> RainbowBreaker;
    Handle<Text> OvenBreaker;
    Handle<Text> BeginFiveMoves;
    Handle<Text> BeginRainbow;
    Handle<Text> BeginBombBreaker;
    Handle<Text> Coupon;
    Handle<GameObject> package;
    Handle<GameObject> nothing;
    Handle<GameObject> line1;
    Handle<GameObject> line2;
    Handle<Button> closeButton;
    // The grid: shown frames close up in rows of `columns`, from the top left.
    int columns = 3;
    Vector2 cellSize{260, 260};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Refresh();
    // Frames shown, in the grid's order.
    int VisibleFrames() const { return visible_; }

    // The description key of an item object by its name; empty for any other name.
    static std::string_view DescriptionKey(std::string_view itemName);

    static void Bind(FieldBinder& b, Package& p);

private:
    int visible_ = 0;
    // A reward that lands while the bag is open shows in it.
    ClientEventListener freshListener_;
};

} // namespace cw
