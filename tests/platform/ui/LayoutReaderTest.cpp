/*
 * Loads layout documents from a resource folder and checks the node tree, the lists of members and
 * callbacks, and the timelines that come out. Owner entries are collected in the reader, over
 * sub-documents too, while document entries go to the animation manager of the document that names
 * them. The tests bind and start things by hand: they register handlers, set timeline calls and
 * run timelines on the manager, then move a test clock forward. Documents that cannot be loaded
 * must leave a reader without nodes and with a reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourceFolder.h"
#include "platform/layout/LayoutReaderProxy.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ScrollView.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

using namespace platform;

namespace {

// A popup with owner and document members and callbacks, a fade-in timeline whose owner
// callback key frame comes at 0.5 s, played at once.
constexpr const char* kPopup = R"({
  "controller": "lobbyCommonPopupController",
  "autoPlay": 0,
  "placeholders": ["images/TongYong/light.png"],
  "timelines": [
    {"id": 0, "name": "Default Timeline", "duration": 1.0,
     "callbacks": [{"time": 0.5, "call": "2:onShown"}]},
    {"id": 1, "name": "Hide", "duration": 0.3,
     "callbacks": [{"time": 0.3, "call": "1:onHidden"}]}
  ],
  "root": {
    "type": "Layer", "name": "root", "size": [640, 1136],
    "children": [
      {"type": "Sprite", "image": "images/bg.png", "position": [320, 568],
       "member": {"name": "sptBg"}},
      {"type": "Label", "text": "温馨提示", "font": "Helvetica", "fontSize": 28,
       "position": [320, 900], "color": [255, 255, 0], "member": {"name": "lblTitle"}},
      {"type": "ControlButton", "position": [320, 300], "size": [200, 80], "tag": 3, "z": 2,
       "images": {"normal": "images/btn.png"}, "titles": {"normal": "确定"},
       "member": {"name": "btnConfirm"},
       "callback": {"name": "onPressConfirm", "events": "CCControlEventTouchUpInside"}},
      {"type": "ControlButton", "position": [600, 1100], "size": [60, 60],
       "member": {"name": "btnClose", "target": "document"},
       "callback": {"name": "onPressClose", "target": "document",
                    "events": ["CCControlEventTouchDown", "CCControlEventTouchUpInside"]}},
      {"type": "Sprite", "image": "images/TongYong/light.png", "size": [100, 50],
       "position": [320, 700],
       "member": {"name": "sptLight", "target": "document"},
       "animations": [
         {"timeline": 0, "property": "opacity",
          "keys": [{"time": 0, "value": 0}, {"time": 1.0, "value": 255}]},
         {"timeline": 1, "property": "visible",
          "keys": [{"time": 0, "value": true}, {"time": 0.3, "value": false}]}
       ]},
      {"type": "Node", "callback": {"name": "onPressNothing"}}
    ]
  }
})";

// Gives each test a popup document and the one picture it needs. The tests write further documents
// into the same resource folder before they read them.
class LayoutReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A real picture of 600 by 400, because the sprite that shows it has no size in the
        // document and takes the picture's. The popup's other pictures are not written.
        resources.writePng("images/bg.png", 600, 400);
        resources.write("interfaces/LobbyCommonPopup.json", kPopup);
    }

    // Returns the reader whether or not the load worked: on failure rootNode() is null and error()
    // holds the reason, so callers test the root before they use the tree. Documents are asked for
    // as .ccbi and read from the .json of the same name.
    std::unique_ptr<LayoutReader> read(const std::string& name) {
        auto reader = proxy.createReader();
        reader->load(name);
        return reader;
    }

    testing_support::TestClock time;
    ui_test::ResourceFolder resources;
    LayoutReaderProxy proxy;
};

}  // namespace

TEST_F(LayoutReaderTest, ReportsTheListsAsTheDocumentWritesThem) {
    const auto reader = read("interfaces/LobbyCommonPopup.ccbi");
    const auto& root = reader->rootNode();
    ASSERT_TRUE(root) << reader->error();
    EXPECT_TRUE(dynamic_cast<Layer*>(root.get()));
    // Children 0 to 5: background, title, confirm button, close button, light and the plain node.
    ASSERT_EQ(root->childrenCount(), 6u);

    // A callback or member without a target belongs to the owner. The close button and the light
    // name the document as their target, so they are missing here and turn up in the manager's
    // lists.
    EXPECT_EQ(reader->ownerCallbackNames(),
              (std::vector<std::string>{"onPressConfirm", "onPressNothing"}));
    // Names, nodes and events are parallel lists: the same index speaks of the same callback. The
    // counts are asserted before an index is used.
    ASSERT_EQ(reader->ownerCallbackNodes().size(), 2u);
    EXPECT_EQ(reader->ownerCallbackNodes()[0], root->childByTag(3));
    // The plain node's callback gives no events. It keeps its place as an empty optional, so the
    // three lists stay in step.
    EXPECT_EQ(
        reader->ownerCallbackControlEvents(),
        (std::vector<std::optional<ControlEvents>>{CCControlEventTouchUpInside, std::nullopt}));
    EXPECT_EQ(reader->ownerMemberNames(),
              (std::vector<std::string>{"sptBg", "lblTitle", "btnConfirm"}));
    ASSERT_EQ(reader->ownerMemberNodes().size(), 3u);
    EXPECT_EQ(reader->ownerMemberNodes()[2], root->childByTag(3));

    // One document means one manager, standing at the same index as the root node it animates.
    ASSERT_EQ(reader->animatedNodes().size(), 1u);
    ASSERT_EQ(reader->animationManagers().size(), 1u);
    EXPECT_EQ(reader->animatedNodes()[0], root);
    const auto& manager = *reader->animationManagers()[0];
    EXPECT_EQ(manager.documentControllerName(), "lobbyCommonPopupController");
    EXPECT_EQ(manager.documentCallbackNames(), (std::vector<std::string>{"onPressClose"}));
    // Events written as a list are joined into one mask.
    EXPECT_EQ(manager.documentCallbackControlEvents(),
              (std::vector<std::optional<ControlEvents>>{CCControlEventTouchDown |
                                                         CCControlEventTouchUpInside}));
    EXPECT_EQ(manager.documentMemberNames(), (std::vector<std::string>{"btnClose", "sptLight"}));
    // The close button is both a member and a callback, and both lists must hold the very same
    // node.
    EXPECT_EQ(manager.documentMemberNodes()[0], manager.documentCallbackNodes()[0]);
    // The names keep the kind in front, 2 for the owner and 1 for the document, and follow the
    // order of the timelines. A timeline call has to be set under this full name.
    EXPECT_EQ(manager.timelineCallbackNames(),
              (std::vector<std::string>{"2:onShown", "1:onHidden"}));
    EXPECT_EQ(manager.autoPlayTimelineId(), 0);
    EXPECT_EQ(manager.rootNode(), root);
}

TEST_F(LayoutReaderTest, AutoPlayTimelineRunsAtOnceAndCallsItsCallbackAtHalfASecond) {
    const auto reader = read("interfaces/LobbyCommonPopup.ccbi");
    ASSERT_TRUE(reader->rootNode()) << reader->error();
    auto scene = Scene::create("LobbyScene");
    scene->addChild(reader->rootNode());
    Director::shared().runWithScene(scene);
    const auto manager = reader->animationManagers()[0];
    // Index 0 is the close button, index 1 the light, whose opacity runs from 0 to 255 within the
    // first timeline's one second.
    const auto light = manager->documentMemberNodes()[1];
    std::vector<double> calls;
    // Set before the timeline runs. It notes the clock's time at each call, so both the moment and
    // the number of calls can be checked.
    manager->setTimelineCall("2:onShown", [&] { calls.push_back(time.now()); });
    const double start = time.now();
    // As the binder does for the auto-play timeline.
    ASSERT_TRUE(manager->runTimeline(manager->autoPlayTimelineId(), 0));
    EXPECT_EQ(manager->runningTimelineId(), 0);
    // The first key frame applies as soon as the timeline starts, before any time has passed.
    EXPECT_EQ(light->opacity(), 0);
    // Four frames of 0.1 s: 0.4 of 255 is 102, and the key frame at 0.5 s has not come yet.
    time.advance(0.4, 0.1);
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(light->opacity(), 102, 1);
    // The frame that reaches 0.5 s brings the call.
    time.frame(0.1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0] - start, 0.5, 1e-9);
    // Five more frames reach the full second. The timeline then stops by itself, reports -1 as the
    // running one, and leaves the light at its last key value.
    time.advance(0.5, 0.1);
    EXPECT_EQ(light->opacity(), 255);
    EXPECT_EQ(manager->runningTimelineId(), -1);
    // The callback came once in the whole run, not again in the frames after its key.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LayoutReaderTest, AnotherTimelineResetsWhatOnlyTheFirstAnimated) {
    const auto reader = read("interfaces/LobbyCommonPopup.ccbi");
    ASSERT_TRUE(reader->rootNode()) << reader->error();
    Director::shared().runWithScene(Scene::create());
    Director::shared().runningScene()->addChild(reader->rootNode());
    const auto manager = reader->animationManagers()[0];
    const auto light = manager->documentMemberNodes()[1];
    int hidden = 0;
    manager->setTimelineCall("1:onHidden", [&] { ++hidden; });
    manager->runTimeline(0, 0);
    // Halfway through the fade the light is about half opaque, so the 255 expected below can only
    // come from the reset.
    time.advance(0.5, 0.1);
    // "Hide" moves in over 0.2 s: the opacity that only "Default Timeline" animates is back
    // to the document's at once; the visibility follows its key frames after the tween.
    ASSERT_TRUE(manager->runTimeline("Hide", 0.2));
    EXPECT_EQ(light->opacity(), 255);
    EXPECT_TRUE(light->isVisible());
    // The tween of 0.2 s comes before the timeline's own time. At 0.4 s just 0.2 s of "Hide" have
    // gone by, short of its key frame at 0.3 s.
    time.advance(0.4, 0.1);
    EXPECT_TRUE(light->isVisible());
    EXPECT_EQ(hidden, 0);
    // Now 0.2 + 0.3 = 0.5 s have passed: the light disappears and the callback is called in the
    // same frame.
    time.frame(0.1);
    EXPECT_FALSE(light->isVisible());
    EXPECT_EQ(hidden, 1);
    // An id that no timeline has is refused with false.
    EXPECT_FALSE(manager->runTimeline(5, 0));
}

TEST_F(LayoutReaderTest, NodesTakeTheirPropertiesAndMissingImagesTheirDocumentSize) {
    const auto reader = read("interfaces/LobbyCommonPopup.ccbi");
    const auto& root = reader->rootNode();
    ASSERT_TRUE(root) << reader->error();
    EXPECT_EQ(root->name(), "root");
    EXPECT_EQ(root->contentSize(), (Size{640, 1136}));
    // In document order: background, title, confirm button.
    const auto& members = reader->ownerMemberNodes();
    // A dynamic_cast gives null for a node of another kind, so the assert after it checks the kind
    // and protects the lines that follow.
    auto* bg = dynamic_cast<Sprite*>(members[0].get());
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->contentSize(), (Size{600, 400}));
    EXPECT_EQ(bg->position(), (Vec2{320, 568}));
    auto* title = dynamic_cast<Label*>(members[1].get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), "温馨提示");
    EXPECT_EQ(title->fontSize(), 28);
    EXPECT_EQ(title->color(), (Color3B{255, 255, 0}));
    auto* confirm = dynamic_cast<ControlButton*>(members[2].get());
    ASSERT_TRUE(confirm);
    // Taken from the document; the button's own picture is not among the resources.
    EXPECT_EQ(confirm->contentSize(), (Size{200, 80}));
    EXPECT_EQ(confirm->zOrder(), 2);
    EXPECT_EQ(confirm->titleForState(ControlState::Normal), "确定");
    // Not in the resources: the size the document gives, drawn later as a placeholder.
    const auto light = reader->animationManagers()[0]->documentMemberNodes()[1];
    auto* sprite = dynamic_cast<Sprite*>(light.get());
    ASSERT_TRUE(sprite);
    // Without a picture there is no frame, yet the sprite loads with its 100 by 50 and remembers
    // the name it was meant to show.
    EXPECT_FALSE(sprite->spriteFrame());
    EXPECT_EQ(sprite->contentSize(), (Size{100, 50}));
    EXPECT_EQ(sprite->pictureName(), "images/TongYong/light.png");
}

TEST_F(LayoutReaderTest, ProxyRegistersCallbacksOnControlsOnly) {
    const auto reader = read("interfaces/LobbyCommonPopup.ccbi");
    ASSERT_TRUE(reader->rootNode()) << reader->error();
    Director::shared().runWithScene(Scene::create());
    Director::shared().runningScene()->addChild(reader->rootNode());
    // Steps the clock once with the popup in the running scene before touches are sent.
    time.frame(0.1);
    int pressed = 0;
    int tag = 0;
    const auto& nodes = reader->ownerCallbackNodes();
    const auto& events = reader->ownerCallbackControlEvents();
    // The events at index 0 may be taken out of their optional, because the confirm button's
    // callback names them. Index 1 has none, so the refused call below passes a mask of its own.
    EXPECT_TRUE(proxy.registerControlHandler(
        nodes[0], *events[0], [&](Control& sender, ControlEvents, const std::optional<Vec2>&) {
            ++pressed;
            tag = sender.tag();
        }));
    testing_support::LogCapture log;
    // The second callback sits on a plain Node, which sends no control events. Registering returns
    // false and writes to the log, so the capture has to be in place before this call.
    EXPECT_FALSE(
        proxy.registerControlHandler(nodes[1], CCControlEventTouchUpInside,
                                     [](Control&, ControlEvents, const std::optional<Vec2>&) {}));
    EXPECT_TRUE(log.contains("no control"));
    auto& touches = Director::shared().touchDispatcher();
    // The middle of the confirm button. A count of 1 shows that down and up together call the
    // handler once, and tag 3 that the sender is that button.
    touches.touchBegan({320, 300});
    touches.touchEnded({320, 300});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(tag, 3);
}

TEST_F(LayoutReaderTest, SubDocumentTakesItsNodesPlaceWithItsOwnManager) {
    // The outer document puts the sub-document inside a scroll view and gives that node a name, a
    // position and a member name of its own, but no size.
    resources.write("interfaces/LobbyShop.json", R"({
      "controller": "lobbyShopController",
      "timelines": [{"id": 0, "duration": 0.5}],
      "root": {"type": "Layer", "children": [
        {"type": "ScrollView", "size": [600, 800], "direction": "vertical",
         "contentSize": [600, 1600], "member": {"name": "scrollView"},
         "children": [
           {"type": "Document", "file": "interfaces/LobbyShopItem.ccbi", "position": [0, 100],
            "name": "item", "member": {"name": "nodeItem"}}
         ]}
      ]}
    })");
    // Its root has its own position and a size, which shows below which of the two documents wins
    // for which property.
    resources.write("interfaces/LobbyShopItem.json", R"({
      "controller": "lobbyShopItemController",
      "autoPlay": 0,
      "timelines": [{"id": 0, "duration": 0.2, "callbacks": [{"time": 0.1, "call": "2:onItem"}]}],
      "root": {"type": "Node", "size": [600, 160], "position": [5, 5], "children": [
        {"type": "ControlButton", "member": {"name": "btnBuy"},
         "callback": {"name": "onPressBuy", "events": "CCControlEventTouchUpInside"}},
        {"type": "Label", "text": "6元", "member": {"name": "lblPrice", "target": "document"}}
      ]}
    })");
    const auto reader = read("interfaces/LobbyShop.ccbi");
    ASSERT_TRUE(reader->rootNode()) << reader->error();
    // In tree order; a sub-document's members come before those of the node it replaces.
    EXPECT_EQ(reader->ownerMemberNames(),
              (std::vector<std::string>{"scrollView", "btnBuy", "nodeItem"}));
    // The button's callback was written in the sub-document, but it is meant for the owner, so the
    // outer reader lists it.
    EXPECT_EQ(reader->ownerCallbackNames(), (std::vector<std::string>{"onPressBuy"}));
    // The node found here is the root of the sub-document. Name and position (0, 100) come from
    // the outer document, not the (5, 5) written inside, while the size of 600 by 160 stays the
    // sub-document's, since the outer one gives none.
    const auto item = reader->ownerMemberNodes()[2];
    EXPECT_EQ(item->name(), "item");
    EXPECT_EQ(item->position(), (Vec2{0, 100}));
    EXPECT_EQ(item->contentSize(), (Size{600, 160}));
    auto* view = dynamic_cast<ScrollView*>(reader->ownerMemberNodes()[0].get());
    ASSERT_TRUE(view);
    // Children of a scroll view are put into its container rather than under the view itself, and
    // the container has the content size of the document.
    EXPECT_EQ(item->parent(), view->container().get());
    EXPECT_EQ(view->containerSize(), (Size{600, 1600}));
    EXPECT_EQ(view->direction(), ScrollDirection::Vertical);
    // Each document brings its own manager, the outer one first, and animatedNodes() lists their
    // root nodes in the same order.
    ASSERT_EQ(reader->animationManagers().size(), 2u);
    EXPECT_EQ(reader->animatedNodes(),
              (std::vector<std::shared_ptr<Node>>{reader->rootNode(), item}));
    EXPECT_EQ(reader->animationManagers()[0]->documentControllerName(), "lobbyShopController");
    // Controller, document members, timeline calls and the auto-play id of the sub-document stay
    // with its own manager, apart from those of the outer document.
    const auto& itemManager = *reader->animationManagers()[1];
    EXPECT_EQ(itemManager.documentControllerName(), "lobbyShopItemController");
    EXPECT_EQ(itemManager.documentMemberNames(), (std::vector<std::string>{"lblPrice"}));
    auto* price = dynamic_cast<Label*>(itemManager.documentMemberNodes()[0].get());
    ASSERT_TRUE(price);
    EXPECT_EQ(price->string(), "6元");
    EXPECT_EQ(itemManager.rootNode(), item);
    EXPECT_EQ(itemManager.timelineCallbackNames(), (std::vector<std::string>{"2:onItem"}));
    EXPECT_EQ(itemManager.autoPlayTimelineId(), 0);
}

TEST_F(LayoutReaderTest, BrokenDocumentsLoadNothingAndSayWhy) {
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // One fault for each text. The reason is a part of the error and mostly begins with the path
    // of the place: /root/children/0/type is the type of the root's first child. A missing
    // sub-document is named as .json although the text asks for .ccbi.
    const std::vector<Case> cases = {
        {"not JSON", "{\"root\": {\"type\": \"Layer\"", "not a JSON text"},
        {"unknown kind", R"({"root": {"type": "Layer", "children": [{"type": "CCMenu"}]}})",
         "/root/children/0/type: unknown node kind \"CCMenu\""},
        {"no root", R"({"controller": "x"})", "the field \"root\" is missing"},
        {"no type", R"({"root": {"name": "a"}})", "/root: the field \"type\" is missing"},
        {"callback without name",
         R"({"root": {"type": "ControlButton", "callback": {"events": "CCControlEventTouchDown"}}})",
         "/root/callback: a callback needs a \"name\""},
        {"unknown event",
         R"({"root": {"type": "ControlButton", "callback": {"name": "onPress", "events": "TouchUp"}}})",
         "/root/callback/events: unknown control event \"TouchUp\""},
        {"timeline without duration", R"({"timelines": [{"id": 0}], "root": {"type": "Node"}})",
         "/timelines/0: a timeline needs \"id\" and \"duration\""},
        {"auto-play of no timeline", R"({"autoPlay": 2, "root": {"type": "Node"}})",
         "/autoPlay: no timeline has the id 2"},
        {"sub-document missing",
         R"({"root": {"type": "Document", "file": "interfaces/Gone.ccbi"}})",
         "interfaces/Gone.json: not in the resources"},
        {"sub-document without file", R"({"root": {"type": "Document"}})",
         "/root: the field \"file\" is missing"},
        {"loads itself", R"({"root": {"type": "Document", "file": "interfaces/Broken.ccbi"}})",
         "interfaces/Broken.json: the document loads itself"},
        {"sub-document outside the search folders",
         R"({"root": {"type": "Document", "file": "/tmp/Other.ccbi"}})",
         "/root/file: a document is named inside the search folders"},
        {"position of one number", R"({"root": {"type": "Node", "position": [1]}})",
         "/root/position: two numbers are expected"},
        {"opacity out of range", R"({"root": {"type": "Node", "opacity": 300}})",
         "/root/opacity: the number lies outside 0 to 255"},
    };
    for (const auto& c : cases) {
        // All cases share one name. "loads itself" relies on it, because its text has to name the
        // file it is written to.
        resources.write("interfaces/Broken.json", c.text);
        // Made anew for each case, so a reason found in it was logged by this load.
        testing_support::LogCapture log;
        const auto reader = read("interfaces/Broken.ccbi");
        EXPECT_FALSE(reader->rootNode()) << c.what;
        // The same reason must reach both the caller, through error(), and the log, which also
        // names the document as it was asked for.
        EXPECT_NE(reader->error().find(c.reason), std::string::npos)
            << c.what << ": " << reader->error();
        EXPECT_TRUE(log.contains("interfaces/Broken.ccbi not loaded")) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what;
        // Nothing half loaded may remain: even when the root itself is sound and a child is at
        // fault, no members or managers are left behind.
        EXPECT_TRUE(reader->ownerMemberNames().empty()) << c.what;
        EXPECT_TRUE(reader->animationManagers().empty()) << c.what;
    }
}

TEST_F(LayoutReaderTest, TreesNestedTooDeepAreRefused) {
    // Builds 100 nodes, each the only child of the one before, around an innermost node without
    // children.
    std::string text = R"({"root": )";
    for (int i = 0; i < 100; ++i) {
        text += R"({"type": "Node", "children": [)";
    }
    text += R"({"type": "Node"})";
    // Closes the list and the object of each of the 100 nodes. The text is therefore well-formed
    // JSON, and the refusal can only come from the depth of the tree.
    for (int i = 0; i < 100; ++i) {
        text += "]}";
    }
    text += "}";
    resources.write("interfaces/Deep.json", text);
    testing_support::LogCapture log;
    const auto reader = read("interfaces/Deep.ccbi");
    EXPECT_FALSE(reader->rootNode());
    EXPECT_NE(reader->error().find("the tree is nested too deep"), std::string::npos);
}

// A misspelt field is no reason to refuse a document: the reader logs the place and goes on.
TEST_F(LayoutReaderTest, UnknownFieldsAreLoggedButLoad) {
    resources.write("interfaces/Typo.json",
                    R"({"root": {"type": "Sprite", "imgae": "images/bg.png", "size": [8, 8]}})");
    testing_support::LogCapture log;
    const auto reader = read("interfaces/Typo.ccbi");
    ASSERT_TRUE(reader->rootNode()) << reader->error();
    // The size next to the unknown field is still read, and with no picture named it decides the
    // sprite's size.
    EXPECT_EQ(reader->rootNode()->contentSize(), (Size{8, 8}));
    EXPECT_TRUE(log.contains("interfaces/Typo.json: /root/imgae: not a field of Sprite"));
}

// A document that is not there ends like a broken one, with no root node and a line in the log
// under the .json name.
TEST_F(LayoutReaderTest, MissingDocumentLoadsNothing) {
    testing_support::LogCapture log;
    const auto reader = read("interfaces/Nowhere.ccbi");
    EXPECT_FALSE(reader->rootNode());
    EXPECT_TRUE(log.contains("interfaces/Nowhere.json: not in the resources"));
}

TEST_F(LayoutReaderTest, EditBoxTakesItsSettings) {
    resources.write("interfaces/Safe.json", R"({"root": {"type": "EditBox", "size": [300, 60],
      "placeholder": "点击此处输入取款密码", "maxLength": 6, "inputFlag": "password",
      "inputMode": "numeric", "returnType": "done", "fontSize": 20}})");
    const auto reader = read("interfaces/Safe.ccbi");
    // The cast gives null both for a failed load and for a node of another kind, so one assert
    // covers the two, and its message shows the reader's error.
    auto* box = dynamic_cast<EditBox*>(reader->rootNode().get());
    ASSERT_TRUE(box) << reader->error();
    EXPECT_EQ(box->contentSize(), (Size{300, 60}));
    // The text values "password", "numeric" and "done" must arrive as the matching enum values.
    EXPECT_EQ(box->maxLength(), 6);
    EXPECT_EQ(box->inputFlag(), EditBoxInputFlag::Password);
    EXPECT_EQ(box->inputMode(), EditBoxInputMode::Numeric);
    EXPECT_EQ(box->returnType(), KeyboardReturnType::Done);
    EXPECT_EQ(box->fontSize(), 20);
    // No text is given, so the placeholder shows, and the password flag does not hide it.
    EXPECT_EQ(box->displayedText(), "点击此处输入取款密码");
}
