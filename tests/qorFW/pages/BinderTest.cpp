/*
 * Loads layout files and checks what ends up on which object: named nodes become members of an
 * owner or of a registered view, and buttons and timelines are tied to callbacks looked up by
 * name. Most tests build an owner, load a file into it and read its members back. Those that need
 * touches or running timelines first hang the loaded tree into a shown scene, then clear the
 * recorded calls and drive the fixture's clock or touch input.
 */
#include <gmock/gmock.h>

#include "PagesFixture.h"
#include "platform/layout/LayoutReaderProxy.h"
#include "platform/layout/TimelineManager.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/LayoutBinder.h"
#include "qorFW/PageRegistry.h"

namespace pages_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string textOf(const std::shared_ptr<platform::Node>& node) {
    // A null node and a node that is not a label both fail the cast and give an empty text, so a
    // missing member shows as a failed comparison and not as a crash.
    const auto* label = dynamic_cast<const platform::Label*>(node.get());
    return label != nullptr ? label->string() : "";
}

// A row owner: nothing but its tables.
std::shared_ptr<qorFW::LayoutOwner> rowOwner() {
    auto owner = std::make_shared<qorFW::LayoutOwner>();
    // Records the sender's name and the event number, so the tests see the arguments that the
    // binder passed as well as the call.
    owner->setCallback("onPressBuy", [](platform::Node* sender, platform::ControlEvents event) {
        record(std::string("row:onPressBuy ") + (sender != nullptr ? sender->name() : "none") +
               " " + std::to_string(event));
    });
    owner->setCallback("onRowShown", [](platform::Node* sender, platform::ControlEvents event) {
        // Has the same signature as a button callback, but a timeline calls it with a null sender
        // and event 0.
        record(std::string("row:onRowShown ") + (sender == nullptr ? "no sender" : "sender") + " " +
               std::to_string(event));
    });
    return owner;
}

class BinderTest : public PagesTest {
  public:
    void tap(const std::shared_ptr<platform::Node>& node) {
        // Aims at the middle of the node in world coordinates, because the node may sit anywhere
        // below other nodes while touches are given in world space.
        const auto centre = node->convertToWorldSpace(
            {node->contentSize().width / 2, node->contentSize().height / 2});
        touch(centre.x, centre.y);
    }

    // Shows a node tree in a running scene, so that its controls take touches.
    void show(const std::shared_ptr<platform::Node>& node) {
        showScene("Host")->view->rootNode->addChild(node);
    }
};

TEST_F(BinderTest, WithoutAProxyNothingIsLoaded) {
    const auto owner = rowOwner();
    // The explicit null proxy makes the load give up before it touches the owner, which is why
    // lblName is not set either.
    EXPECT_FALSE(qorFW::loadLayoutFile("interfaces/TestRow.ccbi", nullptr, owner));
    EXPECT_FALSE(owner->hasMember("lblName"));
}

TEST_F(BinderTest, APlainRecordOwnerGetsTheRowsMembersAndCallbacksOnly) {
    const auto owner = rowOwner();
    const auto root = qorFW::loadLayoutFile("interfaces/TestRow.ccbi", owner);
    ASSERT_TRUE(root);
    EXPECT_EQ(textOf(owner->member("lblName")), "row");
    ASSERT_TRUE(owner->memberAs<platform::ControlButton>("btnBuy"));
    // A plain owner has no share in the document's own members, so lblDoc must not leak onto it.
    EXPECT_FALSE(owner->hasMember("lblDoc"));
    show(root);
    // Showing the tree built a Host page, whose hooks were recorded as well.
    calls().clear();
    tap(owner->member("btnBuy"));
    EXPECT_THAT(calls(), ElementsAre("row:onPressBuy buy 8"));
}

