#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Selectable.hpp"

#include <string>

namespace cw {

class FieldBinder;
class Graphic;
class Image;
class Text;

// A one-line text field. A tap selects it and starts the platform's text entry (keyboard, input
// method); typed and composed text goes in at the caret, Backspace and Delete remove characters,
// Return or a tap elsewhere ends the edit. The caret blinks on unscaled time.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    // It does not shrink under the finger: it is where the text goes.
    InputField() { pressedScale = 1; }

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;  // shown while there is no text
    int characterLimit = 0;       // characters; 0: no limit
    bool password = false;        // shows a dot for each character
    float caretBlinkRate = 0.85f; // blinks per second
    float caretWidth = 4;         // canvas units
    Color caretColor{0.2f, 0.1f, 0.2f, 1};
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    bool IsFocused() const { return focused_; }
    // Caret position in characters from the start.
    int CaretPosition() const;
    void SetCaretPosition(int characters);
    // The input method's text not yet committed, shown at the caret.
    const std::string& Composition() const { return composition_; }
    bool CaretVisible() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // OK starts typing, and ends it.
    void FocusSubmit(bool down) override;
    // Up and down leave the field; left and right move the caret while typing.
    bool FocusMove(Vector2 direction) override;
    void FocusChanged(bool focused) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& text) override;
    void OnTextEditing(const std::string& composition, int cursor) override;
    void OnKeyDown(KeyCode key) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    static void Bind(FieldBinder& b, InputField& f);

private:
    void Set(std::string text, bool notify);
    void Changed();
    void UpdateCaret();
    void Restart() { blinkStart_ = -1; }

    std::string text_;
    std::string composition_;
    size_t caret_ = 0; // byte offset into text_
    bool focused_ = false;
    double blinkStart_ = 0;
    Handle<Image> caretImage_;
};

} // namespace cw
