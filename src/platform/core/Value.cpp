/*
 * Implements a reference-counted dynamic value and the table behind it. A Value call fetches the
 * table pointer and forwards to the table, or falls back to nil, zero or no action when there is
 * none. The table keeps keys 1..n in an array part and the rest in a keyed part, and moves items
 * between the two when a write opens or closes a hole. Tables and texts are freed when their count
 * reaches zero. Tables are also linked in one global list, which the collector walks to free
 * cycles, on request or before a table is made once enough have been made.
 */
#include "platform/core/Value.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/core/RecordKeys.h"

namespace qor {

// A table's storage. Tables count their references; the collector frees tables that only
// references from other unreachable tables keep alive, so cycles never leak. The keyed part holds
// its text keys as shared key names, in room made in the table's own block (a record made with its
// field count takes one block) and moved to a block of its own when it outgrows it; small tables
// (the usual message record) find their keys by a linear scan, larger ones keep an
// open-addressing index of entry positions.
class Table {
  public:
    // One slot of the keyed part. A nil value marks it as erased; searches and visits pass over it
    // until compaction drops it.
    struct Entry {
        Entry(KeyName&& n, std::int64_t i, Value&& v) noexcept
            : name(std::move(n)), integer(i), value(std::move(v)) {}
        Entry(const KeyName& n, std::int64_t i, Value&& v) noexcept
            : name(n), integer(i), value(std::move(v)) {}

        KeyName name;  // holds no text for an integer key
        std::int64_t integer = 0;
        Value value;

        Value key() const { return name.holdsText() ? Value(name.text()) : Value(integer); }
    };

    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // A table with room for `room` keyed entries in its own block.
    static Table* make(std::size_t room);
    // Frees the table's block, whose size follows from the room it was made with.
    static void operator delete(Table* table, std::destroying_delete_t) noexcept;

    Value get(std::int64_t key) const;
    Value get(std::string_view key) const;
    Value get(const KeyName& key) const;
    // The pointer leads into the entries and holds only until the table is next changed, since
    // growth and compaction move them.
    const Value* lookup(const KeyName& key) const;
    // `next` is the position where the caller expects the key; it is set just past the entry found
    // and left alone on a miss.
    const Value* lookup(const KeyName& key, std::size_t& next) const;
    void set(std::int64_t key, Value&& value);
    void set(std::string_view key, Value&& value);
    // Inlined into Value::set, the way every record field is filled.
    [[gnu::always_inline]] void set(const KeyName& key, Value&& value);
    void insert(std::int64_t position, Value&& value);
    Value remove(std::int64_t position);
    void clear();
    void reserve(std::size_t arrayCount, std::size_t keyedCount);
    // Fills a table just made with room for them all by distinct keys, each with the value at its
    // position; nil values are left out.
    void fillDistinct(const RecordKeys& keys, std::span<Value> values);
    // Fills a table just made with the items in order, nil items left out.
    void fillArray(std::span<Value> items);
    // Counts the array part alone: a table with keys 1, 2 and 4 has length 2 and size 3.
    std::int64_t length() const { return static_cast<std::int64_t>(array_.size()); }
    std::size_t size() const { return array_.size() + keyedCount_; }

