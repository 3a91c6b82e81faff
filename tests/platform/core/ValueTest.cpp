/*
 * Pins down how the dynamic value type behaves and how it is written to and read from JSON. Tables
 * are handles to shared contents, so the tests look at identity, cycles and collection as well as
 * at values. Setting nil removes a key, and tables keep a counted part from 1 upwards beside keys
 * in insertion order; the JSON tests rely on both. JSON calls report failure through ok and error
 * instead of throwing.
 */
#include "platform/core/Value.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Json.h"

using qor::JsonMode;
using qor::Value;

TEST(Value, TablesAreSharedByCopiesAndDeepCopyIsNot) {
    Value a = Value::table();
    Value b = a;
    b["money_"] = 100;
    EXPECT_EQ(a["money_"].asInteger(), 100);

    // The deep copy gets a table of its own, so the 5 written to it leaves the 100 in the
    // original.
    Value c = a.deepCopy();
    c["money_"] = 5;
    EXPECT_EQ(a["money_"].asInteger(), 100);
    EXPECT_FALSE(c.sameTable(a));
}

TEST(Value, DeepCopyKeepsSharedAndCyclicShape) {
    Value shared = Value::record({{"n", 1}});
    // Both fields hold the same table. The copy must again hold one table twice, not two equal
    // ones, and its self link must lead to the copy, not back to root.
    Value root = Value::record({{"left", shared}, {"right", shared}});
    root["self"] = root;
    const Value copy = root.deepCopy();
    EXPECT_TRUE(copy["left"].sameTable(copy["right"]));
    EXPECT_FALSE(copy["left"].sameTable(shared));
    EXPECT_TRUE(copy["self"].sameTable(copy));
    // Each of the two tables holds itself; emptying them breaks the cycles before the handles go.
    root.clear();
    copy["self"].clear();
}

TEST(Value, TextAndNumberStayApart) {
    // Equality never converts between text and number, while integer 3 and floating 3.0 are equal.
    // The same split holds for keys, so "1" and 1 are two entries.
    EXPECT_FALSE(Value("-98") == Value(-98));
    EXPECT_TRUE(Value("-98").toNumber() == Value(-98));
    EXPECT_TRUE(Value(3) == Value(3.0));
    Value t = Value::table();
    t["1"] = "text key";
    t[1] = "integer key";
    EXPECT_EQ(t["1"].asText(), "text key");
    EXPECT_EQ(t[1].asText(), "integer key");
}

TEST(Value, CopiesOfATextOutliveTheOthers) {
    const std::string longText(40, 'x');  // past any string's inline room
    Value text(longText);
    Value table = Value::table();
    table["k"] = text;
    Value copy = text;
    text = 1;
    EXPECT_EQ(copy.asText(), longText);
    EXPECT_EQ(table["k"].asText(), longText);
    table.clear();
    const Value& alias = copy;
    // Assigns the value to itself by way of a reference. Letting go of the old text before taking
    // the new one would lose it here.
    copy = alias;
    EXPECT_EQ(copy.asText(), longText);
    const Value moved = std::move(copy);
    EXPECT_EQ(moved.asText(), longText);
    EXPECT_TRUE(Value(std::string("ab")) == Value("ab"));
    EXPECT_FALSE(Value("ab") == Value("abc"));
}

TEST(Value, FindReadsAKeyInPlace) {
    const qor::KeyName name("name_");
    Value record = Value::record({{"name_", "a"}, {"n_", 1}});
    const Value* found = record.find(name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->asText(), "a");
    // A missing key and a value that is no table both give a null pointer, as does a key set to
    // nil below, so callers test the pointer before reading.
    EXPECT_EQ(record.find(qor::KeyName("other_")), nullptr);
    EXPECT_EQ(Value(3).find(name), nullptr);
    record["name_"] = Value();
    EXPECT_EQ(record.find(name), nullptr);
}

