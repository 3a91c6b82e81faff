#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/KeyName.h"

namespace qor {

class RecordKeys;
class Table;

// A keyed dynamic record: nil, boolean, number, text or table. Tables have reference semantics:
// copies of a Value share the table, deepCopy makes a new one. Table keys are texts or integers;
// iteration runs over the array part (1..length) and then the other keys in insertion order.
// Values belong to the client's one thread.
class Value {
  public:
    enum class Kind : std::uint8_t { Nil, Boolean, Number, Text, Table };

    class Slot;

    Value() noexcept {}
    Value(std::nullptr_t) noexcept {}
    Value(bool b) noexcept : tag_(Tag::Boolean), boolean_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T n)
    noexcept { setIntegral(n); }
    Value(double d) noexcept : tag_(Tag::Double), number_(d) {}
    Value(float f) noexcept : tag_(Tag::Double), number_(static_cast<double>(f)) {}
    Value(const char* text) : Value(std::string_view(text)) {}
    Value(std::string text);
    Value(std::string_view text);

    Value(const Value& other) noexcept : tag_(other.tag_) {
        if (tag_ < Tag::Text) {
            copyBits(other);
        } else {
            copyHeld(other);
        }
    }
    Value(Value&& other) noexcept : tag_(other.tag_) { take(other); }
    Value& operator=(const Value& other) noexcept;
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            // What this held goes last: `other` may live in a table only this holds.
            Value old(std::move(*this));
            tag_ = other.tag_;
            take(other);
        }
        return *this;
    }
    ~Value() { reset(); }

    static Value table();
    static Value array(std::initializer_list<Value> items);
    static Value record(std::initializer_list<std::pair<std::string_view, Value>> fields);
    // A record of each value under the key of its position, nil values left out; the values are
    // moved from. Distinct keys fill the table's one block without searching; repeated keys are
    // set in turn, as by set.
    static Value record(const RecordKeys& keys, std::span<Value> values);
    // A table of the items in order, nil items left out, as by push; the items are moved from.
    static Value listOf(std::span<Value> items);

    Kind kind() const noexcept {
        const auto tag = static_cast<std::uint8_t>(tag_);
        return static_cast<Kind>(tag < 3 ? tag : tag - 1);
    }
    bool isNil() const noexcept { return tag_ == Tag::Nil; }
    bool isBoolean() const noexcept { return tag_ == Tag::Boolean; }
    bool isNumber() const noexcept { return tag_ == Tag::Integer || tag_ == Tag::Double; }
    // A number without a fraction.
    bool isInteger() const noexcept {
        return tag_ == Tag::Integer || (isDouble() && wholeDouble());
    }
    bool isText() const noexcept { return tag_ == Tag::Text; }
    bool isTable() const noexcept { return tag_ == Tag::Table; }

    // Present and not false: 0 and the empty text count as set.
    bool isSet() const noexcept { return !isNil() && !(isBoolean() && !boolean_); }
    // The boolean true and nothing else.
    bool isTrue() const noexcept { return isBoolean() && boolean_; }

    // Reads without conversion: a value of another kind gives the fallback.
    bool asBoolean(bool fallback = false) const noexcept;
    // Fractions cut toward 0.
    std::int64_t asInteger(std::int64_t fallback = 0) const noexcept {
        return tag_ == Tag::Integer ? integer_ : doubleAsInteger(fallback);
    }
    double asNumber(double fallback = 0) const noexcept;
    const std::string& asText() const noexcept;  // empty unless a text

    // A number, or a text that holds one (surrounding white space allowed; decimal, hexadecimal
    // "0x..", exponent forms); anything else gives nil.
    Value toNumber() const;
    // The text of a value: texts as they are, numbers by the number rule, "true"/"false", "nil",
    // and "table" for tables.
    std::string toText() const;
    // Whole numbers without a point, others with up to 14 significant digits.
    static std::string numberText(double number);
    static std::string numberText(std::int64_t number);

    // Table reads: nil when absent or when this is not a table.
    Value get(const Value& key) const;
    // The same as by the key name's text, matched without comparing texts.
    Value get(const KeyName& key) const;
    // The value under a key name, read in place without a copy; nullptr when absent or when
    // this is not a table. Valid until the table next changes.
    const Value* find(const KeyName& key) const noexcept;
    // The same for keys read in the order they were set: the key set after the one found last
    // (at `next`, which is then moved past the one found) is tried before any search.
    const Value* find(const KeyName& key, std::size_t& next) const noexcept;
    Value operator[](std::string_view key) const { return get(Value(key)); }
    Value operator[](const char* key) const { return get(Value(key)); }
    Value operator[](int index) const { return get(Value(index)); }
    Value operator[](std::int64_t index) const { return get(Value(index)); }
    Slot operator[](std::string_view key);
    Slot operator[](const char* key);
    Slot operator[](int index);
    Slot operator[](std::int64_t index);
    bool has(const Value& key) const { return !get(key).isNil(); }

    // Table writes; setting nil removes the key. Logged and ignored when this is not a table
    // or the key is neither a text nor an integer.
    void set(const Value& key, Value value);
    // The same as by the key name's text; filling a new table by distinct names searches nothing.
    void set(const KeyName& key, Value value);
    void erase(const Value& key) { set(key, Value()); }
    // Appends at length() + 1.
    void push(Value value);
    // Inserts at a 1-based position of the array part, moving the rest up.
    void insert(std::int64_t position, Value value);
    // Removes a 1-based position of the array part, moving the rest down; returns what it held.
    Value remove(std::int64_t position);
    void clear();
    // Room for that many array items and other keys, for a table about to be filled.
    void reserve(std::size_t arrayCount, std::size_t keyedCount);

    // Length of the array part: keys 1..n all present.
    std::int64_t length() const noexcept;
    // Number of keys of a table, array part included.
    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }

    std::vector<std::pair<Value, Value>> entries() const;
    template <class F>
    void forEach(F&& visit) const {
        for (const auto& [key, value] : entries()) {
            visit(key, value);
        }
    }

    // A new table with new tables all the way down; shared and cyclic references keep their shape.
    Value deepCopy() const;
    bool sameTable(const Value& other) const noexcept;
    // Identity of the table, for cycle checks in dumps and writers; 0 for other kinds.
    std::uintptr_t tableId() const noexcept;

    // Raw equality: numbers by value (an integer equals the same whole double), texts by bytes,
    // tables by identity.
    bool operator==(const Value& other) const noexcept;

    // Breaks and frees tables that only cycles keep alive. Run by the frame loop and at reset;
    // also runs by itself after many tables were made.
    static void collectGarbage();
    static std::size_t liveTables();

  private:
    friend class Table;

    // Integer and Double are both Kind::Number.
    enum class Tag : std::uint8_t { Nil, Boolean, Integer, Double, Text, Table };

    // A text, shared by the copies of a value: texts never change once made, so copying one
    // only counts it.
    struct Text {
        static void* operator new(std::size_t bytes);
        static void operator delete(void* text, std::size_t bytes) noexcept;

        std::size_t refs = 1;
        std::string text;
    };

    template <std::integral T>
    void setIntegral(T n) noexcept {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (n > static_cast<T>(INT64_MAX)) {
                tag_ = Tag::Double;
                number_ = static_cast<double>(n);
                return;
            }
        }
        tag_ = Tag::Integer;
        integer_ = static_cast<std::int64_t>(n);
    }

    explicit Value(Table* table) noexcept;
    // A new table with room for that many keyed entries in its own block.
    static Value tableWithRoom(std::size_t keyedRoom);
    bool isDouble() const noexcept { return tag_ == Tag::Double; }
    // Whether a double is a whole number within the 64-bit range.
    bool wholeDouble() const noexcept;
    // The whole part of a double within that range; the fallback otherwise.
    std::int64_t doubleAsInteger(std::int64_t fallback) const noexcept;
    Table* tablePtr() const noexcept { return isTable() ? table_ : nullptr; }
    // The word other holds, whichever member it is (a text or a table uncounted), so that copying
    // and moving values of mixed kinds takes no branch on the kind.
    void copyBits(const Value& other) noexcept {
        std::memcpy(static_cast<void*>(&integer_), static_cast<const void*>(&other.integer_),
                    sizeof integer_);
    }
    void copyHeld(const Value& other) noexcept;
    // Moves what `other` holds into this, which holds nothing yet but other's tag; other becomes
    // nil.
    void take(Value& other) noexcept {
        copyBits(other);
        other.tag_ = Tag::Nil;
    }
    // Back to nil, letting go of a text or a table.
    void reset() noexcept {
        if (tag_ >= Tag::Text) {
            releaseHeld();
        }
        tag_ = Tag::Nil;
    }
    void releaseHeld() noexcept;

    Tag tag_ = Tag::Nil;
    union {
        bool boolean_;
        std::int64_t integer_ = 0;
        double number_;
        Text* text_;
        Table* table_;
    };
};

