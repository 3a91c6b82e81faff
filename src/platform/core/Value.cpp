#include "platform/core/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "platform/core/Log.h"

namespace qor {

using Key = std::variant<std::int64_t, std::string>;

// A key to look up without making a Key: an integer, or a text that is not copied.
struct KeyRef {
    bool isInteger = false;
    std::int64_t integer = 0;
    std::string_view text;

    bool matches(const Key& key) const {
        if (isInteger) {
            const auto* n = std::get_if<std::int64_t>(&key);
            return n != nullptr && *n == integer;
        }
        const auto* t = std::get_if<std::string>(&key);
        return t != nullptr && *t == text;
    }
    Key toKey() const { return isInteger ? Key(integer) : Key(std::string(text)); }
    std::size_t hash() const {
        return isInteger ? std::hash<std::int64_t>()(integer) : std::hash<std::string_view>()(text);
    }
};

KeyRef refOf(const Key& key) {
    if (const auto* n = std::get_if<std::int64_t>(&key)) {
        return KeyRef{true, *n, {}};
    }
    return KeyRef{false, 0, std::get<std::string>(key)};
}

// A table's storage. Tables count their references; the collector frees tables that only
// references from other unreachable tables keep alive, so cycles never leak. Small tables
// (the usual message record) find their keys by a linear scan; larger ones keep a hash index.
class Table {
  public:
    struct Entry {
        Key key;
        Value value;
    };

    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    Value get(const KeyRef& key) const;
    void set(const KeyRef& key, Value value);
    void insert(std::int64_t position, Value value);
    Value remove(std::int64_t position);
    void clear();
    void reserve(std::size_t arrayCount, std::size_t keyedCount);
    std::int64_t length() const { return static_cast<std::int64_t>(array_.size()); }
    std::size_t size() const { return array_.size() + keyedCount_; }

    template <class F>
    void forEachValue(F&& visit) const {
        for (const auto& v : array_) {
            visit(v);
        }
        for (const auto& e : entries_) {
            if (!e.value.isNil()) {
                visit(e.value);
            }
        }
    }
    template <class F>
    void forEachEntry(F&& visit) const {
        for (std::size_t i = 0; i < array_.size(); ++i) {
            visit(Key(static_cast<std::int64_t>(i + 1)), array_[i]);
        }
        for (const auto& e : entries_) {
            if (!e.value.isNil()) {
                visit(e.key, e.value);
            }
        }
    }

    std::size_t refs = 0;
    // Collector state.
    std::size_t gcRefs = 0;
    bool reachable = false;
    Table* prev = nullptr;
    Table* next = nullptr;

  private:
    static constexpr std::size_t kIndexFrom = 12;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t find(const KeyRef& key) const;
    void setKeyed(const KeyRef& key, Value value);
    Value takeKeyed(std::int64_t key);
    void joinArray();
    void rebuildIndex();
    void compact();

