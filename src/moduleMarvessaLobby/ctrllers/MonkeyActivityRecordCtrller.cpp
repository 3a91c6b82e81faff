#include "moduleMarvessaLobby/ctrllers/MonkeyActivityRecordCtrller.h"

#include <memory>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonkeyActivityRecord.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

MonkeyActivityRecordCtrller::MonkeyActivityRecordCtrller(std::string pageName,
                                                         std::string moduleName, Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

void MonkeyActivityRecordCtrller::run() {
    BaseCtrller::run();
    exchangeRecord();
}

// The address holds the ticket: it is never logged.
void MonkeyActivityRecordCtrller::exchangeRecord() {
    const auto lobby = lobbyLogic();
    if (!gBaseLogic || !lobby) {
        return;
    }
    gBaseLogic->blockUI();
    const std::string url =
        qorFW::supplant(Value(app::URL)["MONKEYEXCHANGERECORD"].toText(), {"uid", "ticket"},
                        Value::record({{"uid", lobby->userData["ply_guid_"]},
                                       {"ticket", lobby->userData["ply_ticket_"]}}));
    const std::weak_ptr<MonkeyActivityRecordCtrller> weak =
        std::static_pointer_cast<MonkeyActivityRecordCtrller>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        if (gBaseLogic) {
            gBaseLogic->unblockUI();
        }
        const auto self = weak.lock();
        if (self && self->stillOpen() && reply.isTable()) {
            self->showRecords(reply);
        }
    });
}

bool MonkeyActivityRecordCtrller::stillOpen() const {
    const auto lobby = lobbyLogic();
    return lobby && lobby->monkeyActivityRecord &&
           lobby->monkeyActivityRecord->ctrller.get() == this;
}

void MonkeyActivityRecordCtrller::showRecords(const Value& reply) const {
    if (const auto screen = std::dynamic_pointer_cast<MonkeyActivityRecord>(view.lock())) {
        screen->initTableView(screen->member("nd_content"), reply["rows"]);
    }
}

}  // namespace moduleMarvessaLobby
