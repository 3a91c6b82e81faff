#include "moduleMarvessaLobby/views/MonkeyEventScreens.h"

#include "moduleMarvessaLobby/ctrllers/MonkeyActivityCtrller.h"
#include "moduleMarvessaLobby/views/MonkeyActivity.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerMonkeyEventScreens() {
    qorFW::PageRegistry::shared().registerPage<MonkeyActivity, MonkeyActivityCtrller>(
        "moduleMarvessaLobby", MonkeyActivity::kPageName);
}

}  // namespace moduleMarvessaLobby
