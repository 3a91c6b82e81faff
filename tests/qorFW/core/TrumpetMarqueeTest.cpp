#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "qorFW/init.h"

namespace {

using qor::Value;

// A step the clock adds up exactly, so that the 6 s of a message end on a frame.
constexpr double kStep = 0.125;

Value message(const std::string& text) {
    return Value::record({{"message_", text}});
}

class TrumpetMarqueeTest : public core_tests::CoreFixture {
  protected:
    TrumpetMarqueeTest() {
        makeController();
        parent_->addChild(label_);
    }

    // What the label showed, and from when, while the clock moves by `seconds`.
    struct Shown {
        std::string text;
        double from = 0;
    };
    std::vector<Shown> watch(double seconds) {
        std::vector<Shown> shown;
        const double end = elapsed_ + seconds;
        while (elapsed_ < end - 1e-9) {
            if (shown.empty() || shown.back().text != label_->string()) {
                shown.push_back({label_->string(), elapsed_});
            }
            clock_.frame(kStep);
            elapsed_ += kStep;
        }
        return shown;
    }

    double widthOf(const std::string& text) const {
        auto probe = platform::Label::create(text, label_->fontName(), label_->fontSize());
        return probe->contentSize().width;
    }

    bool running() const { return label_->userData()["msgTrumpetAni"].isTrue(); }

    std::shared_ptr<platform::Node> parent_ = platform::Node::create();
    std::shared_ptr<platform::Label> label_ = platform::Label::create({}, "Helvetica", 24);
    double elapsed_ = 0;
};

TEST_F(TrumpetMarqueeTest, FiftyOneQueuedWhileBusyLoseTheFirst) {
    label_->userData()["msgTrumpetAni"] = true;
    for (int i = 1; i <= 51; ++i) {
        gBaseLogic->srollTrumpetMsg(message("m" + std::to_string(i)), label_, 1000, false);
    }
    ASSERT_EQ(gBaseLogic->msgTrumpet.length(), 50);
    EXPECT_EQ(gBaseLogic->msgTrumpet[1]["message_"].toText(), "m2");
    EXPECT_TRUE(label_->string().empty());

    label_->userData()["msgTrumpetAni"] = false;
    gBaseLogic->srollTrumpetMsgAni(label_, 1000, false);
    const auto shown = watch(50 * 6 + 3);
    ASSERT_EQ(shown.size(), 50u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, "m" + std::to_string(i + 2));
        // Each fits: 1 s rising and 5 s still.
        EXPECT_NEAR(shown[i].from, 6.0 * static_cast<double>(i), 1e-6);
    }
    // The last one stays on the label; the queue is empty.
    EXPECT_EQ(label_->string(), "m51");
    EXPECT_EQ(gBaseLogic->msgTrumpet.length(), 0);
    EXPECT_FALSE(running());
}

TEST_F(TrumpetMarqueeTest, AWideMessageScrollsToItsEnd) {
    const std::string wide(40, 'W');
    const double area = 200;
    const double w = widthOf(wide);
    ASSERT_GT(w, area);
    gBaseLogic->srollTrumpetMsg(message(wide), label_, area, true);
    gBaseLogic->srollTrumpetMsg(message("next"), label_, area, true);
    EXPECT_DOUBLE_EQ(label_->position().x, 0);
    EXPECT_DOUBLE_EQ(label_->position().y, -15);
    watch(1);
    EXPECT_NEAR(label_->position().y, 15, 1e-9);
    const double scroll = 15 * (w - area) / area;
    const auto shown = watch(3 + scroll + 2 + 1);
    EXPECT_NEAR(shown.back().from, 1 + 3 + scroll + 2, kStep + 1e-6);
    EXPECT_EQ(shown.back().text, "next");
}

TEST_F(TrumpetMarqueeTest, AShortMessageIsCentredAndRisesThenStays) {
    gBaseLogic->srollTrumpetMsg(message("hi"), label_, 300, true);
    const double w = label_->contentSize().width;
    EXPECT_DOUBLE_EQ(label_->position().x, (300 - w) / 2);
    EXPECT_TRUE(running());
    watch(6 - kStep);
    EXPECT_TRUE(running());
    watch(kStep);
    EXPECT_FALSE(running());
    EXPECT_NEAR(label_->position().y, 15, 1e-9);
}

// An area without width: every message takes the road of one that fits.
TEST_F(TrumpetMarqueeTest, AnAreaWithoutWidthShowsEveryMessage) {
    for (const char* text : {"one", "two", "three"}) {
        gBaseLogic->srollTrumpetMsg(message(text), label_, 0, false);
    }
    const auto shown = watch(19);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].text, "three");
    EXPECT_NEAR(shown[1].from, 6, 1e-6);
    EXPECT_NEAR(shown[2].from, 12, 1e-6);
    EXPECT_TRUE(std::isfinite(label_->position().x));
    EXPECT_FALSE(running());
}

TEST_F(TrumpetMarqueeTest, AMessageWithoutColourIsWhite) {
    Value red = message("red");
    red["color"] = Value::record({{"r", 255}, {"g", 0}, {"b", 0}});
    gBaseLogic->srollTrumpetMsg(red, label_, 300, false);
    gBaseLogic->srollTrumpetMsg(message("plain"), label_, 300, false);
    EXPECT_EQ(label_->color(), (platform::Color3B{255, 0, 0}));
    watch(6.1);
    EXPECT_EQ(label_->string(), "plain");
    EXPECT_EQ(label_->color(), (platform::Color3B{255, 255, 255}));
}

TEST_F(TrumpetMarqueeTest, TheOldMessageRisesOutOfSight) {
    gBaseLogic->srollTrumpetMsg(message("old"), label_, 300, false);
    watch(6.1);
    gBaseLogic->srollTrumpetMsg(message("new"), label_, 300, false);
    ASSERT_EQ(parent_->childrenCount(), 2u);
    const auto copy = std::dynamic_pointer_cast<platform::Label>(parent_->children().back());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->string(), "old");
    EXPECT_NEAR(copy->position().y, 15, 1e-9);
    watch(1.1);
    EXPECT_EQ(parent_->childrenCount(), 1u);
}

TEST_F(TrumpetMarqueeTest, WithoutALabelTheMessageIsOnlyQueued) {
    gBaseLogic->srollTrumpetMsg(message("waiting"), nullptr, 300, false);
    EXPECT_EQ(gBaseLogic->msgTrumpet.length(), 1);
    gBaseLogic->srollTrumpetMsgAni(label_, 300, false);
    EXPECT_EQ(label_->string(), "waiting");
    EXPECT_EQ(gBaseLogic->msgTrumpet.length(), 0);
}

}  // namespace
