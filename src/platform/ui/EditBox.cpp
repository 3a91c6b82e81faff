/*
 * Holds a line of UTF-8 text, edits it at its end and shows as much of it as fits. A tap leads to
 * beginEditing, which makes this box the single one being edited; typing then changes the text,
 * lays it out and reports it. The editing box is kept in one static slot shared by all boxes, and
 * finishEditing is the common way out for the return key, a disabled box and another box taking
 * over.
 */
#include "platform/ui/EditBox.h"

#include "platform/core/Utf8.h"
#include "platform/render/TextMetrics.h"

namespace platform {

namespace {

constexpr std::string_view kPasswordDot = "\u2022";

// Weak, so the slot does not keep a removed box alive; locking it then gives nullptr.
std::weak_ptr<EditBox>& editingSlot() {
    static std::weak_ptr<EditBox> box;
    return box;
}

// Counts decoded characters, not bytes: the two-byte "é" counts as one. The loop relies on
// decodeUtf8 moving pos forward.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        decodeUtf8(text, &pos);
    }
    return count;
}

// The byte length of the first `count` characters.
std::size_t prefixBytes(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        decodeUtf8(text, &pos);
    }
    return pos;
}

// Where the last character starts.
std::size_t lastCharacterStart(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        start = pos;
        decodeUtf8(text, &pos);
    }
    return start;
}

}  // namespace

std::string_view editBoxEventName(EditBoxEvent event) {
    switch (event) {
        case EditBoxEvent::Began:
            return "began";
        case EditBoxEvent::Changed:
            return "changed";
        case EditBoxEvent::Ended:
            return "ended";
        case EditBoxEvent::Return:
            return "return";
    }
    return {};
}

std::shared_ptr<EditBox> EditBox::create(const Size& size,
                                         std::shared_ptr<Scale9Sprite> background) {
    return std::make_shared<EditBox>(size, std::move(background));
}

EditBox::EditBox(const Size& size, std::shared_ptr<Scale9Sprite> background)
    : background_(std::move(background)), shown_(Label::create()) {
    setAnchorPoint({0.5, 0.5});
    if (background_) {
        background_->setAnchorPoint({0.5, 0.5});
        addChild(background_, 0);
    }
    shown_->setAnchorPoint({0, 0.5});
    addChild(shown_, 1);
    setPreferredSize(size);
    // The dispatcher calls the handler only while the node lives.
    setTouchHandler([this](TouchPhase phase, const Vec2& world) { return onTouch(phase, world); },
                    {kTouchPriority, true});
}

void EditBox::setPreferredSize(const Size& size) {
    setContentSize(size);
    layout();
}

void EditBox::setText(std::string text) {
    text_ = std::move(text);
    layout();
}

void EditBox::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    layout();
}

void EditBox::setFont(std::string font, double fontSize) {
    font_ = std::move(font);
    fontSize_ = fontSize;
    layout();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    layout();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    layout();
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    inputFlag_ = flag;
    layout();
}

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) {
        endEditing();
    }
}

void EditBox::beginEditing() {
    if (editing_ || !enabled_) {
        return;
    }
    // The other box hears its "ended" before this one hears "began".
    if (const auto other = editingBox()) {
        other->endEditing();
    }
    // The flag and the slot are set before the event, so a handler already finds this box editing.
    editing_ = true;
    editingSlot() = std::static_pointer_cast<EditBox>(shared_from_this());
    send(EditBoxEvent::Began);
}

void EditBox::insertText(std::string_view utf8) {
    if (!editing_ || utf8.empty()) {
        return;
    }
    if (maxLength_ > 0) {
        const std::size_t have = characterCount(text_);
        // Text set by code may already exceed the limit, and the unsigned subtraction would then
        // wrap, hence the 0. With a limit of 5 and "abc" present, room is 2 and typing "xyz" adds
        // "xy".
        const std::size_t room = have >= static_cast<std::size_t>(maxLength_)
                                     ? 0
                                     : static_cast<std::size_t>(maxLength_) - have;
        utf8 = utf8.substr(0, prefixBytes(utf8, room));
    }
    // Nothing fitted, so no "changed" is sent.
    if (utf8.empty()) {
        return;
    }
    text_ += utf8;
    layout();
    send(EditBoxEvent::Changed);
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) {
        return;
    }
    // Erases from the last character's first byte to the end, so a multi-byte character goes whole
    // and the text stays valid UTF-8.
    text_.erase(lastCharacterStart(text_));
    layout();
    send(EditBoxEvent::Changed);
}

void EditBox::pressReturn() {
    finishEditing(true);
}

void EditBox::endEditing() {
    finishEditing(false);
}

std::shared_ptr<EditBox> EditBox::editingBox() {
    return editingSlot().lock();
}

// Does nothing unless the box is editing, so callers need not check. The flag is cleared before
// the events go out; a handler that calls endEditing again returns at once instead of sending
// "ended" twice.
void EditBox::finishEditing(bool returnKey) {
    if (!editing_) {
        return;
    }
    editing_ = false;
    // The slot is emptied only when it still names this box, so another box's editing is left
    // alone.
    if (editingSlot().lock().get() == this) {
        editingSlot().reset();
    }
    // The "ended" handler may drop the last outside owner; this reference keeps the box alive for
    // "return".
    const auto keep = shared_from_this();
    send(EditBoxEvent::Ended);
    if (returnKey) {
        send(EditBoxEvent::Return);
    }
}

bool EditBox::onTouch(TouchPhase phase, const Vec2& world) {
    // Claims the touch, so that its end is reported here too.
    if (phase == TouchPhase::Began) {
        return true;
    }
    // Editing starts when the finger lifts inside the box; a press that slides off starts nothing.
    if (phase == TouchPhase::Ended && containsWorldPoint(world)) {
        beginEditing();
    }
    return false;
}

void EditBox::send(EditBoxEvent event) {
    if (handler_) {
        const auto keep = shared_from_this();
        // Runs a copy, because the handler may call setHandler and replace the function while it
        // is running.
        const auto handler = handler_;
        handler(event, *this);
    }
}

void EditBox::layout() {
    const Size& size = contentSize();
    if (background_) {
        background_->setPreferredSize(size);
        background_->setPosition(size.width / 2, size.height / 2);
    }
    shown_->setFontName(font_);
    shown_->setFontSize(fontSize_);
    shown_->setColor(text_.empty() ? placeholderColor_ : fontColor_);
    shown_->setString(visibleText());
    shown_->setPosition(kPadding, size.height / 2);
}

std::string EditBox::visibleText() const {
    if (text_.empty()) {
        return placeholder_;
    }
    std::string shown;
    if (inputFlag_ == EditBoxInputFlag::Password) {
        // One dot for each character, not each byte.
        for (std::size_t i = characterCount(text_); i > 0; --i) {
            shown += kPasswordDot;
        }
    } else {
        shown = text_;
    }
    // A text longer than the box shows its end, where the typing is.
    const double room = contentSize().width - 2 * kPadding;
    const TextMetrics& metrics = TextMetrics::current();
    std::string_view rest = shown;
    // Drops whole characters from the front until the rest fits between the paddings: a box 110
    // wide leaves 100. A box too narrow for one character shows nothing.
    while (!rest.empty() && metrics.width(rest, font_, static_cast<float>(fontSize_)) > room) {
        std::size_t next = 0;
        decodeUtf8(rest, &next);
        rest.remove_prefix(next);
    }
    return std::string(rest);
}

}  // namespace platform
