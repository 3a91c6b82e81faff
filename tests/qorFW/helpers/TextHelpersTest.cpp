/*
 * Checks the helpers that cut strings apart, fill URL templates and turn delimited text into Value
 * records. Several tests run a local table of cases through one helper and stream the input, so a
 * failing row can be told from its neighbours. Positions of characters, records and pieces count
 * from 1. Raw byte escapes stand for malformed UTF-8, which the helpers must get past without
 * losing the characters that follow.
 */
#include "qorFW/BaseFunctions/TextHelpers.h"

#include <gtest/gtest.h>

#include "platform/core/Crypto.h"
#include "support/LogCapture.h"

namespace {

using qor::Value;
using namespace qorFW;
using Texts = std::vector<std::string>;

// The separators argument is a set of characters, so "a,b;c" is cut at both the comma and the
// semicolon. Empty fields are dropped: "a||b|" gives two fields and "" gives none. Characters such
// as '.' and '%' are matched literally, and an empty set leaves the text whole.
TEST(TextHelpers, Split) {
    struct Case {
        std::string text;
        std::string separators;
        Texts fields;
    };
    const Case cases[] = {
        {"a||b|", "|", {"a", "b"}}, {"", "|", {}},
        {"abc", "|", {"abc"}},      {"a,b;c", ",;", {"a", "b", "c"}},
        {"/x/y/", "/", {"x", "y"}}, {"a.b", ".", {"a", "b"}},
        {"a%b", "%", {"a", "b"}},   {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split(c.text, c.separators), c.fields) << c.text;
    }
    // Without a second argument the cut is made at slashes.
    EXPECT_EQ(split("res/baseRes/x"), (Texts{"res", "baseRes", "x"}));
}

// Here the separator is one whole string, and empty pieces stay, so "a,,b," gives four pieces and
// "" gives a single empty one. Swapping this helper with split would therefore change field
// counts.
TEST(TextHelpers, StringSplitKeepsEmptyPiecesAndEndsOnAnEmptySeparator) {
    struct Case {
        std::string text;
        std::string separator;
        Texts pieces;
    };
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"abc", ",", {"abc"}},
        {"", ",", {""}},
        {"a::b::", "::", {"a", "b", ""}},
        {"1.2.3", ".", {"1", "2", "3"}},
        {"a(b", "(", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringSplit(c.text, c.separator), c.pieces) << c.text << " / " << c.separator;
    }
}

TEST(TextHelpers, Trim) {
    EXPECT_EQ(trim(" \t\n\v\f\rab c \r\n"), "ab c");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim("x"), "x");
}

