/*
 * Fetches the activity list over HTTP and shows it in the activity scene. requestList builds a
 * signed address from the account id, the main game's id and the package name, and the reply
 * callback passes the table on to HuoDongScene. A reply can come after the player has left, so the
 * callback checks both that the controller is alive and that the lobby still holds its page.
 */
#include "moduleMarvessaLobby/ctrllers/HuoDongSceneCtrller.h"

#include <memory>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/HuoDongScene.h"
#include "platform/core/Crypto.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

void HuoDongSceneCtrller::run() {
    BaseCtrller::run();
    if (qor::baseAudio) {
        qor::baseAudio->stopMusic();
    }
}

void HuoDongSceneCtrller::requestList() {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    const std::string uid = lobbySupport::accountId();
    // The signature is the MD5 of the account id and the activity key joined in this exact order:
    // for account 12 the text starts with "uid=12&key=" and ends with the key.
    const std::string sign = platform::crypto::md5Hex("uid=" + uid + "&key=" + app::ACTIVITY_KEY());
    const std::string url =
        qorFW::supplant(Value(app::URL)["NEWHUODONG"].toText(), {"uid", "gameid", "pn", "sign"},
                        Value::record({{"uid", uid},
                                       {"gameid", app::MAIN_GAME_ID},
                                       {"pn", gBaseLogic->packageName},
                                       {"sign", sign}}));
    // The callback holds a weak pointer, so a pending request does not keep a closed page's
    // controller alive.
    const std::weak_ptr<HuoDongSceneCtrller> weak =
        std::static_pointer_cast<HuoDongSceneCtrller>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        const auto self = weak.lock();
        if (!self || !self->stillShown() || !reply.isTable()) {
            return;
        }
        if (gBaseLogic) {
            gBaseLogic->unblockUI();
        }
        if (const auto scene = std::dynamic_pointer_cast<HuoDongScene>(self->view.lock())) {
            scene->showList(reply);
        }
    });
}

bool HuoDongSceneCtrller::stillShown() const {
    const auto lobby = lobbyLogic();
    // Compares addresses, so a second activity scene opened in the meantime does not receive the
    // reply meant for the first.
    return lobby && lobby->noticeScene && lobby->noticeScene->ctrller.get() == this;
}

}  // namespace moduleMarvessaLobby
