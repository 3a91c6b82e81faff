#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Label.h"
#include "platform/scene/Scale9Sprite.h"

namespace platform {

enum class EditBoxEvent { Began, Changed, Ended, Return };
// "began", "changed", "ended", "return".
std::string_view editBoxEventName(EditBoxEvent event);

// How the keyboard treats the text: a password is shown as dots; sensitive text is kept out
// of predictive input; the others choose capitals.
enum class EditBoxInputFlag {
    Password,
    Sensitive,
    InitialCapsWord,
    InitialCapsSentence,
    InitialCapsAllCharacters
};
// The keyboard the box asks for.
enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
// What the keyboard's return key reads.
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

// A one-line text input over a nine-slice background. A tap on the box begins editing; the
// keyboard then types into it (insertText, deleteBackward, pressReturn, endEditing: what the
// window's keyboard and the tests call). One box edits at a time. The handler hears "began"
// when editing begins, "changed" after each change typed, "ended" when editing ends, and
// after it "return" when the return key ended it. Typed text is cut at the maximum length,
// counted in characters; text set by code is kept as it is and sends no event.
class EditBox : public Node {
  public:
    static constexpr int kTouchPriority = 1;
    // Room between the box's left edge and its text.
    static constexpr double kPadding = 5;

    using Handler = std::function<void(EditBoxEvent event, EditBox& box)>;

    static std::shared_ptr<EditBox> create(const Size& size,
                                           std::shared_ptr<Scale9Sprite> background);

    EditBox(const Size& size, std::shared_ptr<Scale9Sprite> background);

    // The box's size: the background and the text follow.
    void setPreferredSize(const Size& size);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    void setFont(std::string font, double fontSize);
    const std::string& fontName() const { return font_; }
    double fontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    // 0 or less: no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    EditBoxInputFlag inputFlag() const { return inputFlag_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputMode inputMode() const { return inputMode_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    KeyboardReturnType returnType() const { return returnType_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const std::shared_ptr<Scale9Sprite>& background() const { return background_; }
    // A disabled box takes no touches and does not begin editing; disabling ends the editing
    // under way.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool acceptsTouches() const override { return enabled_; }

    // What the box shows: the text (dots for a password), or the placeholder when empty.
    const std::string& displayedText() const { return shown_->string(); }

    // ---- the keyboard
    bool isEditing() const { return editing_; }
    // Ends the editing of another box first.
    void beginEditing();
    // Types text at the end, as far as the maximum length allows.
    void insertText(std::string_view utf8);
    // Removes the last character.
    void deleteBackward();
    void pressReturn();
    void endEditing();
    // The box being edited, or nullptr.
    static std::shared_ptr<EditBox> editingBox();

  private:
    bool onTouch(TouchPhase phase, const Vec2& world);
    void send(EditBoxEvent event);
    void finishEditing(bool returnKey);
    void layout();
    std::string visibleText() const;

    std::shared_ptr<Scale9Sprite> background_;
    std::shared_ptr<Label> shown_;
    std::string text_;
    std::string placeholder_;
    std::string font_ = "Helvetica";
    double fontSize_ = 24;
    Color3B fontColor_{0, 0, 0};
    Color3B placeholderColor_{0, 0, 0};
    int maxLength_ = 0;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::Sensitive;
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    Handler handler_;
    bool editing_ = false;
    bool enabled_ = true;
};

}  // namespace platform
