/*
 * Checks tables built in one go from a prepared key list and a vector of values. They must behave
 * as tables filled key by key do: nil leaves its key out, a repeated key keeps its last value, and
 * the order survives growth and erasure. keysNamed makes the keys, and keysOf turns a table's
 * iteration order into one string to compare.
 */
#include "platform/core/RecordKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Value.h"

using qor::KeyName;
using qor::RecordKeys;
using qor::Value;

namespace {

RecordKeys keysNamed(int count) {
    std::vector<KeyName> names;
    for (int i = 0; i < count; ++i) {
        names.emplace_back("f" + std::to_string(i));
    }
    return RecordKeys(std::move(names));
}

std::string keysOf(const Value& t) {
    std::string keys;
    t.forEach([&](const Value& k, const Value&) { keys += k.toText() + ","; });
    return keys;
}

}  // namespace

TEST(RecordKeys, ARecordMadeFromItsKeysActsAsAnyTable) {
    // More fields than a table scans, so that the record is indexed from the start.
    const RecordKeys keys = keysNamed(14);
    EXPECT_TRUE(keys.distinct());
    std::vector<Value> values;
    for (int i = 0; i < 14; ++i) {
        values.emplace_back(i == 3 ? Value() : Value("v" + std::to_string(i)));
    }
    Value record = Value::record(keys, values);
    // Building the record takes the values out of the caller's vector and leaves nil there.
    EXPECT_TRUE(values[0].isNil());
    EXPECT_EQ(record.size(), 13u);
    EXPECT_FALSE(record.has("f3"));
    EXPECT_EQ(record["f13"], Value("v13"));
    EXPECT_EQ(record.get(keys[5]), Value("v5"));
    EXPECT_EQ(keysOf(record), "f0,f1,f2,f4,f5,f6,f7,f8,f9,f10,f11,f12,f13,");

    // Past its room, erased down until it compacts, then emptied.
    record["f3"] = 3;
    for (int i = 0; i < 20; ++i) {
        record["x" + std::to_string(i)] = i;
    }
    for (int i = 0; i < 14; ++i) {
        if (i != 3 && i != 9) {
            record.set(keys[static_cast<std::size_t>(i)], Value());
        }
    }
    for (int i = 0; i < 20; ++i) {
        if (i != 19) {
            record.erase("x" + std::to_string(i));
        }
    }
    // f3 was nil at the start and so had no place; set later, it comes after f9 but before x19.
    EXPECT_EQ(keysOf(record), "f9,f3,x19,");
    EXPECT_EQ(record.get(keys[3]), Value(3));
    record.clear();
    EXPECT_TRUE(record.empty());
    record.set(keys[0], "again");
    EXPECT_EQ(keysOf(record), "f0,");
}

TEST(RecordKeys, RepeatedKeysAreSetInTurn) {
    const RecordKeys keys({KeyName("a"), KeyName("b"), KeyName("a"), KeyName("b")});
    EXPECT_FALSE(keys.distinct());
    std::vector<Value> values{Value(1), Value(2), Value(3), Value()};
    const Value record = Value::record(keys, values);
    // In turn: a is 1, b is 2, a becomes 3, then nil takes b out again.
    EXPECT_EQ(keysOf(record), "a,");
    EXPECT_EQ(record["a"], Value(3));
}

TEST(RecordKeys, AListLeavesItsNilItemsOutAsPushDoes) {
    std::vector<Value> items{Value("a"), Value(), Value(2), Value::table()};
    const Value list = Value::listOf(items);
    // The nil takes no position, so 2 moves from the third place to the second and four items give
    // length 3.
    EXPECT_EQ(list.length(), 3);
    EXPECT_EQ(list[2], Value(2));
    EXPECT_TRUE(list[3].isTable());
    EXPECT_TRUE(items[3].isNil());
    EXPECT_TRUE(Value::listOf({}).isTable());
}