TEST(Value, FindInOrderGivesWhatFindGivesInAnyOrder) {
    const qor::KeyName a("a_");
    const qor::KeyName b("b_");
    const qor::KeyName c("c_");
    Value record = Value::record({{"a_", 1}, {"b_", 2}, {"c_", 3}});
    // The position is a hint that speeds nothing up at the cost of the answer: keys asked out of
    // order, or a position of 99 in a table of three, still give what a plain find gives.
    std::size_t next = 0;
    EXPECT_EQ(*record.find(a, next), Value(1));
    EXPECT_EQ(*record.find(b, next), Value(2));
    EXPECT_EQ(*record.find(a, next), Value(1));
    EXPECT_EQ(*record.find(c, next), Value(3));
    EXPECT_EQ(record.find(qor::KeyName("d_"), next), nullptr);
    // An erased key set again lives at the end; its old place holds nothing.
    record.erase("b_");
    // Position 1 is where b_ stood before it was erased. Looking there first must neither find the
    // old entry nor hide the new one, which now sits after c_.
    next = 1;
    EXPECT_EQ(record.find(b, next), nullptr);
    record["b_"] = 4;
    next = 1;
    EXPECT_EQ(*record.find(b, next), Value(4));
    next = 99;
    EXPECT_EQ(*record.find(c, next), Value(3));
    EXPECT_EQ(Value(3).find(a, next), nullptr);
}

TEST(Value, RoomForMoreKeysThanATableCanCountIsRefused) {
    Value t = Value::table();
    // 2 to the power 32 is one more than a 32-bit count can hold. The refusal must leave the table
    // usable, which the next lines check.
    EXPECT_THROW(t.reserve(0, std::size_t{1} << 32), std::length_error);
    t["a"] = 1;
    EXPECT_EQ(t["a"], Value(1));
}

TEST(Value, TruthTests) {
    // Two different tests: isSet is false for nil and false alone among these values, so 0 and
    // empty text count as set, while isTrue wants the boolean true itself and refuses even 1.
    EXPECT_TRUE(Value(0).isSet());
    EXPECT_FALSE(Value(0).isTrue());
    EXPECT_FALSE(Value(false).isSet());
    EXPECT_FALSE(Value().isSet());
    EXPECT_TRUE(Value("").isSet());
    EXPECT_TRUE(Value(true).isTrue());
    EXPECT_FALSE(Value(1).isTrue());
}

TEST(Value, ToNumber) {
    struct Case {
        const char* text;
        Value expected;
    };
    // White space around a number is skipped and hexadecimal is read, but the whole text has to be
    // a number: "12abc" gives nil, not 12. The words nan and inf are refused too, though C's own
    // number parser takes them.
    const Case cases[] = {
        {"  42 ", Value(42)},
        {"\t-7\n", Value(-7)},
        {"1.5", Value(1.5)},
        {"1e3", Value(1000.0)},
        {"0x10", Value(16)},
        {"", Value()},
        {"12abc", Value()},
        {"abc", Value()},
        {" ", Value()},
        {"nan", Value()},
        {"inf", Value()},
        {"9223372036854775807", Value(std::numeric_limits<std::int64_t>::max())},
    };
    for (const auto& c : cases) {
        const Value got = Value(c.text).toNumber();
        EXPECT_TRUE(got == c.expected) << "'" << c.text << "' gave " << got.toText();
        EXPECT_EQ(got.isNil(), c.expected.isNil()) << c.text;
    }
    EXPECT_TRUE(Value(true).toNumber().isNil());
}

TEST(Value, NumberText) {
    EXPECT_EQ(Value(1).toText(), "1");
    EXPECT_EQ(Value(1.0).toText(), "1");
    EXPECT_EQ(Value(1.5).toText(), "1.5");
    // Whole numbers are written in full, here with 16 digits, while fractions are rounded to 14
    // significant digits. So 0.1 + 0.2, which is slightly above 0.3 as a double, gives "0.3", and
    // negative zero loses its sign.
    EXPECT_EQ(Value(1e15).toText(), "1000000000000000");
    EXPECT_EQ(Value(-0.25).toText(), "-0.25");
    EXPECT_EQ(Value(0.1 + 0.2).toText(), "0.3");
    EXPECT_EQ(Value(2.0 / 3.0).toText(), "0.66666666666667");
    EXPECT_EQ(Value(-0.0).toText(), "0");
    EXPECT_EQ(Value(std::numeric_limits<std::int64_t>::min()).toText(), "-9223372036854775808");
}

