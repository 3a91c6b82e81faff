// The lobby logic's openers of the monkey event's popups.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

using qor::Value;

void LobbyLogic::showMonkeyActivityGuide(const std::weak_ptr<qorFW::BaseView>& view) {
    monkeyActivityGuideView = view;
    openPopup(pages::MonkeyActivityGuide, Value::table());
}

void LobbyLogic::showMonkeyActivityHelp() {
    openPopup(pages::MonkeyActivityRule, {});
}

void LobbyLogic::showMonkeyActivityDisclaimer(const Value& params) {
    openPopup(pages::MonkeyActivityDisclaimer, params);
}

void LobbyLogic::showMonkeyActivityRecord() {
    openPopup(pages::MonkeyActivityRecord, {});
}

void LobbyLogic::showMonkeyActivityAward() {
    openPopup(pages::MonkeyActivityAward, {});
}

void LobbyLogic::showMonkeyActivityTips(const Value& param) {
    openPopup(pages::MonkeyActivityTips, param);
}

std::shared_ptr<qorFW::BaseView> LobbyLogic::monkeyActivityView() const {
    return monkeyActivity ? monkeyActivity->view : nullptr;
}

}  // namespace moduleMarvessaLobby
