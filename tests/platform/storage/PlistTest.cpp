/*
 * Checks how property-list XML becomes qor values, once through a file on disk and otherwise from
 * strings in memory. The first test writes one document with texts, numbers, flags and nested
 * containers, then walks the resulting tree; the others feed a list as the root, a set of
 * malformed texts and a path with no file. They all look at the same result object: ok says
 * whether value can be used, and error carries the reason when it cannot.
 */
#include "platform/storage/Plist.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

using platform::Plist;

namespace {

// The raw string keeps entities and blanks exactly as typed, so the two blanks in the blank entry
// and the spaces around -3 do reach the parser.
constexpr const char* kPlugins = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>config</key>
    <dict>
        <key>startdata</key>
        <string>1</string>
        <key>ios_review</key>
        <string>0</string>
        <key>channel</key>
        <string>渠道 &amp; &lt;test&gt;</string>
        <key>blank</key>
        <string>  </string>
        <key>empty</key>
        <string></string>
        <key>selfClosed</key>
        <string/>
        <key>cdata</key>
        <string><![CDATA[a<b>]]></string>
    </dict>
    <!-- the plugins, in load order -->
    <key>plugins</key>
    <array>
        <dict>
            <key>name</key><string>IAPAlipay</string>
            <key>mid</key><integer>12</integer>
            <key>ratio</key><real>0.75</real>
            <key>enabled</key><true/>
            <key>confirm</key><false/>
        </dict>
        <dict>
            <key>name</key><string>IAPSms</string>
            <key>mid</key><integer> -3 </integer>
            <key>ratio</key><real>1e3</real>
        </dict>
    </array>
    <key>emptyList</key>
    <array/>
</dict>
</plist>
)";

}  // namespace

TEST(Plist, ARealFileReadsIntoRecordsAndLists) {
    testing_support::TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before readFile opens the same path.
    std::ofstream(dir.file("config.plist")) << kPlugins;
    const auto read = Plist::readFile(dir.file("config.plist"));
    ASSERT_TRUE(read.ok) << read.error;
    const qor::Value config = read.value["config"];
    EXPECT_EQ(config["startdata"], qor::Value("1"));
    EXPECT_EQ(config["ios_review"], qor::Value("0"));
    EXPECT_EQ(config["channel"], qor::Value("渠道 & <test>"));
    EXPECT_EQ(config["blank"], qor::Value("  "));
    EXPECT_EQ(config["empty"], qor::Value(""));
    EXPECT_EQ(config["selfClosed"], qor::Value(""));
    EXPECT_EQ(config["cdata"], qor::Value("a<b>"));

    const qor::Value plugins = read.value["plugins"];
    ASSERT_EQ(plugins.length(), 2);
    // Lists count from 1: plugins[1] is the first dict in the file and plugins[2] the second.
    const qor::Value alipay = plugins[1];
    EXPECT_EQ(alipay["name"], qor::Value("IAPAlipay"));
    EXPECT_TRUE(alipay["mid"].isInteger());
    EXPECT_EQ(alipay["mid"], qor::Value(12));
    EXPECT_EQ(alipay["ratio"], qor::Value(0.75));
    EXPECT_TRUE(alipay["enabled"].isTrue());
    EXPECT_TRUE(alipay["confirm"].isBoolean());
    // Checked together with isBoolean, so that a flag lost in reading is not mistaken for a false
    // one.
    EXPECT_FALSE(alipay["confirm"].isSet());
    // Blanks around a number are dropped, while the blank string above keeps its own.
    EXPECT_EQ(plugins[2]["mid"], qor::Value(-3));
    EXPECT_EQ(plugins[2]["ratio"], qor::Value(1000.0));
    EXPECT_TRUE(read.value["emptyList"].isTable());
    EXPECT_TRUE(read.value["emptyList"].empty());
    // Keys keep the file's order.
    EXPECT_EQ(read.value.entries().front().first, qor::Value("config"));
}

TEST(Plist, ARootThatIsNotADictionaryIsAValueToo) {
    const auto read =
        Plist::parse("<plist><array><string>a</string><integer>2</integer></array></plist>");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value[1], qor::Value("a"));
    EXPECT_EQ(read.value[2], qor::Value(2));
}

TEST(Plist, MalformedDocumentsGiveAnErrorResult) {
    // 5000 opening tags are matched by 5000 closing ones, so the nesting depth is the only thing
    // left to refuse. It has to end in an error result, not in an exhausted stack.
    std::string deep;
    for (int i = 0; i < 5000; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</array>";
    }
    // Some texts are broken XML, others are well formed but break the format: a dict outside
    // plist, a key without a value, a value without a key. The long integer has 20 digits, more
    // than a signed 64-bit number can hold.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>x</dict></plist>",
        "<dict><key>a</key><string>x</string></dict>",
        "<plist></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>d</key><date>2024-01-01T00:00:00Z</date></dict></plist>",
        "<plist><integer>12a</integer></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>one</real></plist>",
        "<plist>" + deep + "</plist>",
        "<plist><dict><key>a</key><string>x</string>",
    };
    for (const auto& text : cases) {
        // A failure must not hand out a partial tree: the last case reads a whole key and string
        // before the text ends, and value is still nil.
        const auto read = Plist::parse(text);
        // The message is cut to 80 characters because the nested case is over 75000 long.
        EXPECT_FALSE(read.ok) << text.substr(0, 80);
        EXPECT_FALSE(read.error.empty()) << text.substr(0, 80);
        EXPECT_TRUE(read.value.isNil()) << text.substr(0, 80);
    }
}

TEST(Plist, AMissingFileIsAnError) {
    testing_support::TempDir dir;
    const auto read = Plist::readFile(dir.file("plugins.plist"));
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("plugins.plist"), std::string::npos);
}
