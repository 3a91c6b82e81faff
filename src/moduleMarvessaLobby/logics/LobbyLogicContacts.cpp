// The game announcement and the contact numbers of the service screens.
#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// One name for the begin and the end of the logged step, so that the two entries match.
constexpr std::string_view kGongGaoStep = "requestHTTGongGao";

// Turns nil into an empty string, so takeContacts needs one test for a contact that is absent or
// blank.
std::string nonEmpty(const Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

}  // namespace

// Fetches the contact number into pno. A reply that is no table or has no "pno" leaves the earlier
// number. This is a separate field from gBaseLogic->servicePhone, which takeContacts fills.
void LobbyLogic::requestHTTPHelpDesk() {
    if (!gBaseLogic) {
        return;
    }
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(app::CONTACT_URL(), 0, [weak](const Value& reply) {
        const auto self = weak.lock();
        if (self && reply.isTable() && !reply["pno"].isNil()) {
            self->pno = reply["pno"].toText();
        }
    });
}

// Fetches the announcement and the contacts in one request and logs it as a step of the login. The
// begin is logged before the check of gBaseLogic, so the early return has to log the end itself;
// otherwise the end is logged when the reply comes.
void LobbyLogic::requestHTTGongGao() {
    const auto manager = pluginManager();
    if (manager) {
        manager->logEventLabelMyBegin(kLoginStep, kGongGaoStep);
    }
    if (!gBaseLogic) {
        if (manager) {
            manager->logEventLabelMyEnd(kLoginStep, kGongGaoStep);
        }
        return;
    }
    const std::string url = qorFW::supplant(
        Value(app::URL)["GONGGAO"].toText(), {"gameid", "packageName", "pid"},
        Value::record(
            {{"gameid", app::MAIN_GAME_ID}, {"packageName", gBaseLogic->packageName}, {"pid", 0}}));
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // The end is logged before the reply is examined, so a nil or unusable reply closes the
        // step too.
        if (const auto plugins = self->pluginManager()) {
            plugins->logEventLabelMyEnd(kLoginStep, kGongGaoStep);
        }
        // Lists count from 1 here, so this is the first announcement; later ones are not used.
        self->takeAnnouncement(reply["ance"]["resultList"][1]);
        self->takeContacts(reply["contactus"]);
    });
}

// Keeps the text and title of the announcement and marks it as new when its id differs from the
// stored one. With 12 stored, an entry with aid 13 sets hasqiangtuigonggao to 1 and stores 13; the
// next fetch of 13 leaves the mark as it is.
void LobbyLogic::takeAnnouncement(const Value& entry) {
    if (!entry.isTable()) {
        return;
    }
    gongGaoContent = entry["content"].toText();
    gongGaotitle = entry["title"].toText();
    auto& store = platform::Preferences::shared();
    const std::int64_t aid = entry["aid"].toNumber().asInteger();
    // With nothing stored the comparison is against 0, so a first announcement counts as new
    // unless its aid is 0.
    if (store.getInteger("gongGaoAid", 0) != aid) {
        hasqiangtuigonggao = 1;
        store.setInteger("gongGaoAid", aid);
        store.flush();
    }
}

// Each contact is handled on its own: an empty or absent one keeps its earlier value and sends no
// event, and does not stop the others.
void LobbyLogic::takeContacts(const Value& contacts) {
    if (!contacts.isTable()) {
        return;
    }
    if (const std::string phone = nonEmpty(contacts["pno"]); !phone.empty() && gBaseLogic) {
        // The number is stored before the event goes out, so a listener that reads servicePhone
        // gets the new one.
        gBaseLogic->servicePhone = phone;
        dispatchLogicEvent("MSG_HTTP_UpdateNumOfCustomerService", Value(phone));
    }
    if (const std::string qq = nonEmpty(contacts["qq"]); !qq.empty()) {
        helpDesk = qq;
        dispatchLogicEvent("MSG_HTTP_HelpDesk", Value(qq));
    }
    // Unlike the two contacts above, the group is stored without an event, so a screen has to read
    // it when it needs it.
    if (const std::string group = nonEmpty(contacts["qqgroup"]); !group.empty()) {
        qqgroup = group;
    }
}

}  // namespace moduleMarvessaLobby
