/*
 * Shows messages in the lobby's common popup and writes each one to the log first, so it is on
 * record even when no popup can appear.
 */
#include "qorFW/BaseFunctions/MessageBoxes.h"

#include <string>

#include "platform/core/Log.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {

void qorMessageBox(std::string_view msg, std::string_view title) {
    qorMessageBox(msg, title, nullptr);
}

void qorMessageBox(std::string_view msg, std::string_view title, std::function<void()> closed) {
    // The joined text is passed as a value for "%s", so a "%" in the message is not read as a
    // conversion.
    echoInfo("%s", "qorMessageBox: " + std::string(msg) + " " + std::string(title));
    if (!gBaseLogic || !gBaseLogic->lobbyLogic) {
        echoError("qorMessageBox: there is no lobby logic to show the message");
        // `closed` is not run on this path.
        return;
    }
    LobbyLogicInterface::CommonPopupCallbacks callbacks;
    callbacks.callback = std::move(closed);
    gBaseLogic->lobbyLogic->showLobbyCommonPopup(qor::Value::record({{"msg", msg}}),
                                                 std::move(callbacks));
}

void onBlockUIFail() {
    // Without a scene manager the message is still attempted.
    if (gBaseLogic && gBaseLogic->sceneManager) {
        gBaseLogic->sceneManager->unblockUI();
    }
    qorMessageBox("请求服务器失败", "网络错误");
}

}  // namespace qorFW