// Assignment target of a table key: `record["money_"] = 100;` or `record["a"]["b"] = 1;`.
class Value::Slot {
  public:
    Slot(Value table, Value key) : table_(std::move(table)), key_(std::move(key)) {}
    Slot& operator=(Value value) {
        table_.set(key_, std::move(value));
        return *this;
    }
    Slot& operator=(const Slot& other) { return *this = other.value(); }
    Value value() const { return table_.get(key_); }
    operator Value() const { return value(); }
    Slot operator[](std::string_view key) { return Slot(value(), Value(key)); }
    Slot operator[](const char* key) { return Slot(value(), Value(key)); }
    Slot operator[](int index) { return Slot(value(), Value(index)); }

    // Read helpers, so that a slot reads like the value it names.
    bool isNil() const { return value().isNil(); }
    bool isSet() const { return value().isSet(); }
    bool isTrue() const { return value().isTrue(); }
    bool isTable() const { return value().isTable(); }
    std::int64_t asInteger(std::int64_t fallback = 0) const { return value().asInteger(fallback); }
    double asNumber(double fallback = 0) const { return value().asNumber(fallback); }
    std::string asText() const { return value().asText(); }
    std::string toText() const { return value().toText(); }
    std::int64_t length() const { return value().length(); }
    bool operator==(const Value& other) const { return value() == other; }

  private:
    Value table_;
    Value key_;
};

}  // namespace qor
