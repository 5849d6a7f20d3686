/*
 * Edits one line of text at a caret kept as a byte offset into UTF-8. Selection starts and ends an
 * edit: OnSelect opens the platform's text input, the text and key handlers change text_ and
 * caret_ while focused_ is set, and OnDeselect closes it and reports the result. Text still being
 * composed stays apart from text_ until it is committed. LateUpdate then rebuilds what the Text
 * component shows and places the caret, so handlers only need to change the state.
 */
#include "engine/ui/InputField.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(InputField);

namespace {

// Keeps what a one-line field can show: no control characters, no line breaks.
std::string Printable(std::string_view s) {
    std::string out;
    for (size_t pos = 0; pos < s.size();) {
        const char32_t c = Utf8::Next(s, pos);
        // Whole code points are kept or dropped, so a multi-byte character is never split; "a\nb"
        // becomes "ab".
        if (c >= 0x20 && c != 0x7F) Utf8::Append(out, c);
    }
    return out;
}

} // namespace

void InputField::Bind(FieldBinder& b, InputField& f) {
    BindSelectable(b, f);
    b.Ref("textComponent", f.textComponent);
    b.Ref("placeholder", f.placeholder);
    b.Field("characterLimit", f.characterLimit);
    b.Field("password", f.password);
    b.Field("caretBlinkRate", f.caretBlinkRate);
    b.Field("caretWidth", f.caretWidth);
    b.Field("caretColor", f.caretColor);
    b.Field("text", f.text_);
}

void InputField::Awake() {
    Selectable::Awake();
    // Bind writes text_ directly, without the filter in Set, so bound text is filtered here.
    text_ = Printable(text_);
    caret_ = text_.size();
    // The caret is a child of the text so it draws over it and moves with it.
    if (Text* t = textComponent.Get()) {
        GameObject* caret = GameObject::Create("Caret", t->gameObject());
        auto* rt = caret->AddComponent<RectTransform>();
        // Anchored to the lower left corner of the text, with the pivot at the caret's foot;
        // UpdateCaret computes its position for exactly this setup.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0};
        auto* image = caret->AddComponent<Image>();
        image->raycastTarget = false;
        image->SetEnabled(false);
        caretImage_ = image;
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Ends the edit, so that a disabled field does not keep the platform's text input open.
    if (focused_) DeactivateInputField();
}

int InputField::CaretPosition() const {
    return static_cast<int>(Utf8::Length(std::string_view(text_).substr(0, caret_)));
}

void InputField::SetCaretPosition(int characters) {
    // Turns characters into bytes: position 1 in "éa" is byte offset 2. Negative positions count
    // as 0.
    caret_ = Utf8::Advance(text_, 0, static_cast<size_t>(std::max(characters, 0)));
    Restart();
}

// The text is filtered and cut before the comparison, so a value that ends up equal to the current
// one raises no event.
void InputField::Set(std::string text, bool notify) {
    text = Printable(text);
    if (characterLimit > 0 && Utf8::Length(text) > static_cast<size_t>(characterLimit))
        text.resize(Utf8::Advance(text, 0, static_cast<size_t>(characterLimit)));
    if (text == text_) return;
    text_ = std::move(text);
    caret_ = std::min(caret_, text_.size());
    if (notify) onValueChanged.Invoke(text_);
}

// Goes through the event system when there is one, so that keys and text are sent here; otherwise
// the field selects itself.
void InputField::ActivateInputField() {
    if (EventSystem* es = EventSystem::Current()) {
        es->SetSelectedGameObject(gameObject());
    } else {
        OnSelect();
    }
}

// Clears the selection only if it is this field's, so another object's selection is left alone.
// Does nothing when the field is neither selected nor focused.
void InputField::DeactivateInputField() {
    EventSystem* es = EventSystem::Current();
    if (es && es->CurrentSelectedGameObject() == gameObject()) {
        es->SetSelectedGameObject(nullptr);
    } else if (focused_) {
        OnDeselect();
    }
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable() && !focused_) ActivateInputField();
}

// Nothing is left to do on the click, since the press already started the edit.
void InputField::OnPointerClick(PointerEventData&) {}

void InputField::FocusSubmit(bool down) {
    if (!down || !IsInteractable()) return;
    if (focused_)
        DeactivateInputField();
    else
        ActivateInputField();
}

bool InputField::FocusMove(Vector2 direction) {
    if (!focused_) return false;
    if (direction.x != 0) {
        // The arrow is used up even at either end of the text, so sideways moves never leave the
        // field during an edit.
        OnKeyDown(direction.x < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow);
        return true;
    }
    DeactivateInputField();
    return false;
}

