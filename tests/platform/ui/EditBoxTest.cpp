/*
 * Plays the part of the keyboard for edit boxes: taps or code start the editing, text is put in
 * piece by piece, and the box's text, displayed text and events are compared. The fixture places
 * one box in a running scene and records its events in order. Typing needs a box that is being
 * edited, and one box at a time holds that role, which the tests read through a static accessor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EditBox.h"
#include "support/TestClock.h"

using namespace platform;

namespace {

class EditBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create("SafeScene");
        director.runWithScene(scene);
        time.frame(0.1);
        box = EditBox::create({300, 60}, nullptr);
        box->setPosition(320, 600);
        // Each line joins the event's name with the text at that moment, so "changed:12" also
        // proves that the text is already updated when the handler runs.
        box->setHandler([this](EditBoxEvent event, EditBox& edited) {
            events.push_back(std::string(editBoxEventName(event)) + ":" + edited.text());
        });
        scene->addChild(box);
    }

    // Down and up at the same point, which is what starts the editing when the point lies on an
    // enabled box.
    void tap(const Vec2& at) {
        director.touchDispatcher().touchBegan(at);
        director.touchDispatcher().touchEnded(at);
    }

    testing_support::TestClock time;
    Director& director = Director::shared();
    std::shared_ptr<Scene> scene;
    std::shared_ptr<EditBox> box;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(EditBoxTest, PasswordIsCutAtItsMaximumLengthAndEventsComeInOrder) {
    box->setMaxLength(6);
    box->setInputFlag(EditBoxInputFlag::Password);
    box->setInputMode(EditBoxInputMode::Numeric);
    box->setPlaceholder("点击此处输入取款密码");
    // An empty password box shows its placeholder in clear; the dots stand for typed characters
    // alone.
    EXPECT_EQ(box->displayedText(), "点击此处输入取款密码");

    tap({320, 600});
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::editingBox(), box);
    // With room for 6, "12" and "34" go in whole, "567" loses its 7, and "8" finds no room. Four
    // inserts therefore give three changed events.
    for (const char* typed : {"12", "34", "567", "8"}) {
        box->insertText(typed);
    }
    EXPECT_EQ(box->text(), "123456");
    EXPECT_EQ(box->displayedText(), "\u2022\u2022\u2022\u2022\u2022\u2022");
    box->deleteBackward();
    box->insertText("9");
    // Return ends the editing first and is reported after that, both with the final text.
    box->pressReturn();

    EXPECT_EQ(events, (std::vector<std::string>{"began:", "changed:12", "changed:1234",
                                                "changed:123456", "changed:12345", "changed:123459",
                                                "ended:123459", "return:123459"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::editingBox(), nullptr);
    // Without a keyboard nothing is typed.
    box->insertText("0");
    EXPECT_EQ(box->text(), "123459");
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        int maxLength;
        std::string typed;
        std::string kept;
    };
    // Four Chinese characters are twelve bytes in UTF-8, so a cut by bytes would keep far less.
    // Zero and negative lengths set no limit.
    const std::vector<Case> cases = {
        {4, "请输入您的昵称", "请输入您"},
        {3, "ab请c", "ab请"},
        {0, "没有上限的文字", "没有上限的文字"},
        {-1, "abc", "abc"},
    };
    for (const auto& c : cases) {
        // Emptied by code first, since insertText adds to the text that is there; the limit would
        // otherwise count the characters of the case before.
        box->setText("");
        box->setMaxLength(c.maxLength);
        box->beginEditing();
        box->insertText(c.typed);
        EXPECT_EQ(box->text(), c.kept) << c.typed;
        box->endEditing();
    }
}

TEST_F(EditBoxTest, TextSetByCodeSendsNothingAndShowsInClear) {
    box->setMaxLength(3);
    // The limit holds for typing, not for setText: eight characters stay whole with a maximum of
    // 3, and a later insert does not cut them back.
    box->setText("12345678");
    EXPECT_EQ(box->text(), "12345678");
    EXPECT_EQ(box->displayedText(), "12345678");
    EXPECT_TRUE(events.empty());
    // Typing into a full box changes nothing and says nothing.
    box->beginEditing();
    box->insertText("9");
    box->endEditing();
    EXPECT_EQ(events, (std::vector<std::string>{"began:12345678", "ended:12345678"}));
}

TEST_F(EditBoxTest, ADisabledBoxTakesNoEditingAndDisablingEndsIt) {
    box->beginEditing();
    box->insertText("13");
    // Ends the running editing with an ended event and keeps what was typed. While disabled, both
    // a tap and beginEditing are refused, so the 8 is dropped.
    box->setEnabled(false);
    EXPECT_FALSE(box->isEditing());
    tap({320, 600});
    box->beginEditing();
    box->insertText("8");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->text(), "13");
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "changed:13", "ended:13"}));
    box->setEnabled(true);
    tap({320, 600});
    EXPECT_TRUE(box->isEditing());
}

TEST_F(EditBoxTest, OneBoxEditsAtATime) {
    auto other = EditBox::create({300, 60}, nullptr);
    std::vector<std::string> otherEvents;
    other->setHandler([&](EditBoxEvent event, EditBox&) {
        otherEvents.push_back(std::string(editBoxEventName(event)));
    });
    other->setPosition(320, 300);
    scene->addChild(other);
    tap({320, 600});
    // Starting on the second box ends the first, which reports it with its still empty text.
    tap({320, 300});
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(other->isEditing());
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "ended:"}));
    EXPECT_EQ(otherEvents, (std::vector<std::string>{"began"}));
    // A tap beside both boxes edits neither anew.
    tap({20, 20});
    EXPECT_TRUE(other->isEditing());
}

TEST_F(EditBoxTest, LongTextShowsItsEndInTheBox) {
    box->setFont("Helvetica", 20);
    // Fixed metrics: a Latin character is 10 points wide; the box holds 29 of them.
    const std::string typed(40, 'a');
    // The z marks the end: of 41 characters the last 29 are shown, 28 a and the z. Showing the
    // beginning instead would give 29 a.
    box->setText(typed + "z");
    EXPECT_EQ(box->displayedText(), std::string(28, 'a') + "z");
}
