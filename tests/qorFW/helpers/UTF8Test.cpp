/*
 * Checks the UTF-8 helpers that measure, cut, search, convert and filter text by characters
 * instead of bytes. Positions start at 1, and broken input has fixed results: a stray or truncated
 * sequence counts as one character and leaves its neighbours intact. The conversions to and from
 * code points are checked separately and then chained in a round trip. Literals are split after
 * some hex escapes because a following letter such as a or b would otherwise be read as part of
 * the escape.
 */
#include "qorFW/UTF8.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using namespace qorFW;

// Serves as the four-byte sample. It lies above U+FFFF, the highest code point that unicodeToChar
// encodes in these tests.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600

// The size follows from the value of the first byte alone, with steps at 192, 224 and 240.
// Continuation bytes, 128 to 191, count as size 1 so that a scan can step over a stray one.
// Without an argument the size is 0.
TEST(UTF8, CharacterSizes) {
    EXPECT_EQ(UTF8::chSize(), 0);
    const std::pair<int, int> cases[] = {{65, 1},  {128, 1}, {191, 1}, {192, 2}, {223, 2},
                                         {224, 3}, {239, 3}, {240, 4}, {255, 4}};
    for (const auto& [byte, size] : cases) {
        EXPECT_EQ(UTF8::chSize(byte), size) << byte;
    }
}

TEST(UTF8, LengthCountsCharacters) {
    struct Case {
        std::string text;
        std::int64_t length;
    };
    const Case cases[] = {
        {"", 0},
        {"ab中文字", 5},
        {kEmoji, 1},
        {"a" + kEmoji + "中", 3},
        // A stray lead byte is one character and does not swallow the next ones.
        {"\xE4"
         "ab",
         3},
        {"\xE4\xB8"
         "a",
         2},
        {"\x80\x80", 2},
        // A sequence cut short by the end of the text is one character.
        {"a\xE4\xB8", 2},
        {"\xF0\x9F", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UTF8::length(c.text), c.length) << c.text;
    }
    // A number is not measured as its printed text: 12 gives 0, not 2.
    EXPECT_EQ(UTF8::length(qor::Value(12)), 0);
    EXPECT_EQ(UTF8::length(qor::Value("中文")), 2);
}