    std::vector<Value> array_;
    std::vector<Entry> entries_;  // erased entries hold nil until compacted
    std::size_t keyedCount_ = 0;
    // Hash of the key to positions in entries_; only for tables past kIndexFrom entries.
    std::unordered_multimap<std::size_t, std::size_t> index_;
};

namespace {

// All tables, for the collector.
struct Registry {
    Table* head = nullptr;
    std::size_t count = 0;
    std::size_t madeSinceCollect = 0;
    std::size_t threshold = 20000;
    bool collecting = false;
};

Registry& registry() {
    static Registry* r = new Registry;  // outlives every static Value
    return *r;
}

bool toKeyRef(const Value& key, KeyRef* out) {
    if (key.isText()) {
        *out = KeyRef{false, 0, key.asText()};
        return true;
    }
    if (key.isInteger()) {
        *out = KeyRef{true, key.asInteger(), {}};
        return true;
    }
    return false;
}

Value keyValue(const Key& key) {
    if (std::holds_alternative<std::int64_t>(key)) {
        return Value(std::get<std::int64_t>(key));
    }
    return Value(std::get<std::string>(key));
}

std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

Value parseNumber(std::string_view text) {
    const std::string s(trim(text));
    if (s.empty()) {
        return {};
    }
    const char* begin = s.c_str();
    char* end = nullptr;
    const bool hex = s.size() > 2 &&
                     (s[0] == '0' || ((s[0] == '-' || s[0] == '+') && s[1] == '0')) &&
                     (s.find('x') != std::string::npos || s.find('X') != std::string::npos);
    const bool looksIntegral = s.find_first_of(".eEpPnN") == std::string::npos || hex;
    if (looksIntegral) {
        errno = 0;
        const long long n = std::strtoll(begin, &end, hex ? 16 : 10);
        if (end == begin + s.size() && errno == 0) {
            return Value(static_cast<std::int64_t>(n));
        }
    }
    errno = 0;
    const double d = std::strtod(begin, &end);
    if (end != begin + s.size()) {
        return {};
    }
    // strtod reads "inf" and "nan", which are not numbers the client writes.
    if (!std::isfinite(d) && s.find_first_of("iInN") != std::string::npos) {
        return {};
    }
    return Value(d);
}

}  // namespace

// ---- Table -----------------------------------------------------------------------------------

Table::Table() {
    auto& r = registry();
    next = r.head;
    if (r.head != nullptr) {
        r.head->prev = this;
    }
    r.head = this;
    ++r.count;
    ++r.madeSinceCollect;
}

Table::~Table() {
    auto& r = registry();
    if (prev != nullptr) {
        prev->next = next;
    } else {
        r.head = next;
    }
    if (next != nullptr) {
        next->prev = prev;
    }
    --r.count;
}

Value Table::get(const KeyRef& key) const {
    if (key.isInteger && key.integer >= 1 && key.integer <= length()) {
        return array_[static_cast<std::size_t>(key.integer - 1)];
    }
    const std::size_t at = find(key);
    return at == npos ? Value() : entries_[at].value;
}

void Table::set(const KeyRef& key, Value value) {
    if (!key.isInteger || key.integer < 1 || key.integer > length() + 1) {
        setKeyed(key, std::move(value));
        return;
    }
    const auto pos = static_cast<std::size_t>(key.integer - 1);
    if (value.isNil()) {
        if (pos >= array_.size()) {
            return;
        }
        // The keys after a hole leave the array part, in order.
        std::vector<Value> tail(
            std::make_move_iterator(array_.begin() + static_cast<std::ptrdiff_t>(pos) + 1),
            std::make_move_iterator(array_.end()));
        array_.resize(pos);
        for (std::size_t i = 0; i < tail.size(); ++i) {
            setKeyed(KeyRef{true, static_cast<std::int64_t>(pos + 2 + i), {}}, std::move(tail[i]));
        }
        return;
    }
    if (pos < array_.size()) {
        array_[pos] = std::move(value);
        return;
    }
    array_.push_back(std::move(value));
    joinArray();
}

void Table::insert(std::int64_t position, Value value) {
    if (value.isNil()) {
        return;
    }
    if (position < 1 || position > length()) {
        set(KeyRef{true, length() + 1, {}}, std::move(value));
        return;
    }
    array_.insert(array_.begin() + static_cast<std::ptrdiff_t>(position - 1), std::move(value));
    joinArray();
}

// Keys that now continue the array part join it.
void Table::joinArray() {
    while (keyedCount_ > 0) {
        Value next = takeKeyed(length() + 1);
        if (next.isNil()) {
            break;
        }
        array_.push_back(std::move(next));
    }
}

Value Table::remove(std::int64_t position) {
    if (position < 1 || position > length()) {
        return {};
    }
    const auto it = array_.begin() + static_cast<std::ptrdiff_t>(position - 1);
    Value removed = std::move(*it);
    array_.erase(it);
    return removed;
}

void Table::clear() {
    // Move out first: destroying the values may run the destructors of other tables.
    std::vector<Value> oldArray;
    std::vector<Entry> oldEntries;
    oldArray.swap(array_);
    oldEntries.swap(entries_);
    index_.clear();
    keyedCount_ = 0;
}

void Table::reserve(std::size_t arrayCount, std::size_t keyedCount) {
    array_.reserve(arrayCount);
    entries_.reserve(keyedCount);
}

std::size_t Table::find(const KeyRef& key) const {
    if (index_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].value.isNil() && key.matches(entries_[i].key)) {
                return i;
            }
        }
        return npos;
    }
    const auto [first, last] = index_.equal_range(key.hash());
    for (auto it = first; it != last; ++it) {
        const Entry& e = entries_[it->second];
        if (!e.value.isNil() && key.matches(e.key)) {
            return it->second;
        }
    }
    return npos;
}

