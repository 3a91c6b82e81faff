// What the lobby logic shows and fetches after a login: the customer-service desk, the
// announcements and notices, the push list and the assistant.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

}  // namespace

// Each method here hands its own name to notAvailable, some adding their arguments as text, and
// does nothing further. None of them touches the logic's state, sends a request or opens a popup
// directly, and they can be called in any order.
void LobbyLogic::requestHTTPHelpDesk() {
    notAvailable("LobbyLogic:requestHTTPHelpDesk");
}

// The result is false for every input, so a caller that branches on it takes its "not shown" path.
bool LobbyLogic::showAssistantLayer(const Value&, const Value&) {
    notAvailable("LobbyLogic:showAssistantLayer");
    return false;
}

void LobbyLogic::judgeShowAssistantTips(int kind, int stage) {
    // Both numbers are joined into one text: kind 2 and stage 1 are passed as "2, 1".
    notAvailable("LobbyLogic:judgeShowAssistantTips",
                 std::to_string(kind) + ", " + std::to_string(stage));
}

void LobbyLogic::showPopupTypeLayer() {
    notAvailable("LobbyLogic:showPopupTypeLayer");
}

void LobbyLogic::showAssistantTips(const Value& params) {
    notAvailable("LobbyLogic:showAssistantTips", params["newbieCCBName"].toText());
}

void LobbyLogic::judgeShowBindingAssistant(int step) {
    notAvailable("LobbyLogic:judgeShowBindingAssistant", std::to_string(step));
}

void LobbyLogic::requestHTTPNoticeList(bool) {
    notAvailable("LobbyLogic:requestHTTPNoticeList");
}

void LobbyLogic::requestHTTGongGao() {
    notAvailable("LobbyLogic:requestHTTGongGao");
}

void LobbyLogic::gettuiSongData() {
    notAvailable("LobbyLogic:gettuiSongData");
}

}  // namespace moduleMarvessaLobby
