// The world chat's trumpets on the lobby side: the intake of each broadcast, the player's own
// send and the server's answer to it.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseFunctions/Tips.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/UTF8.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// The history keeps this many records; the oldest go first.
constexpr std::int64_t kTrumpetListSize = 20;
constexpr std::int64_t kTrumpetItem = 1;

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: 0xBD masks to 0x80 and
// matches, while the lead byte 0xE4 masks to 0xC0 and doesn't.
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Drops the lead tags "<A" to "<E" in turn: six bytes each, never past the end, and never leaving
// half a character behind.
std::string cutTags(std::string text) {
    // Each letter is tried once and in this order, so an A tag followed by a B tag loses both,
    // while a B tag followed by an A tag loses only the first.
    for (const char tag : {'A', 'B', 'C', 'D', 'E'}) {
        if (text.size() >= 2 && text[0] == '<' && text[1] == tag) {
            std::size_t cut = std::min<std::size_t>(6, text.size());
            // If a three-byte character starts at byte 4, a cut at 6 would split it; the loop
            // moves the cut on to 7.
            while (cut < text.size() && isContinuation(text[cut])) {
                ++cut;
            }
            text.erase(0, cut);
        }
    }
    return text;
}

// The host configuration gives the words as a list; a host that leaves them as one text
// separates them with "|".
bool holdsFilterWord(std::string_view text) {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    if (!manager) {
        return false;
    }
    const Value words = manager->distributions.table()["trumpetFilterWords"];
    const auto holds = [text](std::string_view word) {
        // An empty word is found in any text, so without this test a stray empty entry in the list
        // would block each message.
        return !word.empty() && text.find(word) != std::string_view::npos;
    };
    if (words.isText()) {
        const auto list = qorFW::split(words.asText(), "|");
        return std::any_of(list.begin(), list.end(), holds);
    }
    for (std::int64_t i = 1; i <= words.length(); ++i) {
        // Entries that are not text are passed over rather than converted.
        if (const Value word = words[i]; word.isText() && holds(word.asText())) {
            return true;
        }
    }
    return false;
}

bool chatMuted() {
    return platform::Preferences::shared().getBoolean("isMsgOff_" + accountId(), false);
}

// Length is counted in characters, not bytes. A name of eight stays whole; one of nine is cut to
// its first six and an ellipsis.
std::string playerPrefix(const std::string& nickname) {
    const std::int64_t length = qorFW::UTF8::length(nickname);
    if (length > 8) {
        return "【" + qorFW::UTF8::sub(nickname, 1, 6) + "...】：";
    }
    return "【" + nickname + "】：";
}

// The server's own text is used only for -4, and only when it isn't empty; the other codes have
// fixed wording.
std::string failureText(std::int64_t ret, const std::string& serverText) {
    switch (ret) {
        case -2:
            return "发送失败，喇叭用完了";
        case -3:
            return "发送失败，间隔时间太短";
        case -4:
            return serverText.empty() ? "发送失败，禁止聊天" : serverText;
        default:
            return "发送失败，未知错误";
    }
}

}  // namespace

// Turns a broadcast into the record that the bar and the listeners show: the type, colour and
// prefix are chosen here, then the text is rebuilt. Review mode, a filter word or muted chat ends
// the work before anything is stored or dispatched.
void LobbyLogic::pt_lc_trumpet_not_handler(const Value& m) {
    if (isReview()) {
        return;
    }
    Value record = m;
    std::string text = record["message_"].toText();
    // Whatever stands up to and including the first closing bracket is dropped, because a fresh
    // prefix is added below. Text without one is kept whole.
    if (const std::size_t mark = text.find("】"); mark != std::string::npos) {
        text.erase(0, mark + std::string_view("】").size());
    }
    if (holdsFilterWord(text)) {
        return;
    }
    std::string prefix;
    // A zero player id marks an official message and is tested first, so it wins even when the
    // game id is zero too.
    if (m["ply_guid_"].toNumber() == Value(0)) {
        record["type"] = 0;
        record["color"] = Value::array({255, 200, 20});
        prefix = "【官方】：";
    } else if (m["game_id_"].toNumber() == Value(0)) {
        record["type"] = 1;
        record["color"] = Value::array({90, 195, 255});
        prefix = "【系统】：";
    } else {
        // Muting drops only player messages; official and system ones have taken the branches
        // above.
        if (chatMuted()) {
            return;
        }
        record["type"] = 2;
        record["color"] = Value::array({255, 255, 255});
        prefix = playerPrefix(record["ply_nickname_"].toText());
    }
    // The id becomes text only after the zero test above has read it as a number. As text it can
    // be compared with accountId().
    const std::string sender = qorFW::tostring64(record["ply_guid_"]);
    record["ply_guid_"] = sender;
    record["bSelf"] = record["type"] != Value(1) && sender == accountId();
    text = cutTags(std::move(text));
    if (text.empty()) {
        text = "        ";
    }
    text = prefix + text;
    // Runs after the prefix is added, so the nickname goes through the same character filter as
    // the message.
    if (platform::Device::shared().isAndroid()) {
        text = qorFW::UTF8::removeOutofUTF8Chinese(text);
    }
    record["message_"] = text;
    // Only records with a user level enter the history and the bar's queue, but the event goes out
    // for the others too. Storing comes first, so listeners already find the record in both lists.
    if (!record["user_level_"].isNil()) {
        trumpetList.push(record);
        while (trumpetList.length() > kTrumpetListSize) {
            trumpetList.remove(1);
        }
        trumpetArray.push(record);
    }
    dispatchLogicEvent("MSG_SOCK_pt_lc_trumpet_not", record);
}

void LobbyLogic::SendTrumpetReq(const std::string& text) {
    if (text.empty()) {
        return;
    }
    Value request = message("pt_cl_trumpet_req");
    request["type_"] = 0;
    request["message_"] = text;
    request["game_id_"] = app::MAIN_GAME_ID;
    sendOnLobby(request);
}

// On success the trumpet item's count is taken from the answer as it is, not reduced by one
// locally. Without an item table the handler leaves before the event is sent.
void LobbyLogic::pt_lc_trumpet_ack_handler(const Value& m) {
    const std::int64_t ret = m["ret_"].toNumber().asInteger();
    if (ret == 0) {
        Value items = userData["ply_items_"];
        if (!items.isTable()) {
            return;
        }
        for (std::int64_t i = 1; i <= items.length(); ++i) {
            Value item = items[i];
            if (std::as_const(item)["index_"].toNumber() == Value(kTrumpetItem)) {
                item["num_"] = m["num_"];
                break;
            }
        }
        dispatchLogicEvent("MSG_SOCK_pt_lc_trumpet_ack", m);
        return;
    }
    const std::string text = failureText(ret, m["msg_"].toText());
    // A chat ban opens a popup with a confirm button; the other failures show as a tip.
    if (ret == -4) {
        showLobbyCommonPopup(Value::record({{"msg", text}, {"btnConfirmText", "确定"}}));
        return;
    }
    qorFW::qorShowTip(text, true);
}

void LobbyLogic::registerTrumpetHandlers() {
    setHandler("pt_lc_trumpet_not_handler", handlerFor(&LobbyLogic::pt_lc_trumpet_not_handler));
    setHandler("pt_lc_trumpet_ack_handler", handlerFor(&LobbyLogic::pt_lc_trumpet_ack_handler));
}

}  // namespace moduleMarvessaLobby