void Table::setKeyed(const KeyRef& key, Value value) {
    const std::size_t at = find(key);
    if (at != npos) {
        if (!value.isNil()) {
            entries_[at].value = std::move(value);
            return;
        }
        Value old = std::move(entries_[at].value);
        entries_[at].value = Value();
        --keyedCount_;
        if (entries_.size() > 8 && keyedCount_ * 2 < entries_.size()) {
            compact();
        }
        return;
    }
    if (value.isNil()) {
        return;
    }
    entries_.push_back(Entry{key.toKey(), std::move(value)});
    ++keyedCount_;
    if (!index_.empty()) {
        index_.emplace(key.hash(), entries_.size() - 1);
    } else if (entries_.size() > kIndexFrom) {
        rebuildIndex();
    }
}

Value Table::takeKeyed(std::int64_t key) {
    const std::size_t at = find(KeyRef{true, key, {}});
    if (at == npos) {
        return {};
    }
    Value v = std::move(entries_[at].value);
    entries_[at].value = Value();
    --keyedCount_;
    return v;
}

void Table::rebuildIndex() {
    index_.clear();
    if (entries_.size() <= kIndexFrom) {
        return;
    }
    index_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].value.isNil()) {
            index_.emplace(refOf(entries_[i].key).hash(), i);
        }
    }
}

void Table::compact() {
    std::vector<Entry> live;
    live.reserve(keyedCount_);
    for (auto& e : entries_) {
        if (!e.value.isNil()) {
            live.push_back(std::move(e));
        }
    }
    entries_.swap(live);
    rebuildIndex();
}

// ---- Value: lifetime ---------------------------------------------------------------------------

Value::Value(Table* table) noexcept : data_(table) {
    retain();
}

Value::Value(const Value& other) noexcept : data_(other.data_) {
    retain();
}

Value::Value(Value&& other) noexcept : data_(std::move(other.data_)) {
    other.data_ = std::monostate();
}

Value& Value::operator=(const Value& other) noexcept {
    if (this != &other) {
        other.retain();
        release();
        data_ = other.data_;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::move(other.data_);
        other.data_ = std::monostate();
    }
    return *this;
}

Value::~Value() {
    release();
}

void Value::retain() const noexcept {
    if (Table* t = tablePtr()) {
        ++t->refs;
    }
}

void Value::release() noexcept {
    Table* t = tablePtr();
    data_ = std::monostate();
    if (t != nullptr && --t->refs == 0) {
        delete t;
    }
}

Value Value::table() {
    auto& r = registry();
    if (r.madeSinceCollect >= r.threshold && !r.collecting) {
        collectGarbage();
    }
    return Value(new Table());
}

Value Value::array(std::initializer_list<Value> items) {
    Value t = table();
    for (const auto& item : items) {
        t.push(item);
    }
    return t;
}

Value Value::record(std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value t = table();
    for (const auto& [name, value] : fields) {
        t.set(Value(name), value);
    }
    return t;
}

// ---- Value: reading ---------------------------------------------------------------------------