TEST(Value, ArrayPartAndKeyedPart) {
    Value t = Value::table();
    t[3] = "c";
    t[1] = "a";
    // Length counts the unbroken run from 1. With 2 still unset, the value at 3 doesn't count.
    EXPECT_EQ(t.length(), 1);
    t[2] = "b";  // joins 3 from the keyed part
    EXPECT_EQ(t.length(), 3);
    t["name"] = "x";
    // Inserting at 1 moves a, b and c up to 2, 3 and 4; the remove below moves them back down. The
    // key "name" adds nothing to the length.
    t.insert(1, "z");
    EXPECT_EQ(t.length(), 4);
    EXPECT_EQ(t[1].asText(), "z");
    EXPECT_EQ(t.remove(1).asText(), "z");
    t[2] = nullptr;  // a hole: 3 leaves the array part but keeps its value
    EXPECT_EQ(t.length(), 1);
    EXPECT_EQ(t[3].asText(), "c");
    std::vector<std::string> order;
    t.forEach([&](const Value& k, const Value&) { order.push_back(k.toText()); });
    // The array part comes first, then the keyed part in insertion order. 3 joined the keyed part
    // after "name", so it comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"1", "name", "3"}));
}

TEST(Value, IterationKeepsInsertionOrderAfterErase) {
    Value t = Value::table();
    for (int i = 0; i < 20; ++i) {
        t["k" + std::to_string(i)] = i;
    }
    for (int i = 0; i < 20; i += 2) {
        t.erase("k" + std::to_string(i));
    }
    // k0 was among the ten even keys erased, so setting it again puts it at the end, not back in
    // its first place.
    t["k0"] = 0;
    std::string keys;
    t.forEach([&](const Value& k, const Value&) { keys += k.asText() + ","; });
    EXPECT_EQ(keys, "k1,k3,k5,k7,k9,k11,k13,k15,k17,k19,k0,");
}

TEST(Value, SetOnNonTableIsIgnored) {
    Value n = 5;
    n.set("a", 1);
    EXPECT_TRUE(n["a"].isNil());
    Value t = Value::table();
    t["a"]["b"] = 1;  // "a" is nil: nothing is made
    EXPECT_TRUE(t["a"].isNil());
}

TEST(Value, CyclesAreCollected) {
    // Counts are compared with this starting number, since other tables may already be alive.
    const std::size_t before = Value::liveTables();
    {
        Value a = Value::table();
        Value b = Value::table();
        a["b"] = b;
        b["a"] = a;
        a["self"] = a;
        Value kept = Value::record({{"inner", Value::table()}});
        kept["inner"]["loop"] = kept;
        kept["outside"] = Value::table();
        Value live = kept["outside"];
        // The five are a, b, kept, its inner table and the one under "outside".
        EXPECT_EQ(Value::liveTables(), before + 5);
        // kept and its inner table now hold only each other, so the collector has to take both.
        // The table under "outside" stays because live still holds it.
        kept = Value();
        Value::collectGarbage();
        EXPECT_EQ(Value::liveTables(), before + 3);  // a, b and the table `live` holds
        EXPECT_TRUE(live.isTable());
    }
    Value::collectGarbage();
    EXPECT_EQ(Value::liveTables(), before);
}

TEST(Value, CollectorKeepsTablesReachedFromLiveValues) {
    Value root = Value::table();
    Value chain = root;
    for (int i = 0; i < 100; ++i) {
        Value next = Value::table();
        chain["next"] = next;
        next["back"] = chain;
        chain = next;
    }
    // Drops the handle to the last table. From here the hundred linked tables are reached only by
    // following links from root, and the collector must not take them for a dead cycle because of
    // their back links.
    chain = Value();
    Value::collectGarbage();
    Value walk = root;
    int depth = 0;
    while (walk["next"].isTable()) {
        walk = walk["next"];
        ++depth;
    }
    EXPECT_EQ(depth, 100);
    root.clear();
}

