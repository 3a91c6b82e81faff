/*
 * Opens a local HTML page in the host's web view at full screen size and passes it a record of
 * addresses and player data. The page talks back through onWebViewCallback, and both its "CLOSE"
 * text and the back key end in backToLobby. The web view is opened and closed separately from this
 * page, so leaving has to take down both.
 */
#include "moduleMarvessaLobby/views/WebViewPortrait.h"

#include <memory>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Director.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/WebView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

// A flag counts as unset while the base logic or its plugin manager does not exist.
bool flagSet(std::string_view flag) {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isSet(flag);
}

}  // namespace

WebViewPortrait::WebViewPortrait(std::string pageName, std::string moduleName, Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    setCallback("onPressBack", [this](platform::Node*, platform::ControlEvents) { onPressBack(); });
}

Value WebViewPortrait::pageParameters() const {
    const auto lobby = lobbyLogic();
    // Without a lobby the player is nil, and the pid and ticket entries carry no values.
    const Value player = lobby ? lobby->userData : Value();
    const Value firstShow = initParam["firstShow"];
    const Value vipaward = initParam["vipaward"];
    Value record = Value::record({
        {"firstShow", firstShow.isNil() ? Value(1) : firstShow},
        {"vipaward", vipaward.isNil() ? Value(false) : vipaward},
        {"url", app::URL["Feedback"]},
        {"feedbackList", app::URL["FeedbackList"]},
        {"pid", player["ply_guid_"]},
        {"ticket", player["ply_ticket_"]},
        {"packageName", gBaseLogic ? Value(gBaseLogic->packageName) : Value()},
        {"canCommit", lobby && lobby->userHasLogined},
    });
    // isShowNewBie is added only to switch something off; without the flag the key is absent from
    // the record.
    if (flagSet("noguidhelp")) {
        record["isShowNewBie"] = false;
    }
    return record;
}

void WebViewPortrait::onInitView() {
    const platform::Size screen = platform::Director::shared().frameSize();
    // The web view can call back after this page is gone, hence the weak reference.
    const std::weak_ptr<WebViewPortrait> weak = weakSelf<WebViewPortrait>();
    qorFW::openWebview({0, 0}, {screen.width, screen.height}, flagSet("novip") ? kNoVipPage : kPage,
                       true, pageParameters(), [weak](const std::string& text) {
                           if (const auto self = weak.lock()) {
                               self->onWebViewCallback(text);
                           }
                       });
}

void WebViewPortrait::onWebViewCallback(const std::string& text) {
    // Any other text from the page is ignored.
    if (text == "CLOSE") {
        backToLobby();
    }
}

void WebViewPortrait::onPressBack() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    backToLobby();
}

void WebViewPortrait::backToLobby() {
    // The web view goes first and regardless of the lobby, so it cannot stay on the screen after
    // the page is removed.
    qorFW::closeWebview();
    if (const auto lobby = lobbyLogic()) {
        lobby->removePage(kPageName, true);
    }
}

void WebViewPortrait::onRemovePage() {
    if (const auto lobby = std::dynamic_pointer_cast<LobbyLogic>(logic.lock())) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

}  // namespace moduleMarvessaLobby
