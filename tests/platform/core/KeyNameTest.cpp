/*
 * Checks that a KeyName and its plain text act as one key in a Value table, in small tables and in
 * large indexed ones, and that copies and entry lists keep this. The last test covers the pool
 * that hands out and takes back memory blocks by size.
 */
#include "platform/core/KeyName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Value.h"

using qor::KeyName;
using qor::Value;

namespace {

// Joins the keys in the table's own iteration order, so a comparison checks that order as well as
// the set of keys.
std::string keysOf(const Value& t) {
    std::string keys;
    t.forEach([&](const Value& k, const Value&) { keys += k.toText() + ","; });
    return keys;
}

}  // namespace

TEST(KeyName, TheSameTextIsTheSameName) {
    const KeyName a("money_");
    const KeyName b(std::string("money") + "_");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == KeyName("money"));
    EXPECT_EQ(b.text(), "money_");
    EXPECT_EQ(a.hash(), std::hash<std::string_view>()("money_"));
    EXPECT_EQ(KeyName("").text(), "");
}

TEST(KeyName, ANameAndItsTextAreOneKey) {
    const KeyName money("money_");
    Value t = Value::table();
    t.set(money, 5);
    EXPECT_EQ(t["money_"], Value(5));
    t["money_"] = 6;
    EXPECT_EQ(t.get(money), Value(6));
    EXPECT_EQ(t.size(), 1u);
    // Storing nil removes the entry, so the table is empty again.
    t.set(money, Value());
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(t.get(money).isNil());
    EXPECT_TRUE(Value(3).get(money).isNil());
    Value(3).set(money, 1);  // logged and ignored
}

// Past a dozen keys a table finds them through its index: every way of naming a key must still
// find the one entry, through erasures, compaction and keys coming back.
TEST(KeyName, ManyKeysMixingNamesTextsAndIntegers) {
    std::vector<KeyName> names;
    for (int i = 0; i < 40; ++i) {
        names.emplace_back("k" + std::to_string(i));
    }
    Value t = Value::table();
    for (int i = 0; i < 40; ++i) {
        // Even keys are written by name and odd ones by text; each is then read back both ways.
        if (i % 2 == 0) {
            t.set(names[static_cast<std::size_t>(i)], i);
        } else {
            t["k" + std::to_string(i)] = i;
        }
        t[100 + i] = -i;
    }
    EXPECT_EQ(t.size(), 80u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(t.get(names[static_cast<std::size_t>(i)]), Value(i));
        EXPECT_EQ(t["k" + std::to_string(i)], Value(i));
        EXPECT_EQ(t[100 + i], Value(-i));
    }
    for (int i = 0; i < 40; ++i) {
        // Keeps i = 1, 5, ... 37: ten texts and ten integers. Names are removed by storing nil and
        // integers by erase(), so both ways of removal are covered.
        if (i % 4 != 1) {
            t.set(names[static_cast<std::size_t>(i)], Value());
            t.erase(100 + i);
        }
    }
    EXPECT_EQ(keysOf(t),
              "k1,101,k5,105,k9,109,k13,113,k17,117,k21,121,k25,125,k29,129,k33,133,"
              "k37,137,");
    // "k0" was removed and comes back as a new entry, while "k1" survived and is just overwritten,
    // so 20 entries become 21.
    t.set(names[0], "back");
    t["k1"] = "again";
    EXPECT_EQ(t["k0"], Value("back"));
    EXPECT_EQ(t.get(names[1]), Value("again"));
    EXPECT_TRUE(t.get(names[2]).isNil());
    EXPECT_TRUE(t[102].isNil());
    EXPECT_EQ(t.size(), 21u);
}

TEST(KeyName, KeysOfDeepCopiesAndEntriesReadAsTexts) {
    const KeyName name("nickname_");
    Value t = Value::table();
    t.set(name, "玩家");
    t.push(1);
    const Value copy = t.deepCopy();
    EXPECT_EQ(copy.get(name), Value("玩家"));
    // The pushed value's key 1 comes first although "nickname_" was set earlier.
    EXPECT_EQ(keysOf(copy), "1,nickname_,");
    const auto entries = copy.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[1].first.isText());
    EXPECT_EQ(entries[1].first, Value("nickname_"));
}

TEST(BlockPool, AReleasedBlockServesTheNextOfItsSize) {
    void* first = qor::BlockPool::allocate(100);
    // Read after the allocation, which may itself have taken a block from the cache.
    const std::size_t before = qor::BlockPool::cachedBytes();
    qor::BlockPool::release(first, 100);
    // A request for 100 bytes is served by a 112-byte block. 97 rounds up to the same size, so the
    // next allocation gets this block back.
    EXPECT_EQ(qor::BlockPool::cachedBytes(), before + 112);
    void* second = qor::BlockPool::allocate(97);
    EXPECT_EQ(second, first);
    EXPECT_EQ(qor::BlockPool::cachedBytes(), before);
    qor::BlockPool::release(second, 97);
    void* large = qor::BlockPool::allocate(qor::BlockPool::kLargest + 1);
    qor::BlockPool::release(large, qor::BlockPool::kLargest + 1);
    // Blocks above kLargest are not cached, so just the 112 bytes of the second block were added.
    EXPECT_EQ(qor::BlockPool::cachedBytes(), before + 112);
}
