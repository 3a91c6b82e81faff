/*
 * Writes small layout documents and resources into a temporary folder and compares the problems
 * the checker finds in them. The folder holds two search folders, and a checker over both is made
 * anew for each check, so it reads the files as they are at that moment. One check takes a single
 * document and returns its problems; the other walks through all documents and returns a report
 * with their count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/layout/LayoutChecker.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// A sprite sheet with the single frame btn_ok.png, so that one test can name a frame that is there
// and another a frame that is not.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>btn_ok.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string></dict>
  </dict>
</dict></plist>)";

// Two search folders as under res/: documents in the first, images in both.
class LayoutCheckerTest : public ::testing::Test {
  protected:
    // The picture files hold plain text, not picture data: for these tests it is enough that a
    // file of that name is there.
    void SetUp() override {
        write("baseRes/images/bg.png", "png");
        write("pluginRes/images/TongYong/btn.png", "png");
        write("pluginRes/images/TongYong/sheet.plist", kSheet);
    }

    // Folders are made first, because an ofstream creates none. The stream is a temporary that
    // closes at the end of its statement, so the text is in the file before a checker reads it.
    // Writing the same name again replaces the text.
    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(dir.path()) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    LayoutChecker checker() const {
        return LayoutChecker({dir.file("baseRes"), dir.file("pluginRes")});
    }

    testing_support::TempDir dir;
};

}  // namespace

TEST_F(LayoutCheckerTest, SoundDocumentsPass) {
    // Two resources here exist nowhere and pass because they are listed as placeholders:
    // images/later.png and fonts/prize.fnt. The other pictures lie partly in the second search
    // folder, although the document is in the first. The controller is needed by the document
    // targets and by the timeline call of kind 1. The sub-document is named with .ccbi and found
    // as .json.
    write("baseRes/interfaces/LobbyShop.json", R"({
      "controller": "lobbyShopController",
      "placeholders": ["images/later.png", "fonts/prize.fnt"],
      "timelines": [{"id": 0, "duration": 1, "callbacks": [{"time": 1, "call": "1:onDone"}]}],
      "root": {"type": "Layer", "children": [
        {"type": "Sprite", "image": "images/bg.png", "member": {"name": "sptBg"}},
        {"type": "Sprite", "image": "images/later.png", "size": [10, 10]},
        {"type": "LabelBMFont", "text": "30W+6W", "fntFile": "fonts/prize.fnt"},
        {"type": "Sprite", "image": {"frame": "btn_ok.png", "sheet": "images/TongYong/sheet.plist"}},
        {"type": "ControlButton", "images": {"normal": "images/TongYong/btn.png"},
         "member": {"name": "btnBuy", "target": "document"},
         "callback": {"name": "onPressBuy", "target": "document",
                      "events": "CCControlEventTouchUpInside"}},
        {"type": "Document", "file": "interfaces/LobbyShopItem.ccbi"}
      ]}
    })");
    // Names sptBg as the document that loads it does. This must pass: a member name may not come
    // twice within one document, but two documents may share it.
    write("baseRes/interfaces/LobbyShopItem.json",
          R"({"root": {"type": "Node", "member": {"name": "sptBg"}}})");
    // Lies beside the documents but is not JSON by name, so the count stays at 2.
    write("baseRes/interfaces/README.md", "not a document");
    const LayoutCheckReport report = checker().checkAll();
    EXPECT_EQ(report.documents, 2u);
    // The message is evaluated only when the check fails, so front() is not called on the empty
    // list of a pass.
    EXPECT_TRUE(report.ok()) << report.problems.front();
}

TEST_F(LayoutCheckerTest, EachFaultIsNamedWithItsDocumentAndPlace) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    // Each text carries one fault, and the expected problem is a part of the message: the place as
    // a path from the top of the document, then the reason. In "member twice",
    // /root/children/0/member points at the second use, in the first child. Missing fields are
    // reported at the node that lacks them, wrong values at the field itself.
    const std::vector<Case> cases = {
        {"not JSON", "{", "interfaces/Bad.json: /: not a JSON text"},
        {"unknown kind", R"({"root": {"type": "CCMenuItemImage"}})",
         "/root/type: unknown node kind \"CCMenuItemImage\""},
        {"unknown field", R"({"root": {"type": "Sprite", "imgae": "images/bg.png"}})",
         "/root/imgae: not a field of Sprite"},
        {"missing image", R"({"root": {"type": "Sprite", "image": "images/none.png"}})",
         "/root/image: the image \"images/none.png\" is not in the resources nor among the "
         "placeholders"},
        {"missing bitmap font",
         R"({"root": {"type": "LabelBMFont", "text": "1", "fntFile": "fonts/none.fnt"}})",
         "/root/fntFile: the font \"fonts/none.fnt\" is not in the resources nor among the "
         "placeholders"},
        {"bitmap label without its font", R"({"root": {"type": "LabelBMFont", "text": "1"}})",
         "/root: the field \"fntFile\" is missing"},
        {"missing state image",
         R"({"root": {"type": "ControlButton", "images": {"pressed": "images/p.png"}}})",
         "/root/images/pressed: the image \"images/p.png\""},
        {"outside the search folders", R"({"root": {"type": "Sprite", "image": "/etc/passwd"}})",
         "resources are named inside the search folders"},
        {"frame not in its sheet",
         R"({"root": {"type": "Sprite", "image": {"frame": "gone.png", "sheet": "images/TongYong/sheet.plist"}}})",
         "the sheet \"images/TongYong/sheet.plist\" has no frame \"gone.png\""},
        {"member twice",
         R"({"root": {"type": "Node", "member": {"name": "btnA"}, "children": [
              {"type": "Node", "member": {"name": "btnA"}}]}})",
         "/root/children/0/member: the member \"btnA\" is named twice for the owner"},
        {"callback without events",
         R"({"root": {"type": "ControlButton", "callback": {"name": "onPressA"}}})",
         "/root/callback: the callback \"onPressA\" names no events"},
        {"callback on no control",
         R"({"root": {"type": "Sprite", "callback": {"name": "onPressA", "events": "CCControlEventTouchDown"}}})",
         "/root/callback: a Sprite sends no control events"},
        {"document member without controller",
         R"({"root": {"type": "Node", "member": {"name": "a", "target": "document"}}})",
         "a document member needs the document's \"controller\""},
        {"timeline callback of another kind",
         R"({"timelines": [{"id": 0, "duration": 1, "callbacks": [{"time": 0, "call": "3:onA"}]}],
             "root": {"type": "Node"}})",
         "/timelines/0/callbacks/0: the callback kind is 1 (document) or 2 (owner), not 3"},
        {"document callback kind without controller",
         R"({"timelines": [{"id": 0, "duration": 1, "callbacks": [{"time": 0, "call": "1:onA"}]}],
             "root": {"type": "Node"}})",
         "a document callback needs the document's \"controller\""},
        {"missing sub-document",
         R"({"root": {"type": "Document", "file": "interfaces/Gone.ccbi"}})",
         "in the sub-document: interfaces/Gone.json: the document cannot be read"},
        {"a rule let go by without a reason",
         R"({"root": {"type": "Label", "layoutCheck": {"allow": "overlap"}}})",
         "/root/layoutCheck/reason: a rule is let go by only for a reason"},
        {"an unknown rule let go by",
         R"({"root": {"type": "Label", "layoutCheck": {"allow": ["overlap", "all"], "reason": "r"}}})",
         "/root/layoutCheck/allow/1: a rule is \"overflow\" or \"overlap\""},
        {"sub-document circle", R"({"root": {"type": "Document", "file": "interfaces/Loop.ccbi"}})",
         "the document \"interfaces/Bad.json\" loads itself"},
    };
    // Closes the circle for the last case: Bad loads Loop, and Loop loads Bad again. It has to be
    // there before that case is checked, or the problem would be a missing document. The other
    // cases do not refer to it.
    write("baseRes/interfaces/Loop.json",
          R"({"root": {"type": "Document", "file": "interfaces/Bad.ccbi"}})");
    for (const auto& c : cases) {
        // Every case reuses the same file name, which is why the expected messages can name
        // interfaces/Bad.json.
        write("baseRes/interfaces/Bad.json", c.text);
        const auto problems = checker().checkDocument("interfaces/Bad.json");
        // Stops the test on an empty list, since the message further down takes the first problem.
        ASSERT_FALSE(problems.empty()) << c.what;
        bool found = false;
        for (const auto& problem : problems) {
            // Looks through all problems, so a case does not depend on the order or on further
            // messages about the same document.
            found = found || problem.find(c.problem) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what << ": " << problems.front();
    }
}

TEST_F(LayoutCheckerTest, ReportCountsEveryDocumentOfEverySearchFolder) {
    write("baseRes/interfaces/A.json", R"({"root": {"type": "Node"}})");
    // The second document lies in the other search folder and one folder deeper. Both count, the
    // sound one too, and the problem names the file from its search folder on:
    // interfaces/games/B.json, without pluginRes.
    write("pluginRes/interfaces/games/B.json", R"({"root": {"type": "Nod"}})");
    const LayoutCheckReport report = checker().checkAll();
    EXPECT_EQ(report.documents, 2u);
    // Exactly one problem, so the sound document adds none; it also guards the index below.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "interfaces/games/B.json: /root/type: unknown node kind \"Nod\"");
}
