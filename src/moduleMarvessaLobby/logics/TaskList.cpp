#include "moduleMarvessaLobby/logics/TaskList.h"

#include <algorithm>
#include <array>
#include <bit>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::string_view kApprentice = "学徒";
constexpr std::string_view kWeChat = "微信";
constexpr std::string_view kAward = "奖励";
constexpr std::string_view kWideComma = "，";
constexpr const char* kButtons = "images/TongYong/tongyong_btn_sq_";

std::int64_t number(const Value& task, const char* key) {
    return task[key].toNumber().asInteger();
}

bool isApprentice(const Value& task) {
    return task["name_"].toText().find(kApprentice) != std::string::npos;
}

std::int64_t bitCount(std::int64_t bits) {
    return std::popcount(static_cast<std::uint64_t>(bits));
}

std::int64_t rawProgress(const Value& task) {
    const std::int64_t value = number(task, "value_");
    return isApprentice(task) ? bitCount(value) : value;
}

std::int64_t rawTarget(const Value& task) {
    const std::int64_t max = number(task, "max_");
    return isApprentice(task) ? bitCount(max) : max;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TaskList::ButtonLook look(const char* colour, const char* title) {
    TaskList::ButtonLook result;
    result.normal = std::string(kButtons) + colour + ".png";
    result.pressed = std::string(kButtons) + colour + "_s.png";
    result.title = title;
    return result;
}

}  // namespace

bool TaskList::isDone(const Value& task) {
    return number(task, "value_") >= number(task, "max_");
}

bool TaskList::isShare(const Value& task) {
    return number(task, "game_id_") == 0;
}

TaskList::State TaskList::state(const Value& task) {
    if (isDone(task)) {
        return number(task, "status_") == 1 ? State::Claimed : State::Claimable;
    }
    const std::int64_t max = number(task, "max_");
    if (max > 1 && max - number(task, "value_") == 1) {
        return State::OneStepLeft;
    }
    return State::Other;
}

std::vector<TaskList::Group> TaskList::build(const Value& vecItems, bool closeShareTask) {
    std::vector<Group> groups;
    for (std::int64_t i = 1; i <= vecItems.length(); ++i) {
        const Value task = vecItems[i];
        const std::int64_t gameId = number(task, "game_id_");
        if (groups.empty() || groups.back().gameId != gameId) {
            groups.push_back(Group{{}, 0, gameId});
        }
        groups.back().tasks.push_back(task);
    }
    for (auto& group : groups) {
        std::stable_sort(group.tasks.begin(), group.tasks.end(),
                         [](const Value& a, const Value& b) { return state(a) < state(b); });
        group.completedNum =
            std::count_if(group.tasks.begin(), group.tasks.end(),
                          [](const Value& t) { return state(t) == State::Claimed; });
    }
    if (closeShareTask) {
        const auto share = std::find_if(groups.begin(), groups.end(),
                                        [](const Group& g) { return g.gameId == 0; });
        if (share != groups.end()) {
            groups.erase(share);
        }
    }
    return groups;
}

std::int64_t TaskList::shownTarget(const Value& task) {
    return rawTarget(task);
}

std::int64_t TaskList::shownProgress(const Value& task) {
    return isDone(task) ? rawTarget(task) : rawProgress(task);
}

std::string TaskList::title(const Value& task) {
    const std::string name = task["name_"].toText();
    if (!isShare(task)) {
        return name;
    }
    const std::size_t at = name.find(kWeChat);
    return at == std::string::npos ? name : name.substr(at + kWeChat.size());
}

std::string TaskList::descriptionHead(const Value& task) {
    const std::string text = replaceAll(task["desc_"].toText(), kWideComma, ",");
    const std::size_t at = text.find(kAward);
    return at == std::string::npos ? text : text.substr(0, at + kAward.size());
}

std::string TaskList::awardText(const Value& task) {
    const Value award = task["vecAwards_"][1];
    return award.isNil() ? std::string() : "X" + award["item_num_"].toText();
}

TaskList::ButtonLook TaskList::buttonLook(const Value& task) {
    const bool claimed = number(task, "status_") == 1;
    const std::int64_t progress = rawProgress(task);
    const std::int64_t target = rawTarget(task);
    if (claimed) {
        ButtonLook result = look("gray", "images/DailyTasks/daily_tasks_btn_com.png");
        result.enabled = false;
        return result;
    }
    if (progress >= target) {
        ButtonLook result = look("red", "");
        result.titleShown = false;
        result.giftShown = true;
        return result;
    }
    if (number(task, "max_") > 1 && progress == target - 1) {
        return look("purple", "images/DailyTasks/daily_tasks_btn_tocom.png");
    }
    return look("green", "");
}

}  // namespace moduleMarvessaLobby
