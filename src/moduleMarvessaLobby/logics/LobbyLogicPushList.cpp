// The push list of a login: the items not shown yet, with their pictures in the cache, handed to
// the push-notice dialog through one event.
#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Handed to the scheduler by announcePushList as the wait before the dialog event.
constexpr double kAnnounceDelay = 0.2;
constexpr int kPushSingle = 0;
constexpr int kPushDaily = 1;
constexpr int kTypeImage = 1;
// Highest item type that keepItem lets through; a type of 3 is dropped.
constexpr int kLastType = 2;

// Only the log gets this text, the player does not see it. The code is made a number first, and
// whatever is neither -2 nor -3 ends in the general text.
std::string pushFailure(const Value& ret) {
    const Value code = ret.toNumber();
    if (code == Value(-2)) {
        return "用户未登录";
    }
    if (code == Value(-3)) {
        return "用户不存在";
    }
    return "未知错误";
}

// Compares the numbers as text, so the stored record and the item need not hold pushNo in the same
// value type.
bool holdsPushNo(const Value& records, const Value& pushNo) {
    for (std::int64_t i = 1; i <= records.length(); ++i) {
        if (records[i]["pushNo"].toText() == pushNo.toText()) {
            return true;
        }
    }
    return false;
}

// Compares calendar dates in local time, not a span of 24 hours: 23:59 and 00:01 are two minutes
// apart but count as different days.
bool sameLocalDay(double a, double b) {
    const auto& clock = platform::Clock::current();
    const platform::LocalTime x = clock.localTime(a);
    const platform::LocalTime y = clock.localTime(b);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

// A daily item shown today; a record without lastTime counts as shown today.
bool shownToday(const Value& records, const Value& pushNo) {
    const double now = platform::Clock::current().wallSeconds();
    for (std::int64_t i = 1; i <= records.length(); ++i) {
        const Value record = records[i];
        if (record["pushNo"].toText() != pushNo.toText()) {
            continue;
        }
        const Value last = record["lastTime"].toNumber();
        // A record of another day does not end the search, because a later record with the same
        // pushNo may still be from today.
        if (last.isNil() || sameLocalDay(last.asNumber(), now)) {
            return true;
        }
    }
    return false;
}

// Decides by pushType: a single item is dropped once it has any record, a daily item only when
// shownToday finds one, and an unknown pushType at once. What is left must also have a numeric
// type up to kLastType.
bool keepItem(const Value& item, const Value& single, const Value& daily) {
    const Value pushType = item["pushType"].toNumber();
    if (pushType == Value(kPushSingle)) {
        if (holdsPushNo(single, item["pushNo"])) {
            return false;
        }
    } else if (pushType == Value(kPushDaily)) {
        if (shownToday(daily, item["pushNo"])) {
            return false;
        }
    } else {
        return false;
    }
    const Value type = item["type"].toNumber();
    // The nil test comes first, so an item without a usable type is dropped rather than read as a
    // number.
    return !type.isNil() && type.asInteger() <= kLastType;
}

// Returns an empty table when there is no list or no base logic, so onPushList can test the length
// alone. The order of the reply is kept, and it matters there: the first kept item decides when
// the dialog is announced.
Value keptItems(const Value& pushInfo) {
    Value kept = Value::table();
    if (!pushInfo.isTable() || !gBaseLogic) {
        return kept;
    }
    const Value single = gBaseLogic->getSingleTuiSongInfo();
    const Value daily = gBaseLogic->getCycleTuiSongInfo();
    for (std::int64_t i = 1; i <= pushInfo.length(); ++i) {
        if (keepItem(pushInfo[i], single, daily)) {
            kept.push(pushInfo[i]);
        }
    }
    return kept;
}

// True for a picture that has to be downloaded: non-empty text that isLocalReplyPicture does not
// claim.
bool remotePicture(const Value& name) {
    return name.isText() && !name.asText().empty() && !qorFW::isLocalReplyPicture(name.asText());
}

// Without callbacks this merely warms the cache. Without a resource manager nothing is started and
// neither callback runs.
void fetchPicture(const std::string& address, qorFW::ResourceManager::ImageDone done = {},
                  qorFW::ResourceManager::ImageFail fail = {}) {
    if (qor::resourceManager) {
        qor::resourceManager->imgFileDown(address, true, std::move(done), std::move(fail));
    }
}

}  // namespace

void LobbyLogic::gettuiSongData() {
    // Cleared before the request, so the list of an earlier login is not left in place while the
    // new one is on its way or if it fails.
    tuiSongData = Value();
    if (!gBaseLogic) {
        return;
    }
    const Value form = Value::record({{"pid", accountId()},
                                      {"ticket", userData["ply_ticket_"]},
                                      {"pn", gBaseLogic->packageName},
                                      {"version", app::VERSION}});
    // The reply can arrive after this object is gone; the weak pointer lets the callback do
    // nothing then instead of keeping the logic alive.
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    qorFW::HTTPPostRequest(Value(app::URL)["PUSH_LIST"].toText(), form, [weak](const Value& reply) {
        if (const auto self = weak.lock()) {
            self->onPushList(reply);
        }
    });
}

// Filters the reply, starts the picture downloads, stores the list and then announces it. A
// missing reply, a failure code or a list with no item left ends here, and tuiSongData stays nil
// as gettuiSongData set it.
void LobbyLogic::onPushList(const Value& reply) {
    if (reply.isNil()) {
        platform::Log::info("push list: no reply");
        return;
    }
    if (reply["ret"].toNumber() != Value(0)) {
        platform::Log::info("push list: " + pushFailure(reply["ret"]));
        return;
    }
    Value items = keptItems(reply["pushInfo"]);
    if (items.length() == 0) {
        return;
    }
    bool waiting = false;
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    for (std::int64_t i = 1; i <= items.length(); ++i) {
        const Value item = items[i];
        if (item["type"].toNumber() != Value(kTypeImage) || !remotePicture(item["content"])) {
            continue;
        }
        // The announcement waits for the first item's picture only. With images at places 1 and 3,
        // the dialog event follows the download of picture 1, while picture 3 loads on its own.
        if (i == 1) {
            waiting = true;
            fetchPicture(item["content"].asText(), [weak](const std::string&) {
                if (const auto self = weak.lock()) {
                    self->announcePushList();
                }
            });
        } else {
            fetchPicture(item["content"].asText());
        }
    }
    items["globalParms"] = reply["globalParms"];
    // Stored with globalParms attached. Even if the picture callback runs at once inside the loop,
    // the delay in announcePushList puts the event after this line.
    tuiSongData = items;
    if (remotePicture(reply["globalParms"]["backgroundPic"])) {
        fetchPicture(reply["globalParms"]["backgroundPic"].asText());
    }
    // Nothing to wait for, as the first item is no remote image, so the list is announced
    // directly.
    if (!waiting) {
        announcePushList();
    }
}

// The event carries an empty message, so a listener has to take the items from tuiSongData.
void LobbyLogic::announcePushList() {
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    platform::Scheduler::shared().scheduleOnce(
        [weak](double) {
            if (const auto self = weak.lock()) {
                self->dispatchEvent(Value::record(
                    {{"name", "MSG_TUISONG_SHOWDIALOG"}, {"message", Value::table()}}));
            }
        },
        kAnnounceDelay);
}

}  // namespace moduleMarvessaLobby