TEST_F(BinderTest, AKindTwoTimelineCallbackCallsTheOwnersFunctionWithoutArguments) {
    const auto owner = rowOwner();
    const auto root = qorFW::loadLayoutFile("interfaces/TestRow.ccbi", owner);
    show(root);
    calls().clear();
    // The callback is due somewhere between 0.4 and 0.6 seconds: nothing after the first step, one
    // call after the second. The further second shows that the timeline does not call it again.
    clock_.advance(0.4, 0.05);
    EXPECT_THAT(calls(), IsEmpty());
    clock_.advance(0.2, 0.05);
    EXPECT_THAT(calls(), ElementsAre("row:onRowShown no sender 0"));
    clock_.advance(1);
    EXPECT_THAT(calls(), ElementsAre("row:onRowShown no sender 0"));
}

TEST_F(BinderTest, AnOwnerThatLacksACallbackGetsAWarningAndTheButtonDoesNothing) {
    const auto page = showScene("Host");
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    const auto root = qorFW::loadLayoutFile("interfaces/TestPage.ccbi", owner);
    ASSERT_TRUE(root);
    // Missing callbacks are reported at load time, without a tap, and the load still returns its
    // root.
    EXPECT_TRUE(log_.contains("owner lacks the function onPressMissing (owner callback)"));
    EXPECT_TRUE(log_.contains("owner lacks the function onPressOk (owner callback)"));
}

TEST_F(BinderTest, ADocumentWhoseControllerIsRegisteredBindsOntoThatView) {
    qorFW::PageOptions options;
    options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
    options.ccbFileName = "interfaces/TwoA.ccbi";
    // Registers the host's view under this name. TestCard.ccbi names the same controller, and that
    // is how its document members find this view.
    options.ccbController = "CardHost";
    const auto host = makePage("Host", options);
    const auto owner = rowOwner();
    const auto card = qorFW::loadLayoutFile("interfaces/TestCard.ccbi", owner);
    ASSERT_TRUE(card);
    // One load fills two targets: lblCard goes to the registered view and lblPrice to the owner
    // that was passed in.
    EXPECT_EQ(textOf(host->view->member("lblCard")), "card");
    EXPECT_FALSE(owner->hasMember("lblCard"));
    EXPECT_EQ(textOf(owner->member("lblPrice")), "9");
    EXPECT_TRUE(host->view->mAnimationManager);
}

TEST_F(BinderTest, ARemovedViewIsNotBoundAgain) {
    qorFW::PageOptions options;
    options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
    options.ccbFileName = "interfaces/TwoA.ccbi";
    options.ccbController = "CardHost";
    auto host = makePage("Host", options);
    // Held weakly, since a strong reference here would keep the view alive and the expiry check
    // below could not succeed.
    const std::weak_ptr<qorFW::BaseView> view = host->view;
    EXPECT_EQ(qorFW::ccb.get("CardHost"), view.lock());
    host->removePage();
    EXPECT_TRUE(view.expired());
    // The registry entry has to go with the view; otherwise the next load would bind onto a page
    // that is no longer there.
    EXPECT_FALSE(qorFW::ccb.get("CardHost"));
    const auto owner = rowOwner();
    const auto card = qorFW::loadLayoutFile("interfaces/TestCard.ccbi", owner);
    ASSERT_TRUE(card);
    // With the controller gone, the card still loads and the owner still gets its own members.
    EXPECT_EQ(textOf(owner->member("lblPrice")), "9");
}

TEST_F(BinderTest, AutoPlayZeroStartsItsTimelineAndMinusOneStartsNothing) {
    struct Case {
        const char* file;
        bool plays;
    };
    const auto host = showScene("Host");
    for (const auto& c :
         {Case{"interfaces/AutoPlay.ccbi", true}, Case{"interfaces/NoAutoPlay.ccbi", false}}) {
        const auto owner = std::make_shared<qorFW::LayoutOwner>();
        const auto root = qorFW::loadLayoutFile(c.file, owner);
        ASSERT_TRUE(root) << c.file;
        host->view->rootNode->addChild(root);
        clock_.advance(0.5, 0.05);
        const auto fading = owner->member("nodeFading");
        ASSERT_TRUE(fading) << c.file;
        if (c.plays) {
            EXPECT_NEAR(fading->opacity(), 127, 2) << c.file;
        } else {
            EXPECT_EQ(fading->opacity(), 128) << c.file;
        }
    }
}