TEST(Json, RoundTripOfNestedTables) {
    Value v = Value::record({{"name", "张三"}, {"list", Value::array({1, 2.5, "x", true})}});
    v["inner"] = Value::record({{"deep", Value::record({{"n", -3}})}});
    const auto written = qor::toJson(v);
    ASSERT_TRUE(written.ok) << written.error;
    // Fields are written in insertion order, which is why comparing whole texts works, here and
    // after reading back.
    EXPECT_EQ(written.text, R"({"name":"张三","list":[1,2.5,"x",true],"inner":{"deep":{"n":-3}}})");
    const auto read = qor::fromJson(written.text);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value["list"][2].asNumber(), 2.5);
    EXPECT_EQ(read.value["inner"]["deep"]["n"].asInteger(), -3);
    EXPECT_EQ(qor::toJson(read.value).text, written.text);
}

TEST(Json, IntegersAreExactAtTheEdges) {
    // 2 to the power 53 plus 1 is the first whole number a double can't hold. Read by way of a
    // double it would come back as 9007199254740992.
    const std::int64_t big = (std::int64_t{1} << 53) + 1;
    const std::int64_t low = std::numeric_limits<std::int64_t>::min();
    const auto read = qor::fromJson("[9007199254740993,-9223372036854775808]");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value[1].asInteger(), big);
    EXPECT_EQ(read.value[2].asInteger(), low);
    EXPECT_EQ(qor::toJson(Value::array({big, low})).text,
              "[9007199254740993,-9223372036854775808]");
}

TEST(Json, InvalidUtf8KeepsItsBytesInOwnFiles) {
    // The byte ff never occurs in valid UTF-8. The literal is split because a hex escape would
    // swallow the following c as another digit.
    const std::string raw = std::string("ab\xff") + "c";
    const Value v = Value::record({{"t", raw}, {"nul", std::string("\0x", 2)}});
    const auto own = qor::toJson(v, JsonMode::OwnFile);
    ASSERT_TRUE(own.ok);
    const auto back = qor::fromJson(own.text, JsonMode::OwnFile);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.value["t"].asText(), raw);
    EXPECT_EQ(back.value["nul"].asText(), std::string("\0x", 2));

    const auto peer = qor::toJson(v, JsonMode::Peer);
    ASSERT_TRUE(peer.ok);
    // For a peer the bad byte becomes U+FFFD, the three bytes EF BF BD, so the text sent is valid
    // UTF-8 but the first byte is lost.
    EXPECT_NE(peer.text.find("ab\xEF\xBF\xBD"
                             "c"),
              std::string::npos);
}

TEST(Json, RefusesCyclesAndBadInputWithoutThrowing) {
    Value v = Value::table();
    v["me"] = v;
    const auto written = qor::toJson(v);
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.empty());
    v.clear();

    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "nul", "\"\xff\""}) {
        const auto read = qor::fromJson(bad);
        EXPECT_FALSE(read.ok) << bad;
    }
    // A reader that calls itself for each bracket without a limit would run out of stack here;
    // this has to end as an ordinary failed read.
    EXPECT_FALSE(qor::fromJson(std::string(100000, '[')).ok);
}

TEST(Json, EmptyTableAndMixedKeys) {
    EXPECT_EQ(qor::toJson(Value::table()).text, "{}");
    Value mixed = Value::array({"a"});
    mixed["k"] = 1;
    // One text key turns the list into an object, so position 1 becomes the key "1".
    EXPECT_EQ(qor::toJson(mixed).text, R"({"1":"a","k":1})");
    const auto nulls = qor::fromJson(R"({"a":null,"b":[1,null,3]})");
    ASSERT_TRUE(nulls.ok);
    EXPECT_FALSE(nulls.value.has("a"));
    // A null in a list leaves a hole but keeps its position: 3 is still found at 3, while the
    // length stops at 1.
    EXPECT_EQ(nulls.value["b"].length(), 1);
    EXPECT_EQ(nulls.value["b"][3].asInteger(), 3);
}