// A start below 1 is moved to the first character without shortening the count, so start -4 with
// count 3 still gives three characters. A count running past the end stops there, and a start past
// the end or a count below 1 gives an empty string.
TEST(UTF8, SubCutsByCharacters) {
    const std::string nickname = "一二三四五六七八九十";
    struct Case {
        std::string text;
        std::int64_t first;
        std::int64_t count;
        std::string result;
    };
    const Case cases[] = {
        {nickname, 1, 7, "一二三四五六七"},
        {"ab中文字x", 3, 2, "中文"},
        {"ab中文字x", 0, 2, "ab"},
        {"ab中文字x", -4, 3, "ab中"},
        {"ab中文字x", 6, 5, "x"},
        {"ab中文字x", 7, 5, ""},
        {"ab中文字x", 2, 0, ""},
        {"ab中文字x", 2, -1, ""},
        {"a" + kEmoji + "b", 2, 1, kEmoji},
        {"\xE4"
         "ab",
         2, 1, "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UTF8::sub(c.text, c.first, c.count), c.result)
            << c.text << " " << c.first << " " << c.count;
    }
    // With the defaults the first seven characters are kept.
    EXPECT_EQ(UTF8::sub(nickname), "一二三四五六七");
}

// The pair holds the first and last character of the match, both inclusive: "文x" covers characters
// 4 and 5 of "ab中文x", whatever their byte offsets. The search is literal, so '.' and '%' match
// themselves. An empty needle finds nothing.
TEST(UTF8, FindGivesCharacterPositions) {
    using Positions = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(UTF8::find("一二三四", "三四"), Positions(3, 4));
    EXPECT_EQ(UTF8::find("ab中文x", "文x"), Positions(4, 5));
    EXPECT_EQ(UTF8::find("ab中文x", "b"), Positions(2, 2));
    EXPECT_EQ(UTF8::find("a.b", "."), Positions(2, 2));
    EXPECT_EQ(UTF8::find("a%b", "%b"), Positions(2, 3));
    EXPECT_FALSE(UTF8::find("abc", "d").has_value());
    EXPECT_FALSE(UTF8::find("abc", "").has_value());
}

// The result ends with an extra 0, so even empty text gives one element. Code that counts
// characters from it must leave that element out.
TEST(UTF8, CodePointsRoundTrip) {
    using Points = std::vector<std::uint32_t>;
    EXPECT_EQ(UTF8::Utf8to32("A"), Points({65, 0}));
    EXPECT_EQ(UTF8::Utf8to32(""), Points({0}));
    EXPECT_EQ(UTF8::Utf8to32("中a"), Points({0x4E2D, 'a', 0}));
    EXPECT_EQ(UTF8::Utf8to32(kEmoji), Points({0x1F600, 0}));
    // A stray byte becomes U+FFFD and leaves the next character whole.
    EXPECT_EQ(UTF8::Utf8to32("\xC3"
                             "A"),
              Points({0xFFFD, 'A', 0}));
    EXPECT_EQ(UTF8::Utf8to32("\x80"
                             "A"),
              Points({0xFFFD, 'A', 0}));
    EXPECT_EQ(UTF8::Utf8to32("a\xE4\xB8"), Points({'a', 0xFFFD, 0}));
    testing_support::LogCapture log;
    // Unlike the broken sequences above, a 0xF8 byte fails the whole conversion: no value comes
    // back, and the reason is logged.
    EXPECT_FALSE(UTF8::Utf8to32("a\xF8").has_value());
    EXPECT_TRUE(log.contains("invalid UTF-8 character sequence"));

    const std::string text = "A中b";
    std::string back;
    const auto points = UTF8::Utf8to32(text);
    ASSERT_TRUE(points.has_value());
    for (const auto point : *points) {
        // The closing 0 goes through this loop too. It adds nothing because unicodeToChar(0) is an
        // empty string, which is why the texts can match.
        back += UTF8::unicodeToChar(point);
    }
    EXPECT_EQ(back, text);
}

// The values sit on both sides of each change in length: 127 and 128, 2047 and 2048. For example,
// 128 splits into the bits 00010 and 000000, giving 0xC2 0x80. Zero, negative numbers and values
// from 65536 up give an empty string.
TEST(UTF8, UnicodeToChar) {
    EXPECT_EQ(UTF8::unicodeToChar(0), "");
    EXPECT_EQ(UTF8::unicodeToChar(65), "A");
    EXPECT_EQ(UTF8::unicodeToChar(127), "\x7F");
    EXPECT_EQ(UTF8::unicodeToChar(128), "\xC2\x80");
    EXPECT_EQ(UTF8::unicodeToChar(2047), "\xDF\xBF");
    EXPECT_EQ(UTF8::unicodeToChar(2048), "\xE0\xA0\x80");
    EXPECT_EQ(UTF8::unicodeToChar(65535), "\xEF\xBF\xBF");
    EXPECT_EQ(UTF8::unicodeToChar(65536), "");
    EXPECT_EQ(UTF8::unicodeToChar(-1), "");
}

// The two predicates differ on empty text: the single-character check rejects it, while the
// content check accepts it because it holds no offending character. ASCII passes the content
// check, and one four-byte character is enough to fail it.
TEST(UTF8, FourByteCharacters) {
    EXPECT_FALSE(UTF8::isInUTF8Chinese(""));
    EXPECT_FALSE(UTF8::isInUTF8Chinese(kEmoji));
    EXPECT_TRUE(UTF8::isInUTF8Chinese("中"));
    EXPECT_TRUE(UTF8::isContentInUTF8Chinese(""));
    EXPECT_TRUE(UTF8::isContentInUTF8Chinese("ab中文"));
    EXPECT_FALSE(UTF8::isContentInUTF8Chinese("ab" + kEmoji + "中"));
    struct Case {
        std::string text;
        std::string result;
    };
    const Case cases[] = {
        {"中" + kEmoji + "文", "中文"},
        // Lead bytes 224 and 225 are kept.
        {"\xE0\xA0\x80\xE1\x80\x80", "\xE0\xA0\x80\xE1\x80\x80"},
        {kEmoji + kEmoji + "a", "a"},
        // A stray 4-byte lead takes only itself away, not the three characters after it.
        {"\xF0"
         "abc中",
         "abc中"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UTF8::removeOutofUTF8Chinese(c.text), c.result) << c.text;
    }
}

}  // namespace
