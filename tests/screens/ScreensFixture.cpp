/*
 * Drives lobby pages through the real scene manager, with a stub page logic standing behind them.
 * The stub queues events raised during a scene change and replays them on request. The fixture
 * builds shared globals before each test and clears them afterwards, since they outlive the
 * fixture object. Pages it shows get the fixture's logic object, and time moves only when a test
 * runs frames.
 */
#include "ScreensFixture.h"

#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace screens_test {

// An event is a record of name and message, so one raised outside a transition reaches listeners
// in the same shape as one replayed from the cache.
void StubLogic::dispatchLogicEvent(std::string name, qor::Value message) {
    const qor::Value event = qor::Value::record({{"name", std::move(name)}, {"message", message}});
    if (gBaseLogic && gBaseLogic->sceneManager->inTransition) {
        eventCache_.push_back(event);
        return;
    }
    dispatchEvent(event);
}

void StubLogic::dispatchCachedEvent() {
    // The queue is emptied before the replay: a listener may raise an event that is cached again,
    // and that must not grow the vector being iterated.
    const auto cached = std::move(eventCache_);
    eventCache_.clear();
    for (const auto& event : cached) {
        dispatchEvent(event);
    }
}

void ScreensTest::SetUp() {
    platform::Device::shared().reset();
    app::resetDistribution();
    app::loadConfig();
    platform::Files::shared().addSearchPath(std::string(QOR_RESOURCE_ROOT) + "/baseRes", true);
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->lobbyLogic = std::make_shared<moduleMarvessaLobby::LobbyLogic>();
    // The plugin manager is handed gBaseLogic, so the assignment above has to come first; its
    // plist is loaded once the search path is in place.
    gBaseLogic->KDPluginManager = std::make_shared<qorFW::KDPluginManager>(gBaseLogic);
    gBaseLogic->KDPluginManager->loadConfigPlist();
    logic_ = std::make_shared<StubLogic>();
    moduleMarvessaLobby::pages::registerLobbyScreens();
}

void ScreensTest::TearDown() {
    gBaseLogic.reset();
    logic_.reset();
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    // These tables and the registries above are globals, so values left here would reach the next
    // test.
    pic_table_animation = qor::Value();
    audio_sounds_table = qor::Value();
    platform::Files::shared().removeSearchPath(std::string(QOR_RESOURCE_ROOT) + "/baseRes");
    platform::Director::shared().reset();
    platform::Device::shared().reset();
    app::resetDistribution();
    app::loadConfig();
}

std::shared_ptr<qorFW::BasePage> ScreensTest::showScene(const std::string& pageName,
                                                        const std::string& layout,
                                                        const std::string& owner,
                                                        qor::Value initParam) {
    qorFW::PageOptions options;
    options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
    options.ccbFileName = layout;
    options.ccbController = owner;
    options.initParam = std::move(initParam);
    auto page = qorFW::BasePage::create(logic_, pageName, "moduleMarvessaLobby", options);
    page->enterScene(false);
    // Two frames of the virtual clock run after entering, so callers get the page with its first
    // updates done.
    frames(2);
    return page;
}

void ScreensTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock_.frame(1.0 / 60);
    }
}

void ScreensTest::advance(double seconds) {
    clock_.advance(seconds, 0.05);
}

void ScreensTest::backKey() {
    platform::Director::shared().keypadDispatcher().keyPressed(platform::KeyCode::Back);
}

std::shared_ptr<qorFW::BasePage> ScreensTest::popup(const std::string& pageName) {
    return gBaseLogic->sceneManager->popUp(pageName);
}

std::string ScreensTest::textOf(const std::shared_ptr<platform::Node>& node) {
    // The cast gives null for a null node as well as for a node of another type, and both yield
    // "<no label>".
    const auto label = std::dynamic_pointer_cast<platform::Label>(node);
    return label ? label->string() : std::string("<no label>");
}

}  // namespace screens_test
