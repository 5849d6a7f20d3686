/*
 * Connects a page of widgets to the labels that echo them, then fills a list with rows from a
 * template. Awake does all the wiring and skips any widget whose reference is empty. The toggle
 * and slider each use one function both as listener and for a first call, so their labels are
 * right before anything changes.
 */
#include "engine/gallery/GalleryController.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

#include <fmt/format.h>

#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(GalleryController);

void GalleryController::Bind(FieldBinder& b, GalleryController& g) {
    b.Ref("tapButton", g.tapButton);
    b.Ref("tapLabel", g.tapLabel);
    b.Ref("pressedButton", g.pressedButton);
    b.Ref("toggle", g.toggle);
    b.Ref("toggleLabel", g.toggleLabel);
    b.Ref("slider", g.slider);
    b.Ref("sliderLabel", g.sliderLabel);
    b.Ref("input", g.input);
    b.Ref("inputEcho", g.inputEcho);
    b.Ref("rowsContent", g.rowsContent);
    b.Field("rowTemplate", g.rowTemplate);
    b.Field("rowCount", g.rowCount);
    b.Field("rowHeight", g.rowHeight);
}

void GalleryController::Awake() {
    // The tap callback changes taps_, so it needs the controller alive. The other callbacks hold
    // just a label handle and work without it.
    Handle<GalleryController> self(this);
    if (Button* b = pressedButton.Get()) b->SetPressedLook(true);
    if (Button* b = tapButton.Get())
        b->onClick.AddListener([self] {
            if (!self) return;
            ++self->taps_;
            self->ShowTaps();
        });
    // Puts "Taps: 0" on the label before the first press.
    ShowTaps();
    if (Toggle* t = toggle.Get()) {
        auto show = [label = toggleLabel](bool on) {
            if (label) label->text = on ? "Sound on 音效开" : "Sound off 音效关";
        };
        t->onValueChanged.AddListener(show);
        show(t->IsOn());
    }
    if (Slider* s = slider.Get()) {
        auto show = [label = sliderLabel](float v) {
            // Rounded, not cut off: 0.456 shows 46%, not 45%.
            if (label) label->text = fmt::format("{}%", static_cast<int>(std::lround(v * 100)));
        };
        s->onValueChanged.AddListener(show);
        show(s->NormalizedValue());
    }
    if (InputField* f = input.Get())
        f->onEndEdit.AddListener([echo = inputEcho](const std::string& text) {
            if (echo) echo->text = text.empty() ? "" : "Hi, " + text + "!";
        });
    MakeRows();
}

void GalleryController::ShowTaps() {
    if (Text* t = tapLabel.Get()) t->text = fmt::format("Taps: {}", taps_);
}

// Rows are added to whatever the content already holds, so a second call would lay another set
// over the first.
void GalleryController::MakeRows() {
    RectTransform* content = rowsContent.Get();
    if (!content || rowTemplate.empty()) return;
    for (int i = 0; i < rowCount; ++i) {
        GameObject* row = Templates::Instantiate(rowTemplate, content->gameObject());
        // A template that cannot be made ends the whole job, and the content keeps its old size.
        if (!row) return;
        row->name = fmt::format("Row {}", i + 1);
        // Each row sits one height lower: at rowHeight 80 they are at 0, -80, -160.
        if (auto* rt = row->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, -rowHeight * i});
        if (auto* label = row->GetComponentInChildren<Text>())
            label->text = fmt::format("Level {}  第{}关", i + 1, i + 1);
        // The index starts at 0, so the tint falls on Row 2, Row 4 and so on.
        if (auto* image = row->GetComponent<Image>(); image && i % 2 == 1)
            image->color = {1, 0.93f, 0.97f, 1};
    }
    // Sized to hold all rows: 20 rows of 80 make 1600.
    content->SetSizeWithCurrentAnchors(1, rowHeight * rowCount);
}

} // namespace cw