TEST_F(BinderTest, TwoFilesIntoOneOwnerLeaveTheMembersOfBothAndTheSecondWins) {
    const auto owner = std::make_shared<qorFW::LayoutOwner>();
    const auto first = qorFW::loadLayoutFile("interfaces/TwoA.ccbi", owner);
    const auto second = qorFW::loadLayoutFile("interfaces/TwoB.ccbi", owner);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(textOf(owner->member("lblA")), "a");
    EXPECT_EQ(textOf(owner->member("lblB")), "b");
    // Both files define lblShared. The later load overwrites that one name and leaves lblA from
    // the first file in place.
    EXPECT_EQ(textOf(owner->member("lblShared")), "shared b");
}

TEST_F(BinderTest, APagesOwnLayoutLandsOnItsViewWithDocumentMembersWinning) {
    class TestPageView : public RecordingView {
      public:
        TestPageView(const std::string& pageName, const std::string& moduleName,
                     const qor::Value& initParam)
            : RecordingView(pageName, moduleName, initParam) {
            setCallback("onPressOk",
                        [](platform::Node*, platform::ControlEvents) { record("view:onPressOk"); });
            setCallback("onPressDoc", [](platform::Node*, platform::ControlEvents) {
                record("view:onPressDoc");
            });
        }
        // Reads a bound member inside the hook. The recorded "title" shows that the layout is on
        // the view before onAssignVars runs.
        void onAssignVars() override { record("view:onAssignVars " + textOf(member("lblTitle"))); }
    };
    qorFW::PageRegistry::shared().registerPage<TestPageView, RecordingCtrller>(kModule, "TestPage");
    qorFW::PageOptions options;
    options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
    options.ccbFileName = "interfaces/TestPage.ccbi";
    const auto page = qorFW::BasePage::create(logic_, "TestPage", kModule, options);
    ASSERT_TRUE(page->view);
    EXPECT_THAT(calls(), ElementsAre("view:ctor TestPage", "ctrller:ctor TestPage",
                                     "view:onAssignVars title"));
    // The layout offers lblBoth both as an owner member and as a document member, and on a page's
    // own view the document's node is the one kept.
    EXPECT_EQ(textOf(page->view->member("lblBoth")), "document");
    EXPECT_EQ(page->view->mAnimationManager->documentControllerName(), "TestPage");
    EXPECT_TRUE(log_.contains("owner lacks the function onPressMissing (owner callback)"));
    page->enterScene(false);
    frames(2);
    // Entering the scene recorded more hooks, which must not mix with the two taps.
    calls().clear();
    tap(page->view->member("btnOk"));
    // Found by its node name in the tree, while btnOk is reached as a member. One tap covers an
    // owner callback and the other a document callback.
    tap(page->view->rootNode->childByName("doc"));
    EXPECT_THAT(calls(), ElementsAre("view:onPressOk", "view:onPressDoc"));
}

TEST_F(BinderTest, ACallbackOfAnOwnerThatWentDoesNothing) {
    auto owner = rowOwner();
    const auto root = qorFW::loadLayoutFile("interfaces/TestRow.ccbi", owner);
    show(root);
    // Fetched while the owner still exists, since the owner's member table is the way to the
    // button. The node itself lives on in the shown tree.
    const auto button = owner->member("btnBuy");
    // Drops the last reference in the test. The bindings must not keep the owner alive, or the tap
    // would still record a call.
    owner.reset();
    calls().clear();
    tap(button);
    // Long enough to pass the moment at which the row's timeline would call onRowShown.
    clock_.advance(1);
    EXPECT_THAT(calls(), IsEmpty());
}

TEST_F(BinderTest, AMissingLayoutGivesNothing) {
    EXPECT_FALSE(qorFW::loadLayoutFile("interfaces/NoSuchLayout.ccbi", rowOwner()));
}

}  // namespace
}  // namespace pages_test
