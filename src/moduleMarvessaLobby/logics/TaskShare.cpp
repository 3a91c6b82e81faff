#include "moduleMarvessaLobby/logics/TaskShare.h"

#include "buildGlobals/config.h"
#include "platform/core/Json.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr int kMaxContents = 100;
constexpr std::int64_t kTimeline = 104;
constexpr std::int64_t kFriend = 105;

// The texts of "cotent1" ... in order, up to the first missing key; nil when not JSON.
Value contents(const Value& sdContent) {
    const qor::JsonRead read = qor::fromJson(sdContent.toText());
    if (!read.ok || !read.value.isTable()) {
        return {};
    }
    Value texts = Value::table();
    for (int i = 1; i <= kMaxContents; ++i) {
        const Value text = read.value["cotent" + std::to_string(i)];
        if (text.isNil()) {
            break;
        }
        texts.push(text.toText());
    }
    return texts;
}

std::string textOr(const Value& value, std::string_view fallback) {
    return value.isNil() ? std::string(fallback) : value.toText();
}

}  // namespace

std::mt19937& TaskShare::generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void TaskShare::seed(std::uint32_t value) {
    generator().seed(value);
}

std::int64_t TaskShare::draw(std::int64_t count) {
    if (count <= 1) {
        return 1;
    }
    std::uniform_int_distribution<std::int64_t> pick(1, count);
    return pick(generator());
}

Value TaskShare::pickSharedData(const Value& answer) {
    const Value list = answer["sharedData"];
    if (!list.isTable() || list.length() == 0) {
        return {};
    }
    const Value entry = list[draw(list.length())];
    return Value::record({{"sdContent", contents(entry["sdContent"])},
                          {"sdTitle", entry["sdTitle"]},
                          {"sdUrl", entry["sdUrl"]}});
}

Value TaskShare::shareItems(const Value& task, const Value& sharedData, const Value& defaultTexts,
                            const std::string& defaultUrl) {
    const Value held = sharedData["sdContent"];
    const Value texts = held.isTable() && held.length() > 0 ? held : defaultTexts;
    const std::string content = texts[draw(texts.length())].toText();
    const Value title = sharedData["sdTitle"];
    Value items = Value::record({{"ShareTaskType", task["type_"].toText()},
                                 {"SharedImg", "file://res/baseRes/thirdparty/icon.png"},
                                 {"ShareUrl", textOr(sharedData["sdUrl"], defaultUrl)},
                                 {"ShareType", "0"},
                                 {"gameid", std::to_string(app::MAIN_GAME_ID)}});
    const std::int64_t cond = task["cond_"].toNumber().asInteger();
    if (cond == kTimeline) {
        items["ShareWay"] = "1004";
        items["ShareTitle"] = content;
        items["ShareText"] = textOr(title, "分享微信朋友圈有礼");
    } else if (cond == kFriend) {
        items["ShareWay"] = "1005";
        items["ShareTitle"] = textOr(title, "分享微信好友有礼");
        items["ShareText"] = content;
    }
    return items;
}

}  // namespace moduleMarvessaLobby