    // The visitor must not change this table, because growth would move the storage being walked.
    template <class F>
    void forEachValue(F&& visit) const {
        for (const auto& v : array_) {
            visit(v);
        }
        for (const auto& e : entries()) {
            if (!e.value.isNil()) {
                visit(e.value);
            }
        }
    }
    // Array items come first in key order, then the live keyed entries in stored order. A text key
    // is copied into a new Value for each call.
    template <class F>
    void forEachEntry(F&& visit) const {
        for (std::size_t i = 0; i < array_.size(); ++i) {
            visit(Value(static_cast<std::int64_t>(i + 1)), array_[i]);
        }
        for (const auto& e : entries()) {
            if (!e.value.isNil()) {
                visit(e.key(), e.value);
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
    // Erased entries count too: up to 12 are scanned, and the 13th brings the index.
    static constexpr std::size_t kIndexFrom = 12;

    explicit Table(std::size_t room) noexcept;
    // One block holds the table and, directly behind it, its inline entries, which is why
    // inlineEntries starts at this + 1.
    static std::size_t blockSize(std::size_t room) { return sizeof(Table) + room * sizeof(Entry); }
    Entry* inlineEntries() noexcept { return reinterpret_cast<Entry*>(this + 1); }
    std::span<Entry> entries() noexcept { return {entries_, entryCount_}; }
    std::span<const Entry> entries() const noexcept { return {entries_, entryCount_}; }
    template <class... Args>
    void pushEntry(Args&&... args) {
        // A full room doubles: one made for 0 goes to 4, 8, 16, and one made for 3 goes to 6.
        if (entryCount_ == entryRoom_) {
            growEntries(entryRoom_ == 0 ? 4 : std::size_t{entryRoom_} * 2);
        }
        ::new (static_cast<void*>(entries_ + entryCount_)) Entry(std::forward<Args>(args)...);
        ++entryCount_;
    }
    // Moves the entries to a block of their own with room for `room`.
    void growEntries(std::size_t room);
    // Destroys the entries and lets go of a block of their own; the room is the table's again.
    void dropEntries() noexcept;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static std::size_t hashOf(std::int64_t key) { return std::hash<std::int64_t>()(key); }
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>()(key); }
    // Must agree with the hash a lookup brings. A key name carries the same hash its text gives as
    // a string_view, so both kinds of lookup start at the same slot.
    static std::size_t hashOf(const Entry& e) {
        return e.name.holdsText() ? e.name.hash() : hashOf(e.integer);
    }
    static bool matches(const Entry& e, std::int64_t key) {
        return !e.name.holdsText() && e.integer == key;
    }
    static bool matches(const Entry& e, std::string_view key) {
        return e.name.holdsText() && e.name.text() == key;
    }
    static bool matches(const Entry& e, const KeyName& key) { return e.name == key; }

    // Whether a key of that hash may be in the keyed part: a clear bit means it is not.
    bool mayHold(std::size_t hash) const { return ((keyBits_ >> (hash & 63)) & 1) != 0; }
    // Hash 70 takes bit 6, as does hash 6; such a clash only costs a search.
    static std::uint64_t bitOf(std::size_t hash) { return std::uint64_t{1} << (hash & 63); }

    // Position in entries_ of a live entry with the key, or npos. Integer keys and key names
    // bring their hash cheaply, and skip the search when their bit is clear; a text is only
    // hashed for the index.
    std::size_t find(std::int64_t key) const {
        const std::size_t hash = hashOf(key);
        return mayHold(hash) ? find(key, hash) : npos;
    }
    std::size_t find(const KeyName& key) const {
        const std::size_t hash = key.hash();
        return mayHold(hash) ? find(key, hash) : npos;
    }
    std::size_t find(std::string_view key) const {
        return find(key, index_.empty() ? 0 : hashOf(key));
    }
    template <class K>
    std::size_t find(const K& key, std::size_t hash) const;
    // Sets a key of the keyed part; `makeName` gives the name of a text key not there yet.
    template <class K, class MakeName>
    void setKeyed(const K& key, Value&& value, MakeName&& makeName);
    // Sets a key name that may be there already, or a nil; kept apart from set's quick path.
    [[gnu::cold, gnu::noinline]] void setNamed(const KeyName& key, Value&& value);
    void append(KeyName name, std::int64_t integer, Value&& value);
    Value takeKeyed(std::int64_t key);
    void joinArray();
    void addToIndex(std::size_t position, std::size_t hash);
    void rebuildIndex();
    void compact();

    // Holds keys 1..n without a nil. The keyed part never holds a key from 1 to n + 1, which lets
    // set choose the part by range alone.
    std::vector<Value, PoolAllocator<Value>> array_;
    // The room in the table's block, or a block of their own; erased entries hold nil until
    // compacted.
    Entry* entries_;
    std::uint32_t entryCount_ = 0;
    std::uint32_t entryRoom_;
    // Kept unchanged for the table's life, because the size of its block is worked out from it on
    // release.
    const std::uint32_t inlineRoom_;
    std::size_t keyedCount_ = 0;
    // One bit per key of the keyed part, by its hash; bits of erased keys stay until compacted.
    std::uint64_t keyBits_ = 0;
    // Open addressing over positions in entries_ plus one (0 is free); a power of two in size,
    // at most half full. Empty until entries_ grows past kIndexFrom.
    std::vector<std::uint32_t> index_;
};

namespace {

// All tables, for the collector.
struct Registry {
    Table* head = nullptr;
    std::size_t count = 0;
    // Freed tables do not lower it: it tells how many were made since the last collection, not how
    // many are left.
    std::size_t madeSinceCollect = 0;
    std::size_t threshold = 20000;
    bool collecting = false;
};

// Constant-initialized and never destroyed, so that it serves every static Value.
constinit Registry allTables;

Registry& registry() {
    return allTables;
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

// Gives an int64 when the whole trimmed text is an integer that fits, otherwise a double, and nil
// for empty text or leftover characters: "12" gives 12, "1e3" the double 1000, "12a" nil.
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
    // Hex counts as integral whatever letters it has; the digit in "0xE" would otherwise be taken
    // for an exponent.
    const bool looksIntegral = s.find_first_of(".eEpPnN") == std::string::npos || hex;
    if (looksIntegral) {
        errno = 0;
        const long long n = std::strtoll(begin, &end, hex ? 16 : 10);
        // The end shows that nothing is left over, errno that the number fit. 9223372036854775808
        // is out of range here and falls through to strtod, which gives a double.
        if (end == begin + s.size() && errno == 0) {
            return Value(static_cast<std::int64_t>(n));
        }
    }
    errno = 0;
    const double d = std::strtod(begin, &end);
    // A NUL inside the text counts as leftover too, since strtod stops there.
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

Table::Table(std::size_t room) noexcept
    : entries_(inlineEntries()),
      entryRoom_(static_cast<std::uint32_t>(room)),
      inlineRoom_(static_cast<std::uint32_t>(room)) {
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
    // The table leaves the list before its contents go, since destroying them can delete other
    // tables that rewrite the same links.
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
    dropEntries();
}

Table* Table::make(std::size_t room) {
    return ::new (BlockPool::allocate(blockSize(room))) Table(room);
}

void Table::operator delete(Table* table, std::destroying_delete_t) noexcept {
    // A destroying delete receives the table still alive, so the size is read first and the
    // destructor is called by hand.
    const std::size_t bytes = blockSize(table->inlineRoom_);
    table->~Table();
    BlockPool::release(table, bytes);
}

void Table::growEntries(std::size_t room) {
    if (room > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("table too large");
    }
    auto* grown = static_cast<Entry*>(BlockPool::allocate(room * sizeof(Entry)));
    for (std::uint32_t i = 0; i < entryCount_; ++i) {
        ::new (static_cast<void*>(grown + i)) Entry(std::move(entries_[i]));
        entries_[i].~Entry();
    }
    const std::uint32_t count = entryCount_;
    // With the count at zero, dropEntries passes over the old entries, which the loop has already
    // destroyed, and only lets go of their block.
    entryCount_ = 0;
    dropEntries();
    entries_ = grown;
    entryCount_ = count;
    // The old room must stand until dropEntries has run, because it gives the size of the block
    // being released.
    entryRoom_ = static_cast<std::uint32_t>(room);
}

void Table::dropEntries() noexcept {
    for (Entry& e : entries()) {
        e.~Entry();
    }
    entryCount_ = 0;
    // The inline room is part of the table's own block and goes only with it.
    if (entries_ != inlineEntries()) {
        BlockPool::release(entries_, std::size_t{entryRoom_} * sizeof(Entry));
        entries_ = inlineEntries();
        entryRoom_ = inlineRoom_;
    }
}

void Table::fillDistinct(const RecordKeys& keys, std::span<Value> values) {
    // The names are read through a local: the stores of the entries could otherwise change
    // where they are, for all the compiler knows. The bits of keys left out only cost a search.
    const KeyName* const names = keys.names().data();
    // Writes straight into the inline room without growing it, so the table must have been made
    // with room for values.size() entries, as Value::record does.
    Entry* out = entries_;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i].isNil()) {
            ::new (static_cast<void*>(out)) Entry(names[i], 0, std::move(values[i]));
            ++out;
        }
    }
    entryCount_ = static_cast<std::uint32_t>(out - entries_);
    keyedCount_ = entryCount_;
    keyBits_ = keys.hashBits();
    if (entryCount_ > kIndexFrom) {
        rebuildIndex();
    }
}

// Items after a nil close up: a, nil, c become 1 = a and 2 = c.
void Table::fillArray(std::span<Value> items) {
    array_.reserve(items.size());
    for (Value& item : items) {
        if (!item.isNil()) {
            array_.push_back(std::move(item));
        }
    }
}

Value Table::get(std::int64_t key) const {
    if (key >= 1 && key <= length()) {
        return array_[static_cast<std::size_t>(key - 1)];
    }
    const std::size_t at = find(key);
    return at == npos ? Value() : entries_[at].value;
}

Value Table::get(std::string_view key) const {
    const std::size_t at = find(key);
    return at == npos ? Value() : entries_[at].value;
}

Value Table::get(const KeyName& key) const {
    const std::size_t at = find(key);
    return at == npos ? Value() : entries_[at].value;
}

const Value* Table::lookup(const KeyName& key) const {
    const std::size_t at = find(key);
    return at == npos ? nullptr : &entries_[at].value;
}

const Value* Table::lookup(const KeyName& key, std::size_t& next) const {
    std::size_t at = next;
    // The expected position is checked before use, so a stale one only costs a search. Reading
    // fields in stored order hits each time: after a hit at 3, next is 4.
    if (at >= entryCount_ || !matches(entries_[at], key) || entries_[at].value.isNil()) {
        at = find(key);
        if (at == npos) {
            return nullptr;
        }
    }
    next = at + 1;
    return &entries_[at].value;
}

void Table::set(std::int64_t key, Value&& value) {
    // Keys from 1 to length() + 1 belong to the array part: with three items, key 4 extends it and
    // key 5 goes to the keyed part.
    if (key < 1 || key > length() + 1) {
        setKeyed(key, std::move(value), [] { return KeyName(); });
        return;
    }
    const auto pos = static_cast<std::size_t>(key - 1);
    if (value.isNil()) {
        // Nothing to erase: the keyed part does not hold the key just past the array.
        if (pos >= array_.size()) {
            return;
        }
        // The keys after a hole leave the array part, in order.
        std::vector<Value, PoolAllocator<Value>> tail(
            std::make_move_iterator(array_.begin() + static_cast<std::ptrdiff_t>(pos) + 1),
            std::make_move_iterator(array_.end()));
        // With five items, set(2, nil) has pos 1: items 3 to 5 wait in tail, the array is cut to
        // one item, and the tail goes to the keyed part from key 1 + 2 + 0 = 3 on.
        array_.resize(pos);
        for (std::size_t i = 0; i < tail.size(); ++i) {
            append(KeyName(), static_cast<std::int64_t>(pos + 2 + i), std::move(tail[i]));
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

void Table::set(std::string_view key, Value&& value) {
    // The callback runs only when the key is new, so replacing or erasing a value makes no key
    // name.
    setKeyed(key, std::move(value), [key] { return KeyName(key); });
}

inline void Table::set(const KeyName& key, Value&& value) {
    // A record being filled by its fields: a new key, at most a short scan, no index to keep.
    const std::size_t hash = key.hash();
    // Adding an entry without touching the index works only below kIndexFrom, where there is none.
    // A nil, a key already there or a longer table goes to setNamed.
    if (!value.isNil() && entryCount_ < kIndexFrom && (!mayHold(hash) || find(key, hash) == npos)) {
        pushEntry(key, 0, std::move(value));
        ++keyedCount_;
        keyBits_ |= bitOf(hash);
        return;
    }
    setNamed(key, std::move(value));
}

void Table::setNamed(const KeyName& key, Value&& value) {
    setKeyed(key, std::move(value), [&key] { return key; });
}

void Table::insert(std::int64_t position, Value&& value) {
    // A nil here would put a hole in the array part.
    if (value.isNil()) {
        return;
    }
    if (position < 1 || position > length()) {
        set(length() + 1, std::move(value));
        return;
    }
    // Later items move up by one, while integer keys in the keyed part keep their numbers. The
    // longer array may now reach one of them, hence the join.
    array_.insert(array_.begin() + static_cast<std::ptrdiff_t>(position - 1), std::move(value));
    joinArray();
}

// Keys that now continue the array part join it.
void Table::joinArray() {
    // With items 1 and 2 and keyed 4 and 5, adding 3 pulls in 4, then 5, and stops at 6. Without
    // this, key 4 would stay keyed while falling in the array's range.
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
    // Later items move down by one, but keyed integers stay: items 1 to 3 and key 5 become items 1
    // and 2 and key 5.
    array_.erase(it);
    return removed;
}

void Table::clear() {
    // Move out first: destroying the values may run the destructors of other tables.
    std::vector<Value, PoolAllocator<Value>> oldArray;
    oldArray.swap(array_);
    std::vector<Entry> oldEntries;
    oldEntries.reserve(entryCount_);
    for (Entry& e : entries()) {
        oldEntries.push_back(std::move(e));
    }
    // The table is reset before the locals go out of scope and destroy the old values, so anything
    // that destruction reaches finds the table empty.
    dropEntries();
    index_.clear();
    keyedCount_ = 0;
    keyBits_ = 0;
}

void Table::reserve(std::size_t arrayCount, std::size_t keyedCount) {
    array_.reserve(arrayCount);
    if (keyedCount > entryRoom_) {
        growEntries(keyedCount);
    }
}

template <class K>
std::size_t Table::find(const K& key, std::size_t hash) const {
    // The scan does not use the hash, which is why a text search may pass 0 for it.
    if (index_.empty()) {
        for (std::size_t i = 0; i < entryCount_; ++i) {
            // An erased entry keeps its key, and the same key may have been added again further
            // on.
            if (matches(entries_[i], key) && !entries_[i].value.isNil()) {
                return i;
            }
        }
        return npos;
    }
    const std::size_t mask = index_.size() - 1;
    // Probing ends at a free slot, and one exists because the index is at most half full. Slots of
    // erased entries stay taken, so that keys placed beyond them are still found.
    for (std::size_t slot = hash & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& e = entries_[index_[slot] - 1];
        if (matches(e, key) && !e.value.isNil()) {
            return index_[slot] - 1;
        }
    }
    return npos;
}

template <class K, class MakeName>
void Table::setKeyed(const K& key, Value&& value, MakeName&& makeName) {
    const std::size_t at = find(key);
    if (at != npos) {
        if (!value.isNil()) {
            entries_[at].value = std::move(value);
            return;
        }
        // Held until return, so that destroying it, which may free other tables, comes after the
        // counts and the compaction are done.
        Value old = std::move(entries_[at].value);
        entries_[at].value = Value();
        --keyedCount_;
        // Of 9 entries, 4 live ones bring a compaction (8 < 9) and 5 do not (10). Tables of up to
        // 8 entries keep their erased slots.
        if (entryCount_ > 8 && keyedCount_ * 2 < entryCount_) {
            compact();
        }
        return;
    }
    if (value.isNil()) {
        return;
    }
    if constexpr (std::is_same_v<K, std::int64_t>) {
        append(makeName(), key, std::move(value));
    } else {
        append(makeName(), 0, std::move(value));
    }
}

// The key must not be live in the keyed part already, as no search is made here; a second entry
// for it would be counted but not found.
void Table::append(KeyName name, std::int64_t integer, Value&& value) {
    pushEntry(std::move(name), integer, std::move(value));
    ++keyedCount_;
    // Hashed from the stored entry, because the name has been moved out of the parameter by now.
    const std::size_t hash = hashOf(entries_[entryCount_ - 1]);
    keyBits_ |= bitOf(hash);
    if (!index_.empty()) {
        addToIndex(entryCount_ - 1, hash);
    } else if (entryCount_ > kIndexFrom) {
        rebuildIndex();
    }
}

// Leaves an erased slot behind and does not compact; that waits for a later erase through
// setKeyed.
Value Table::takeKeyed(std::int64_t key) {
    const std::size_t at = find(key);
    if (at == npos) {
        return {};
    }
    Value v = std::move(entries_[at].value);
    entries_[at].value = Value();
    --keyedCount_;
    return v;
}

void Table::addToIndex(std::size_t position, std::size_t hash) {
    // Erased entries count toward the half. With 64 slots, position 32 needs 33 * 2 = 66, so the
    // index is rebuilt with 256, the first power of two not below 33 * 4 = 132.
    if ((position + 1) * 2 > index_.size()) {
        rebuildIndex();
        return;
    }
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hash & mask;
    while (index_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    index_[slot] = static_cast<std::uint32_t>(position + 1);
}

void Table::rebuildIndex() {
    index_.clear();
    // A table that compaction has made small again goes back to scanning.
    if (entryCount_ <= kIndexFrom) {
        return;
    }
    std::size_t capacity = 32;
    // 13 entries ask for 52 slots and get 64, which lasts until the 33rd entry.
    while (capacity < std::size_t{entryCount_} * 4) {
        capacity *= 2;
    }
    index_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < entryCount_; ++i) {
        if (entries_[i].value.isNil()) {
            continue;
        }
        std::size_t slot = hashOf(entries_[i]) & mask;
        while (index_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        index_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

// Erased entries hold nil, so moving the live ones forward and destroying the rest frees no value.
void Table::compact() {
    std::uint32_t live = 0;
    for (std::uint32_t i = 0; i < entryCount_; ++i) {
        if (!entries_[i].value.isNil()) {
            if (live != i) {
                // Live entries keep their order but change position, which is why lookup checks
                // the position handed to it.
                entries_[live] = std::move(entries_[i]);
            }
            ++live;
        }
    }
    for (std::uint32_t i = live; i < entryCount_; ++i) {
        entries_[i].~Entry();
    }
    entryCount_ = live;
    // Several keys can share a bit, so erasing one key cannot clear it; the bits are made anew
    // from the entries that are left.
    keyBits_ = 0;
    for (const auto& e : entries()) {
        keyBits_ |= bitOf(hashOf(e));
    }
    rebuildIndex();
}

// ---- Value: lifetime ---------------------------------------------------------------------------

Value::Value(Table* table) noexcept : tag_(Tag::Table), table_(table) {
    ++table->refs;
}

void* Value::Text::operator new(std::size_t bytes) {
    return BlockPool::allocate(bytes);
}

void Value::Text::operator delete(void* text, std::size_t bytes) noexcept {
    BlockPool::release(text, bytes);
}

Value::Value(std::string text) : tag_(Tag::Text), text_(new Text{1, std::move(text)}) {}

Value::Value(std::string_view text) : tag_(Tag::Text), text_(new Text{1, std::string(text)}) {}

// tag_ must already match the other value's and be Text or Table; whatever is not Text is taken as
// a table.
void Value::copyHeld(const Value& other) noexcept {
    if (tag_ == Tag::Text) {
        text_ = other.text_;
        ++text_->refs;
    } else {
        table_ = other.table_;
        ++table_->refs;
    }
}

Value& Value::operator=(const Value& other) noexcept {
    if (this != &other) {
        // The copy takes its own reference first, because `other` may sit inside a table that only
        // this value keeps alive.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Value::releaseHeld() noexcept {
    if (tag_ == Tag::Text) {
        Text* text = text_;
        tag_ = Tag::Nil;
        if (--text->refs == 0) {
            delete text;
        }
        return;
    }
    // Nil before the table goes: its destruction may reach this value again.
    Table* t = table_;
    tag_ = Tag::Nil;
    if (--t->refs == 0) {
        delete t;
    }
}

Value Value::table() {
    return tableWithRoom(0);
}

Value Value::tableWithRoom(std::size_t keyedRoom) {
    auto& r = registry();
    // Collects before the new table is made: a table that no Value holds yet has no reference and
    // would pass for garbage.
    if (r.madeSinceCollect >= r.threshold && !r.collecting) {
        collectGarbage();
    }
    return Value(Table::make(keyedRoom));
}

Value Value::array(std::initializer_list<Value> items) {
    Value t = table();
    for (const auto& item : items) {
        // A nil item adds nothing, so 1, nil, 3 gives a list of two.
        t.push(item);
    }
    return t;
}

Value Value::record(std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value t = tableWithRoom(fields.size());
    for (const auto& [name, value] : fields) {
        // When a name repeats, the later field wins, and a later nil erases the earlier value.
        t.tablePtr()->set(name, Value(value));
    }
    return t;
}

Value Value::record(const RecordKeys& keys, std::span<Value> values) {
    // Values beyond the keys are ignored, and keys beyond the values stay unset. The values used
    // are moved out of the caller's span.
    const std::span<Value> fields = values.first(std::min(values.size(), keys.size()));
    Value t = tableWithRoom(fields.size());
    if (keys.distinct()) {
        t.table_->fillDistinct(keys, fields);
        return t;
    }
    // Repeated keys need the search in set, so that a later value replaces the earlier one instead
    // of adding a second entry.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        t.table_->set(keys[i], std::move(fields[i]));
    }
    return t;
}

Value Value::listOf(std::span<Value> items) {
    Value t = table();
    t.table_->fillArray(items);
    return t;
}

// ---- Value: reading ---------------------------------------------------------------------------

bool Value::wholeDouble() const noexcept {
    const double d = number_;
    // The limit keeps the number within what an int64 can hold: 3.0 passes, while 3.5 and 1e19 do
    // not.
    return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2233720368547758e18;
}

bool Value::asBoolean(bool fallback) const noexcept {
    return isBoolean() ? boolean_ : fallback;
}

std::int64_t Value::doubleAsInteger(std::int64_t fallback) const noexcept {
    if (tag_ == Tag::Double) {
        const double d = number_;
        // Converting a double outside the int64 range is undefined, so it gives the fallback.
        // Within the range the fraction is cut off: -2.7 gives -2.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2233720368547758e18) {
            return fallback;
        }
        return static_cast<std::int64_t>(d);
    }
    return fallback;
}

double Value::asNumber(double fallback) const noexcept {
    if (tag_ == Tag::Integer) {
        return static_cast<double>(integer_);
    }
    if (tag_ == Tag::Double) {
        return number_;
    }
    return fallback;
}

const std::string& Value::asText() const noexcept {
    // A reference is returned, so a value that is not a text needs a string that outlives the
    // call.
    static const std::string empty;
    return isText() ? text_->text : empty;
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
    // Whole numbers below 1e21 are written in plain digits; 1e21 itself goes to the format below
    // and gives 1e+21.
    if (number == std::trunc(number) && std::fabs(number) < 1e21) {
        std::snprintf(buffer, sizeof buffer, "%.0f", number);
        // "-0" reads as 0
        return std::string(buffer) == "-0" ? "0" : buffer;
    }
    // Fourteen digits drop rounding noise, so 0.1 + 0.2 gives 0.3, but the text may not read back
    // as the same double.
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return buffer;
}

std::string Value::toText() const {
    switch (tag_) {
        case Tag::Nil:
            return "nil";
        case Tag::Boolean:
            return boolean_ ? "true" : "false";
        case Tag::Integer:
            return numberText(integer_);
        case Tag::Double:
            return numberText(number_);
        case Tag::Text:
            return text_->text;
        case Tag::Table:
            break;
    }
    return "table";
}

// ---- Value: tables ----------------------------------------------------------------------------

Value Value::get(const Value& key) const {
    const Table* t = tablePtr();
    if (t == nullptr) {
        return {};
    }
    if (key.isText()) {
        return t->get(std::string_view(key.text_->text));
    }
    // A key that is neither text nor integer finds nil; set logs such a key and ignores it.
    return key.isInteger() ? t->get(key.asInteger()) : Value();
}

Value Value::get(const KeyName& key) const {
    const Table* t = tablePtr();
    return t == nullptr ? Value() : t->get(key);
}

const Value* Value::find(const KeyName& key) const noexcept {
    const Table* t = tablePtr();
    return t == nullptr ? nullptr : t->lookup(key);
}

const Value* Value::find(const KeyName& key, std::size_t& next) const noexcept {
    const Table* t = tablePtr();
    return t == nullptr ? nullptr : t->lookup(key, next);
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
        // Unlike push, insert, clear and reserve, which do nothing on a value that is not a table,
        // set leaves a log line.
        platform::Log::error("set of key " + key.toText() + " on a " + toText() + " value ignored");
        return;
    }
    if (key.isText()) {
        t->set(std::string_view(key.text_->text), std::move(value));
    } else if (key.isInteger()) {
        t->set(key.asInteger(), std::move(value));
    } else {
        platform::Log::error("table key of kind " + key.toText() + " ignored");
    }
}

void Value::set(const KeyName& key, Value value) {
    Table* t = tablePtr();
    if (t == nullptr) {
        platform::Log::error("set of key " + key.text() + " on a " + toText() + " value ignored");
        return;
    }
    t->set(key, std::move(value));
}

void Value::push(Value value) {
    if (Table* t = tablePtr()) {
        t->set(t->length() + 1, std::move(value));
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

// The pairs are copies, so the caller may change the table while going through them; nested tables
// are still shared.
std::vector<std::pair<Value, Value>> Value::entries() const {
    std::vector<std::pair<Value, Value>> out;
    if (const Table* t = tablePtr()) {
        out.reserve(t->size());
        t->forEachEntry([&](Value k, const Value& v) { out.emplace_back(std::move(k), v); });
    }
    return out;
}

namespace {

Value deepCopyOf(const Value& source, std::unordered_map<std::uintptr_t, Value>& copies) {
    if (!source.isTable()) {
        return source;
    }
    // A table met twice gives the same copy both times, so tables shared in the source are shared
    // in the copy.
    const auto found = copies.find(source.tableId());
    if (found != copies.end()) {
        return found->second;
    }
    Value copy = Value::table();
    // Noted before the contents are copied: a table that holds itself then finds its copy here
    // instead of descending without end.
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
    // Without the isTable test two values that are not tables would match, as both give a null
    // pointer.
    return isTable() && tablePtr() == other.tablePtr();
}

std::uintptr_t Value::tableId() const noexcept {
    // Zero for a value that is not a table. The number identifies a table only while it lives,
    // since its address can be used again.
    return reinterpret_cast<std::uintptr_t>(tablePtr());
}

bool Value::operator==(const Value& other) const noexcept {
    if (isNumber() && other.isNumber()) {
        const bool bothInt = tag_ == Tag::Integer && other.tag_ == Tag::Integer;
        if (bothInt) {
            return integer_ == other.integer_;
        }
        // Compared as int64 where both sides allow it, because a double cannot hold every large
        // integer: 9007199254740993 would round to 9007199254740992 and equal it.
        if (isInteger() && other.isInteger()) {
            return asInteger() == other.asInteger();
        }
        return asNumber() == other.asNumber();
    }
    if (tag_ != other.tag_) {
        return false;
    }
    switch (tag_) {
        case Tag::Boolean:
            return boolean_ == other.boolean_;
        case Tag::Text:
            return text_ == other.text_ || text_->text == other.text_->text;
        case Tag::Table:
            // Tables are equal by identity; two tables with the same contents are not.
            return table_ == other.table_;
        default:
            return true;
    }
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
    // Takes away the references held by tables, leaving those from outside. For A and B that hold
    // each other and a local that holds A, the counts 2 and 1 become 1 and 0: A is a root and B is
    // reached through it. Without the local both end at 0 and are garbage.
    for (Table* t = r.head; t != nullptr; t = t->next) {
        t->forEachValue([](const Value& v) {
            if (Table* child = v.tablePtr()) {
                --child->gcRefs;
            }
        });
    }
    // An explicit stack instead of recursion, so a long chain of tables does not use up the call
    // stack.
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
        // This cuts the cycles; afterwards the reference in `garbage` is the last one to each of
        // these tables.
        g.tablePtr()->clear();
    }
    garbage.clear();
    r.madeSinceCollect = 0;
    // With 15000 tables left the next run waits for 30000 new ones, with 5000 for 20000, so the
    // work stays in proportion to the tables made.
    r.threshold = std::max<std::size_t>(20000, r.count * 2);
    r.collecting = false;
}

std::size_t Value::liveTables() {
    return registry().count;
}

}  // namespace qor
