#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class Button;
class FieldBinder;
class InputField;
class RectTransform;
class Slider;
class Text;
class Toggle;

// Wires the widget gallery: the tap counter, the toggle and slider labels, the button shown
// pressed, and the scroll view's rows made from a row template. Every reference is optional, so
// the scene can grow (effects and sound demos) without touching this.
class GalleryController : public Component {
public:
    Handle<Button> tapButton;
    Handle<Text> tapLabel;
    Handle<Button> pressedButton;
    Handle<Toggle> toggle;
    Handle<Text> toggleLabel;
    Handle<Slider> slider;
    Handle<Text> sliderLabel;
    Handle<InputField> input;
    Handle<Text> inputEcho;
    Handle<RectTransform> rowsContent;
    std::string rowTemplate;
    int rowCount = 0;
    float rowHeight = 100;

    int Taps() const { return taps_; }

    void Awake() override;
    static void Bind(FieldBinder& b, GalleryController& g);

private:
    void ShowTaps();
    void MakeRows();
    int taps_ = 0;
};

} // namespace cw
