/*
 * Gives the page tests a shared log of what their pages do, together with the objects those pages
 * need to run. The recording view and controller append a line to the log from their hooks, and
 * tests compare that log with an expected order. TestLogic stands between events and listeners and
 * holds events back while the scene manager is in transition. PagesTest sets up the global base
 * logic before each test and clears the shared registries after it. Its helpers make pages, enter
 * scenes, step the clock and send touches or keys.
 */
#include "PagesFixture.h"

#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/init.h"

namespace pages_test {

// The list is static and so outlives a single test; SetUp empties it before each one.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

void record(std::string what) {
    calls().push_back(std::move(what));
}

// ---- TestLogic --------------------------------------------------------------------------------

void TestLogic::dispatchLogicEvent(const qor::Value& event) {
    // Events wait only while a transition runs. After TearDown has reset gBaseLogic there is no
    // transition to ask about, so the null check lets an event through at once.
    if (gBaseLogic && gBaseLogic->sceneManager->inTransition) {
        eventCache_.push_back(event);
        return;
    }
    dispatchEvent(event);
}

void TestLogic::dispatchCachedEvent() {
    record("logic:dispatchCachedEvent");
    // The cache is moved to a local before the loop because a listener may send a new event during
    // a transition. That would push into eventCache_, and growing the vector being walked would
    // invalidate the loop.
    const auto cached = std::move(eventCache_);
    eventCache_.clear();
    for (const auto& event : cached) {
        // Goes straight to dispatchEvent, so cached events keep their order of arrival and are not
        // cached a second time.
        dispatchEvent(event);
    }
}

void TestLogic::removeEventListener(const std::string& eventName, PageLogic::Handle handle) {
    // Logged under the controller's prefix, so a removed listener shows up among the page's
    // teardown steps.
    record("ctrller:removeAllEvent " + eventName);
    PageLogic::removeEventListener(eventName, handle);
}

// ---- recording pages --------------------------------------------------------------------------

RecordingView::RecordingView(const std::string& pageName, const std::string& moduleName,
                             const qor::Value& initParam)
    : BaseView(pageName, moduleName, initParam) {
    record("view:ctor " + pageName);
}

void RecordingView::onAssignVars() {
    record("view:onAssignVars " + pageName);
}

void RecordingView::onInitView() {
    record("view:onInitView " + pageName);
}

void RecordingView::onFinishedTransition() {
    record("view:onFinishedTransition " + pageName);
}

void RecordingView::onAddToScene() {
    record("view:onAddToScene " + pageName);
}

void RecordingView::unschedule() {
    record("view:unschedule " + pageName);
}

void RecordingView::onRemovePage() {
    record("view:onRemovePage " + pageName);
}

void RecordingView::onClosePopBox() {
    record("view:onClosePopBox " + pageName);
}

BackView::BackView(const std::string& pageName, const std::string& moduleName,
                   const qor::Value& initParam)
    : RecordingView(pageName, moduleName, initParam) {
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) {
        // Here a plain pageName would name the constructor's parameter, which the lambda does not
        // capture; this-> picks the member.
        record("view:onPressBack " + this->pageName);
    });
}

RecordingCtrller::RecordingCtrller(const std::string& pageName, const std::string& moduleName,
                                   const qor::Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam) {
    record("ctrller:ctor " + pageName);
}

void RecordingCtrller::run() {
    record("ctrller:run " + pageName);
    // The handler receives the controller as self and captures nothing, so the registration holds
    // no reference to the page. A page that is made but never run has no such listener.
    addLogicEvent("MSG_TEST", [](qorFW::BaseCtrller& self, const qor::Value& event) {
        record("ctrller:event " + self.pageName + " " + event["message"].toText());
    });
    BaseCtrller::run();
}

void RecordingCtrller::onEnter() {
    record("ctrller:onEnter " + pageName);
}

// ---- fixture ----------------------------------------------------------------------------------

void PagesTest::SetUp() {
    calls().clear();
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    logic_ = std::make_shared<TestLogic>();
    platform::Files::shared().addSearchPath("qorFW/pages/res", true);
}

// Clears the process-wide state a test leaves behind: base logic, layouts, page classes, tables,
// search path and director. Anything skipped here would be visible to the next test.
void PagesTest::TearDown() {
    gBaseLogic.reset();
    logic_.reset();
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    pic_table_animation = qor::Value();
    audio_sounds_table = qor::Value();
    platform::Files::shared().removeSearchPath("qorFW/pages/res");
    platform::Director::shared().reset();
}

qorFW::SceneManager& PagesTest::manager() {
    return *gBaseLogic->sceneManager;
}

std::shared_ptr<qorFW::BasePage> PagesTest::makePage(const std::string& pageName,
                                                     qorFW::PageOptions options) {
    // Registration is repeated on each call, so a test can make two pages of the same name.
    qorFW::PageRegistry::shared().registerPage<RecordingView, RecordingCtrller>(kModule, pageName);
    return qorFW::BasePage::create(logic_, pageName, kModule, std::move(options));
}

std::shared_ptr<qorFW::BasePage> PagesTest::makeBackPage(const std::string& pageName,
                                                         qorFW::PageOptions options) {
    qorFW::PageRegistry::shared().registerPage<BackView, RecordingCtrller>(kModule, pageName);
    return qorFW::BasePage::create(logic_, pageName, kModule, std::move(options));
}

std::shared_ptr<qorFW::BasePage> PagesTest::showScene(const std::string& pageName,
                                                      qorFW::PageOptions options) {
    // Set here whatever the caller passed, so the given options need only hold what else matters
    // to the test.
    options.isCodeScene = true;
    auto page = makePage(pageName, std::move(options));
    page->enterScene(false);
    // Two frames carry the page through its transition. A test that needs the time in between
    // calls enterScene itself and steps the frames later.
    frames(2);
    return page;
}

void PagesTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock_.frame(1.0 / 60);
    }
}

void PagesTest::touch(double x, double y) {
    auto& touches = platform::Director::shared().touchDispatcher();
    // Begin and end share one point with no time between them, which makes a tap without movement.
    touches.touchBegan({x, y});
    touches.touchEnded({x, y});
}

void PagesTest::backKey() {
    platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
}

}  // namespace pages_test
