#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qor {

class Table;

// A table key text made once and shared: every table key with the same text holds the same
// KeyName, so tables copy keys without copying text and match a KeyName by identity. Keys known
// ahead (the fields of a schema) keep one, so filling and reading records by them skips
// comparing texts. Main thread only, like Value.
class KeyName {
  public:
    explicit KeyName(std::string_view text);
    KeyName(const KeyName& other) noexcept : shared_(other.shared_) { retain(); }
    KeyName(KeyName&& other) noexcept : shared_(other.shared_) { other.shared_ = nullptr; }
    KeyName& operator=(const KeyName& other) noexcept;
    KeyName& operator=(KeyName&& other) noexcept;
    ~KeyName() { release(); }

    const std::string& text() const noexcept;
    // The hash of the text, as std::hash<std::string_view> gives it.
    std::size_t hash() const noexcept { return shared_ != nullptr ? shared_->hash : 0; }
    bool operator==(const KeyName& other) const noexcept { return shared_ == other.shared_; }

    // Number of texts held for keys, those no key uses any more included until they are swept.
    static std::size_t pooledTexts();

    // The pooled text with its count of keys.
    struct Shared {
        std::size_t refs = 0;
        std::size_t hash = 0;
        std::string text;
    };

  private:
    friend class Table;

    // No text: what a table's integer key holds in its place.
    KeyName() noexcept = default;
    bool holdsText() const noexcept { return shared_ != nullptr; }
    void retain() const noexcept {
        if (shared_ != nullptr) {
            ++shared_->refs;
        }
    }
    void release() noexcept {
        if (shared_ != nullptr && --shared_->refs == 0) {
            noteUnused();
        }
        shared_ = nullptr;
    }
    // Counts a text no key uses; such texts are swept when they grow many.
    static void noteUnused() noexcept;

    Shared* shared_ = nullptr;
};

}  // namespace qor
