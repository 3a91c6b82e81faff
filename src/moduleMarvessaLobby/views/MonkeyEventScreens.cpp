/*
 * Makes the monkey event's screens known to the shared page registry. Each entry joins a view type
 * and its controller type under the lobby module's name and the view's own page name. It has to
 * run before one of these pages is looked up in the registry.
 */
#include "moduleMarvessaLobby/views/MonkeyEventScreens.h"

#include "moduleMarvessaLobby/ctrllers/MonkeyActivityAwardCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MonkeyActivityCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MonkeyActivityDisclaimerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MonkeyActivityGuideCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MonkeyActivityRecordCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MonkeyActivityRuleCtrller.h"
#include "moduleMarvessaLobby/ctrllers/MonkeyActivityTipsCtrller.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "moduleMarvessaLobby/views/MonkeyActivityAward.h"
#include "moduleMarvessaLobby/views/MonkeyActivityDisclaimer.h"
#include "moduleMarvessaLobby/views/MonkeyActivityGuide.h"
#include "moduleMarvessaLobby/views/MonkeyActivityRecord.h"
#include "moduleMarvessaLobby/views/MonkeyActivityRule.h"
#include "moduleMarvessaLobby/views/MonkeyActivityTips.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerMonkeyEventScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    // The name comes from the view's constant and not from a repeated literal. The popups also
    // close themselves by that constant, so the registered name and the removed name stay the
    // same.
    registry.registerPage<MonkeyActivity, MonkeyActivityCtrller>("moduleMarvessaLobby",
                                                                 MonkeyActivity::kPageName);
    // MonkeyActivityTips casts its controller to this type before sending an exchange. With
    // another controller type here the cast would give nullptr and the confirm button would send
    // no exchange.
    registry.registerPage<MonkeyActivityTips, MonkeyActivityTipsCtrller>(
        "moduleMarvessaLobby", MonkeyActivityTips::kPageName);
    registry.registerPage<MonkeyActivityRule, MonkeyActivityRuleCtrller>(
        "moduleMarvessaLobby", MonkeyActivityRule::kPageName);
    registry.registerPage<MonkeyActivityGuide, MonkeyActivityGuideCtrller>(
        "moduleMarvessaLobby", MonkeyActivityGuide::kPageName);
    registry.registerPage<MonkeyActivityDisclaimer, MonkeyActivityDisclaimerCtrller>(
        "moduleMarvessaLobby", MonkeyActivityDisclaimer::kPageName);
    registry.registerPage<MonkeyActivityRecord, MonkeyActivityRecordCtrller>(
        "moduleMarvessaLobby", MonkeyActivityRecord::kPageName);
    registry.registerPage<MonkeyActivityAward, MonkeyActivityAwardCtrller>(
        "moduleMarvessaLobby", MonkeyActivityAward::kPageName);
}

}  // namespace moduleMarvessaLobby
