#include "qorFW/BaseFunctions/TableHelpers.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using qor::Value;
using namespace qorFW;

TEST(TableHelpers, InTable) {
    Value table = Value::record({{"a", 1}, {"b", "x"}});
    table.set(5, true);
    EXPECT_TRUE(in_table(1, table));
    EXPECT_TRUE(in_table(1.0, table));
    EXPECT_TRUE(in_table("x", table));
    EXPECT_TRUE(in_table(true, table));
    EXPECT_FALSE(in_table("1", table));
    EXPECT_FALSE(in_table(2, Value()));
}

TEST(TableHelpers, Unique) {
    const Value list = Value::array({
        Value::record({{"code", "A"}, {"time", 1}}),
        Value::record({{"code", "B"}, {"time", 1}}),
        Value::record({{"code", "A"}, {"time", 1}}),
        Value::record({{"code", "C"}, {"time", 2}}),
    });
    const Value kept = unique(list, [](const Value& entry, const Value& other) {
        return entry["code"] == other["code"] && entry["time"] == other["time"];
    });
    EXPECT_EQ(kept.size(), 3U);
    EXPECT_EQ(kept.length(), 2);
    EXPECT_TRUE(kept[3].isNil());
    EXPECT_EQ(kept[4]["code"], Value("C"));
    const Value first = unique(list);
    EXPECT_EQ(first.size(), 1U);
    EXPECT_TRUE(first[1].sameTable(list[1]));
}

TEST(TableHelpers, DeepcopyKeepsSharedAndCyclicTables) {
    Value table = Value::record({{"a", 1}});
    const Value shared = Value::record({{"s", 2}});
    table["x"] = shared;
    table["y"] = shared;
    table["self"] = table;
    for (Value copy : {deepcopy(table), table::deepcopy(table)}) {
        const Value& read = copy;
        EXPECT_FALSE(copy.sameTable(table));
        EXPECT_TRUE(read["self"].sameTable(copy));
        EXPECT_TRUE(read["x"].sameTable(read["y"]));
        EXPECT_FALSE(read["x"].sameTable(shared));
        copy.set("self", Value());
    }
    EXPECT_EQ(deepcopy(5), Value(5));
    table["self"] = Value();
}

TEST(TableHelpers, CleanCopyCopiesEveryAppearance) {
    const Value shared = Value::record({{"s", 2}});
    const Value table = Value::record({{"x", shared}, {"y", shared}});
    const Value copy = cleanCopy(table);
    EXPECT_FALSE(copy["x"].sameTable(copy["y"]));
    EXPECT_EQ(copy["y"]["s"], Value(2));
    EXPECT_EQ(cleanCopy("t"), Value("t"));

    testing_support::LogCapture log;
    Value cyclic = Value::record({{"a", 1}});
    cyclic["me"] = cyclic;
    const Value cut = cleanCopy(cyclic);
    EXPECT_EQ(cut["a"], Value(1));
    EXPECT_TRUE(cut["me"].isNil());
    EXPECT_TRUE(log.contains("holds itself"));
    cyclic["me"] = Value();
}

TEST(TableHelpers, TwoTableAdd) {
    const Value inner = Value::record({{"k", 1}});
    const Value source = Value::record({{"a", 1}, {"t", inner}});
    Value destination = Value::record({{"b", 2}, {"t", Value::record({{"old", true}})}});
    TwoTableAdd(source, destination);
    EXPECT_EQ(destination["a"], Value(1));
    EXPECT_EQ(destination["b"], Value(2));
    EXPECT_EQ(destination["t"]["k"], Value(1));
    EXPECT_TRUE(destination["t"]["old"].isNil());
    EXPECT_FALSE(destination["t"].value().sameTable(inner));
}

TEST(TableHelpers, CreatEnumTable) {
    const Value byDefault = CreatEnumTable({"A", "B"});
    EXPECT_EQ(byDefault["A"], Value(0));
    EXPECT_EQ(byDefault["B"], Value(1));
    const Value from10 = CreatEnumTable({"A", "B"}, 10);
    EXPECT_EQ(from10["A"], Value(11));
    EXPECT_EQ(from10["B"], Value(12));
}

TEST(TableHelpers, TableTransitionKey) {
    testing_support::LogCapture log;
    const Value list = Value::array({
        Value::record({{"id", 7}, {"name", "a"}}),
        Value::record({{"id", "x"}, {"name", "b"}}),
        Value::record({{"id", 7}, {"name", "c"}}),
        Value::record({{"name", "no id"}}),
    });
    const Value keyed = tableTransitionKey(list, "id");
    EXPECT_EQ(keyed.size(), 2U);
    EXPECT_EQ(keyed[7]["name"], Value("c"));
    EXPECT_EQ(keyed["x"]["name"], Value("b"));
    EXPECT_FALSE(keyed[7].sameTable(list[3]));
    EXPECT_TRUE(log.contains("no usable id"));
}

TEST(TableHelpers, GenParamFillsOptionsInPlace) {
    const Value defaultSize = Value::record({{"w", 100}, {"h", 50}});
    const Value defaults = Value::record({
        {"title", "提示"},
        {"modal", false},
        {"size", defaultSize},
        {"colour", Value::record({{"r", 255}, {"g", 255}})},
    });
    Value options = Value::record({
        {"title", "mine"},
        {"modal", Value()},
        {"colour", Value::record({{"r", 0}})},
    });
    genParam(options, defaults);
    EXPECT_EQ(options["title"], Value("mine"));
    EXPECT_EQ(options["modal"], Value(false));
    EXPECT_TRUE(options["size"].value().sameTable(defaultSize));
    EXPECT_EQ(options["colour"]["r"], Value(0));
    EXPECT_EQ(options["colour"]["g"], Value(255));

    const Value zero = Value::record({{"x", 0}});
    genParam(zero, Value::record({{"x", 5}}));
    EXPECT_EQ(zero["x"], Value(0));
    genParam(Value(), defaults);

    Value loop = Value::table();
    loop["next"] = loop;
    Value loopDefaults = Value::record({{"d", 1}});
    loopDefaults["next"] = loopDefaults;
    genParam(loop, loopDefaults);
    EXPECT_EQ(loop["d"], Value(1));
    loop["next"] = Value();
    loopDefaults["next"] = Value();
}

}  // namespace