bool Value::isInteger() const noexcept {
    if (data_.index() == 2) {
        return true;
    }
    if (data_.index() == 3) {
        const double d = std::get<double>(data_);
        return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2233720368547758e18;
    }
    return false;
}

bool Value::asBoolean(bool fallback) const noexcept {
    return isBoolean() ? std::get<bool>(data_) : fallback;
}

std::int64_t Value::asInteger(std::int64_t fallback) const noexcept {
    if (data_.index() == 2) {
        return std::get<std::int64_t>(data_);
    }
    if (data_.index() == 3) {
        const double d = std::get<double>(data_);
        if (!std::isfinite(d) || std::fabs(d) >= 9.2233720368547758e18) {
            return fallback;
        }
        return static_cast<std::int64_t>(d);
    }
    return fallback;
}

double Value::asNumber(double fallback) const noexcept {
    if (data_.index() == 2) {
        return static_cast<double>(std::get<std::int64_t>(data_));
    }
    if (data_.index() == 3) {
        return std::get<double>(data_);
    }
    return fallback;
}

const std::string& Value::asText() const noexcept {
    static const std::string empty;
    return isText() ? std::get<std::string>(data_) : empty;
}

Value Value::toNumber() const {
    if (isNumber()) {
        return *this;
    }
    if (isText()) {
        return parseNumber(asText());
    }
    return {};
}

std::string Value::numberText(std::int64_t number) {
    return std::to_string(number);
}