// A placeholder is filled when its name is listed and the record has a value for it: {pn} is
// listed without a value and {other} has not been listed, and both stay as written. A space
// becomes %20, not a plus sign, and multibyte characters are encoded byte by byte.
TEST(TextHelpers, SupplantPercentEncodesEveryValue) {
    const Value values = Value::record({
        {"pid", "a&b=c#d"},
        {"nick", "张 三"},
        {"n", 12},
        {"f", 1.5},
        {"safe", "Az09-._~"},
        {"brace", "{pn}"},
    });
    struct Case {
        std::string templateText;
        Texts names;
        std::string result;
    };
    const Case cases[] = {
        {"x={pid}&y={pn}", {"pid", "pn"}, "x=a%26b%3Dc%23d&y={pn}"},
        {"nick={nick}", {"nick"}, "nick=%E5%BC%A0%20%E4%B8%89"},
        {"{n}/{f}/{n}", {"n", "f"}, "12/1.5/12"},
        {"s={safe}", {"safe"}, "s=Az09-._~"},
        {"a={pid}&b={other}", {"pid"}, "a=a%26b%3Dc%23d&b={other}"},
        // A value cannot bring in a placeholder of a later name.
        {"a={brace}&pn={pn}", {"brace", "pn"}, "a=%7Bpn%7D&pn={pn}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(supplant(c.templateText, c.names, values), c.result) << c.templateText;
    }
}

TEST(TextHelpers, SignatureIsTakenOverRawValues) {
    Value values = Value::record({{"pid", "a b"}, {"sign", ""}});
    const std::string raw = values["pid"].asText() + "key";
    // The digest must be set before supplant runs, because it covers "a bkey" and not the encoded
    // "a%20bkey". Hex digits pass through the encoding unchanged.
    values.set("sign", platform::crypto::md5Hex(raw));
    const std::string url = supplant("u?pid={pid}&sign={sign}", {"pid", "sign"}, values);
    EXPECT_EQ(url, "u?pid=a%20b&sign=" + platform::crypto::md5Hex("a bkey"));
}

// The number is the 1-based position of the last byte of the last separator: in "a::b::" the final
// colon is byte 6. The string is what follows it. With no match, or an empty separator, the result
// is 0 and the whole text.
TEST(TextHelpers, StringLastOf) {
    using Result = std::pair<std::int64_t, std::string>;
    EXPECT_EQ(string_last_of("a/b/c", "/"), Result(4, "c"));
    EXPECT_EQ(string_last_of("abc", "/"), Result(0, "abc"));
    EXPECT_EQ(string_last_of("a::b::", "::"), Result(6, ""));
    EXPECT_EQ(string_last_of("x.y.png", "."), Result(4, "png"));
    EXPECT_EQ(string_last_of("abc", ""), Result(0, "abc"));
}

// The index counts UTF-8 characters from 1, so 0 and positions past the end give no value.
TEST(TextHelpers, GetCharFromStrByIndex) {
    EXPECT_EQ(getCharFromStrByIndex("一二三", 2), "二");
    EXPECT_EQ(getCharFromStrByIndex("a二c", 3), "c");
    EXPECT_FALSE(getCharFromStrByIndex("一二三", 4).has_value());
    EXPECT_FALSE(getCharFromStrByIndex("abc", 0).has_value());
    // The lead byte 0xF8 and its four continuation bytes count as one character, which puts z at
    // 2.
    EXPECT_EQ(getCharFromStrByIndex("\xF8\x80\x80\x80\x80z", 2), "z");
    // A stray lead byte does not take the character after it.
    EXPECT_EQ(getCharFromStrByIndex("\xE4z", 2), "z");
}

TEST(TextHelpers, DelimitedRecords) {
    const Texts keys = {"a", "b"};
    const Value records = anystr(keys, "1,2|3,4");
    ASSERT_EQ(records.length(), 2);
    EXPECT_EQ(records[1]["a"], Value(1));
    EXPECT_EQ(records[1]["b"], Value(2));
    EXPECT_EQ(records[2]["a"], Value(3));
    EXPECT_EQ(records[2]["b"], Value(4));
    // A lone "0" stands for an empty list, with or without keys.
    EXPECT_EQ(anystr(keys, "0").length(), 0);
    EXPECT_EQ(anystr("0").length(), 0);
    // Without keys the pieces stay plain texts and empty ones are kept: "a|b||" gives a, b and two
    // empty strings.
    const Value texts = anystr("a|b||");
    ASSERT_EQ(texts.length(), 4);
    EXPECT_EQ(texts[1], Value("a"));
    EXPECT_EQ(texts[3], Value(""));
    // This variant cuts records at commas and fields at dashes. The second record has one field,
    // so its b stays nil.
    const Value dashed = anystr1(keys, "5-6,7");
    EXPECT_EQ(dashed[1]["b"], Value(6));
    EXPECT_EQ(dashed[2]["a"], Value(7));
    EXPECT_TRUE(dashed[2]["b"].isNil());

    const Value one = anyKey({"a", "b", "c"}, "7");
    EXPECT_EQ(one["a"], Value(7));
    EXPECT_EQ(one.size(), 1U);
    // A field that is not a number leaves its key nil but still uses up its position, so 2.5 goes
    // to b. The fourth field has no key to go to.
    const Value partly = anyKey({"a", "b", "c"}, "x,2.5,3,4");
    EXPECT_TRUE(partly["a"].isNil());
    EXPECT_EQ(partly["b"], Value(2.5));
    EXPECT_EQ(partly["c"], Value(3));
    EXPECT_EQ(anyKey1({"a", "b"}, "1-2")["b"], Value(2));
    EXPECT_EQ(anyKeyformkey({"a", "b"}, "1..2", "..")["b"], Value(2));
    const Value whole = anyKeyformkey({"a", "b"}, "12", "");
    EXPECT_EQ(whole["a"], Value(12));
    EXPECT_TRUE(whole["b"].isNil());
}

// A '#' with two digits ends a piece and gives its id: "ab#05cd" yields "ab" with 5. The text left
// at the end gets id -1.
TEST(TextHelpers, Anystrface) {
    testing_support::LogCapture log;
    const Value pieces = anystrface("ab#05cd");
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_EQ(pieces[1]["str"], Value("ab"));
    EXPECT_EQ(pieces[1]["id"], Value(5));
    EXPECT_EQ(pieces[2]["str"], Value("cd"));
    EXPECT_EQ(pieces[2]["id"], Value(-1));
    // "xy" is no number, so the first id is nil. A single digit is enough at the end of the text,
    // and an empty last piece with id -1 still follows.
    const Value trailing = anystrface("#xy#1");
    ASSERT_EQ(trailing.length(), 3);
    EXPECT_TRUE(trailing[1]["id"].isNil());
    EXPECT_EQ(trailing[2]["id"], Value(1));
    EXPECT_EQ(trailing[3]["str"], Value(""));
    EXPECT_EQ(trailing[3]["id"], Value(-1));
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