void InputField::FocusChanged(bool focused) {
    if (!focused) DeactivateInputField();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    composition_.clear();
    // Each edit starts with the caret at the end, wherever it was before.
    caret_ = text_.size();
    Restart();
    if (InputSystem* in = InputSystem::Current())
        if (auto* rt = GetComponent<RectTransform>()) in->StartTextInput(rt->ScreenRect());
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the callback below, so that a handler which deactivates the field again does
    // not raise onEndEdit twice.
    focused_ = false;
    composition_.clear();
    if (InputSystem* in = InputSystem::Current()) in->StopTextInput();
    // A handler of onEndEdit may destroy this field, so the handle is checked before any member is
    // used again.
    Handle<InputField> self(this);
    onEndEdit.Invoke(text_);
    if (self) UpdateCaret();
}

void InputField::OnTextInput(const std::string& typed) {
    if (!focused_) return;
    // Committed text takes the place of the composition that was shown for it.
    composition_.clear();
    std::string add = Printable(typed);
    if (characterLimit > 0) {
        const size_t have = Utf8::Length(text_);
        // Only what fits is inserted: with a limit of 10 and 8 characters present, typing 5 adds
        // the first 2.
        const size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - have;
        add.resize(Utf8::Advance(add, 0, room));
    }
    Restart();
    if (add.empty()) return;
    text_.insert(caret_, add);
    // The caret moves before the event is raised, so handlers see text and caret in step.
    caret_ += add.size();
    Changed();
}

void InputField::OnTextEditing(const std::string& composition, int) {
    if (!focused_) return;
    // Only the preview changes here, so onValueChanged is not raised until the text is committed.
    composition_ = Printable(composition);
    Restart();
}

void InputField::OnKeyDown(KeyCode key) {
    if (!focused_) return;
    // Any key restarts the blink, so the caret shows at once where it moves.
    Restart();
    // While the input method composes, its own keys edit the composition.
    if (!composition_.empty() && key != KeyCode::Return) return;
    switch (key) {
    case KeyCode::Backspace:
        if (caret_ > 0) {
            // Removes all the bytes of the character before the caret, which may be more than one.
            const size_t prev = Utf8::Previous(text_, caret_);
            text_.erase(prev, caret_ - prev);
            caret_ = prev;
            Changed();
        }
        break;
    case KeyCode::Delete:
        if (caret_ < text_.size()) {
            size_t next = caret_;
            Utf8::Next(text_, next);
            text_.erase(caret_, next - caret_);
            Changed();
        }
        break;
    case KeyCode::LeftArrow:
        caret_ = Utf8::Previous(text_, caret_);
        break;
    case KeyCode::RightArrow:
        if (caret_ < text_.size()) Utf8::Next(text_, caret_);
        break;
    case KeyCode::Home:
        caret_ = 0;
        break;
    case KeyCode::End:
        caret_ = text_.size();
        break;
    case KeyCode::Return:
        DeactivateInputField();
        break;
    default:
        break;
    }
}

void InputField::Changed() {
    onValueChanged.Invoke(text_);
}

bool InputField::CaretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0) return true;
    // Shown for the first half of each period: at 0.85 blinks a second that is about 0.59 of every
    // 1.18 seconds.
    const double period = 1.0 / caretBlinkRate;
    const double since = Time::unscaledTime() - blinkStart_;
    return std::fmod(since, period) < period / 2;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // A negative start is the mark left by Restart; the blink begins anew from this frame's time.
    if (blinkStart_ < 0) blinkStart_ = Time::unscaledTime();
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* t = textComponent.Get();
    if (!t) return;
    std::string shown = text_;
    // The composition is merged into a copy, and the caret is drawn after it. text_ and caret_
    // stay as they are.
    shown.insert(caret_, composition_);
    size_t caretAt = caret_ + composition_.size();
    if (password) {
        // One dot a character; the caret stays after the same number of them.
        static constexpr std::string_view kDot = "\u2022";
        // Counted in characters, then turned back into bytes of the masked text: a caret after 2
        // of 3 characters lands at byte 6, as the dot takes 3 bytes in UTF-8.
        const size_t before = Utf8::Length(std::string_view(shown).substr(0, caretAt));
        const size_t all = Utf8::Length(shown);
        shown.clear();
        for (size_t k = 0; k < all; ++k)
            shown += kDot;
        caretAt = before * kDot.size();
    }
    t->text = shown;
    // The placeholder also hides while text is only being composed. The check against t keeps the
    // field from disabling its own text when both references name one object.
    if (Graphic* p = placeholder.Get(); p && p != t) p->SetEnabled(shown.empty());
    Image* caret = caretImage_.Get();
    if (!caret) return;
    const bool visible = CaretVisible();
    if (caret->Enabled() != visible) caret->SetEnabled(visible);
    if (!visible) return;
    float lineHeight = 0;
    const Vector2 at = t->CaretLocalPosition(caretAt, &lineHeight);
    RectTransform* rt = caret->rectTransform();
    const Rect textRect = t->rectTransform()->GetRect();
    caret->color = caretColor;
    rt->sizeDelta = {caretWidth, lineHeight};
    // The caret position is in the text's local units, while the anchor is the rectangle's lower
    // left corner, so that corner is subtracted.
    rt->SetAnchoredPosition(at - textRect.Min());
}

} // namespace cw