std::string Value::numberText(double number) {
    if (std::isnan(number)) {
        return "nan";
    }
    if (std::isinf(number)) {
        return number > 0 ? "inf" : "-inf";
    }
    char buffer[64];
    if (number == std::trunc(number) && std::fabs(number) < 1e21) {
        std::snprintf(buffer, sizeof buffer, "%.0f", number);
        // "-0" reads as 0
        return std::string(buffer) == "-0" ? "0" : buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return buffer;
}

std::string Value::toText() const {
    switch (data_.index()) {
        case 0:
            return "nil";
        case 1:
            return std::get<bool>(data_) ? "true" : "false";
        case 2:
            return numberText(std::get<std::int64_t>(data_));
        case 3:
            return numberText(std::get<double>(data_));
        case 4:
            return std::get<std::string>(data_);
        default:
            return "table";
    }
}

// ---- Value: tables ----------------------------------------------------------------------------

Value Value::get(const Value& key) const {
    const Table* t = tablePtr();
    KeyRef k;
    if (t == nullptr || !toKeyRef(key, &k)) {
        return {};
    }
    return t->get(k);
}

Value::Slot Value::operator[](std::string_view key) {
    return Slot(*this, Value(key));
}
Value::Slot Value::operator[](const char* key) {
    return Slot(*this, Value(key));
}
Value::Slot Value::operator[](int index) {
    return Slot(*this, Value(index));
}
Value::Slot Value::operator[](std::int64_t index) {
    return Slot(*this, Value(index));
}

void Value::set(const Value& key, Value value) {
    Table* t = tablePtr();
    if (t == nullptr) {
        platform::Log::error("set of key " + key.toText() + " on a " + toText() + " value ignored");
        return;
    }
    KeyRef k;
    if (!toKeyRef(key, &k)) {
        platform::Log::error("table key of kind " + key.toText() + " ignored");
        return;
    }
    t->set(k, std::move(value));
}

void Value::push(Value value) {
    if (Table* t = tablePtr()) {
        t->set(KeyRef{true, t->length() + 1, {}}, std::move(value));
    }
}

void Value::insert(std::int64_t position, Value value) {
    if (Table* t = tablePtr()) {
        t->insert(position, std::move(value));
    }
}

Value Value::remove(std::int64_t position) {
    Table* t = tablePtr();
    return t == nullptr ? Value() : t->remove(position);
}

void Value::clear() {
    if (Table* t = tablePtr()) {
        t->clear();
    }
}

void Value::reserve(std::size_t arrayCount, std::size_t keyedCount) {
    if (Table* t = tablePtr()) {
        t->reserve(arrayCount, keyedCount);
    }
}

std::int64_t Value::length() const noexcept {
    const Table* t = tablePtr();
    return t == nullptr ? 0 : t->length();
}

std::size_t Value::size() const noexcept {
    const Table* t = tablePtr();
    return t == nullptr ? 0 : t->size();
}

std::vector<std::pair<Value, Value>> Value::entries() const {
    std::vector<std::pair<Value, Value>> out;
    if (const Table* t = tablePtr()) {
        out.reserve(t->size());
        t->forEachEntry([&](const Key& k, const Value& v) { out.emplace_back(keyValue(k), v); });
    }
    return out;
}

namespace {

Value deepCopyOf(const Value& source, std::unordered_map<std::uintptr_t, Value>& copies) {
    if (!source.isTable()) {
        return source;
    }
    const auto found = copies.find(source.tableId());
    if (found != copies.end()) {
        return found->second;
    }
    Value copy = Value::table();
    copies.emplace(source.tableId(), copy);
    for (const auto& [key, value] : source.entries()) {
        copy.set(key, deepCopyOf(value, copies));
    }
    return copy;
}

}  // namespace

Value Value::deepCopy() const {
    std::unordered_map<std::uintptr_t, Value> copies;
    return deepCopyOf(*this, copies);
}

bool Value::sameTable(const Value& other) const noexcept {
    return isTable() && tablePtr() == other.tablePtr();
}

std::uintptr_t Value::tableId() const noexcept {
    return reinterpret_cast<std::uintptr_t>(tablePtr());
}

bool Value::operator==(const Value& other) const noexcept {
    if (isNumber() && other.isNumber()) {
        const bool bothInt = data_.index() == 2 && other.data_.index() == 2;
        if (bothInt) {
            return std::get<std::int64_t>(data_) == std::get<std::int64_t>(other.data_);
        }
        if (isInteger() && other.isInteger()) {
            return asInteger() == other.asInteger();
        }
        return asNumber() == other.asNumber();
    }
    return data_ == other.data_;
}

// ---- Collector ---------------------------------------------------------------------------------

void Value::collectGarbage() {
    auto& r = registry();
    if (r.collecting) {
        return;
    }
    r.collecting = true;
    // References from outside any table are what keeps a table alive.
    for (Table* t = r.head; t != nullptr; t = t->next) {
        t->gcRefs = t->refs;
        t->reachable = false;
    }
    for (Table* t = r.head; t != nullptr; t = t->next) {
        t->forEachValue([](const Value& v) {
            if (Table* child = v.tablePtr()) {
                --child->gcRefs;
            }
        });
    }
    std::vector<Table*> stack;
    for (Table* t = r.head; t != nullptr; t = t->next) {
        if (t->gcRefs > 0 && !t->reachable) {
            t->reachable = true;
            stack.push_back(t);
        }
        while (!stack.empty()) {
            Table* top = stack.back();
            stack.pop_back();
            top->forEachValue([&stack](const Value& v) {
                Table* child = v.tablePtr();
                if (child != nullptr && !child->reachable) {
                    child->reachable = true;
                    stack.push_back(child);
                }
            });
        }
    }
    // Hold every unreachable table while their contents are cleared, then let them go.
    std::vector<Value> garbage;
    for (Table* t = r.head; t != nullptr; t = t->next) {
        if (!t->reachable) {
            garbage.push_back(Value(t));
        }
    }
    for (auto& g : garbage) {
        g.tablePtr()->clear();
    }
    garbage.clear();
    r.madeSinceCollect = 0;
    r.threshold = std::max<std::size_t>(20000, r.count * 2);
    r.collecting = false;
}

std::size_t Value::liveTables() {
    return registry().count;
}

}  // namespace qor
