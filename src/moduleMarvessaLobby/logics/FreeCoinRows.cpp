/*
 * Builds the free-coin popup's list in steps: a full set of five rows in display order, then the
 * removal of rows the situation rules out, then changes to the rows that stay. Rows are found by
 * tag and not by index, since removals shift the positions, and an adjuster does nothing when its
 * row is gone. The month card and binding adjusters are public, so they can also be applied to a
 * list built earlier.
 */
#include "moduleMarvessaLobby/logics/FreeCoinRows.h"

#include <algorithm>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

const std::string kFolder = "images/LobbyFreeCoin/";
const std::string kButton = "images/TongYong/tongyong_btn_sq_";

std::string button(const char* name) {
    return kButton + name + ".png";
}

// Fills the look the rows share: green buttons for normal and pressed, gray for disabled, and one
// title picture for the first two states. The fields hot and enabled keep their defaults, false
// and true.
FreeCoinRow row(int tag, const char* background, const char* icon, const char* title,
                const char* text1, const char* text2, const char* titleOn, const char* titleOff) {
    FreeCoinRow result;
    result.tag = tag;
    result.backGround = kFolder + background;
    result.typePic = kFolder + icon;
    result.title = kFolder + title;
    result.content1 = text1;
    result.content2 = text2;
    result.buttons = {button("green"), button("green_s"), button("gray")};
    result.titles = {kFolder + titleOn, kFolder + titleOn, kFolder + titleOff};
    return result;
}

FreeCoinRow monthCardRow() {
    FreeCoinRow result =
        row(FreeCoinRows::monthCardTag, "mianfei_muban_1.png", "mianfei_tubiao_01.png",
            "mianfei_tzi_01.png", "3倍游戏币超值体验，", "连续30天每天可领取2W游戏币",
            "btn_title_buy.png", "btn_title_received_lan.png");
    result.hot = true;
    // The disabled state reuses the pressed purple picture instead of the gray that row() sets.
    result.buttons = {button("purple"), button("purple_s"), button("purple_s")};
    return result;
}

// Both variants carry the same tag and title picture, so a caller cannot tell them apart by tag;
// actionName() needs the same openTask value to name the right action.
FreeCoinRow taskRow(bool openTask) {
    if (openTask) {
        return row(FreeCoinRows::quickGameTag, "mianfei_muban_2.png", "mianfei_tubiao_05.png",
                   "mianfei_tzi_05.png", "完成每日任务，", "能拿到丰富的金币奖励哦！",
                   "btn_title_task.png", "btn_title_task.png");
    }
    return row(FreeCoinRows::quickGameTag, "mianfei_muban_2.png", "mianfei_tubiao_04.png",
               "mianfei_tzi_05.png", "和高帅富一起high起来，", "和白富美一起夺大奖！",
               "btn_title_play.png", "btn_title_play.png");
}

std::vector<FreeCoinRow> initialRows(bool openTask) {
    return {monthCardRow(),
            row(FreeCoinRows::reliefTag, "mianfei_muban_2.png", "mianfei_tubiao_02.png",
                "mianfei_tzi_02.png", "只有当你破产的时候，", "才能领取救助哦！",
                "btn_title_receive.png", "btn_title_receive_hui.png"),
            row(FreeCoinRows::phoneBindingTag, "mianfei_muban_2.png", "mianfei_tubiao_03.png",
                "mianfei_tzi_03.png", "账号不怕丢，", "更可获得额外游戏币哦~",
                "btn_title_binding.png", "btn_title_binding_hui.png"),
            taskRow(openTask),
            row(FreeCoinRows::LoginAwardTag, "mianfei_muban_2.png", "mianfei_tubiao_06.png",
                "mianfei_tzi_06.png", "连续登陆，奖励越拿越多", "VIP可获得更多金币",
                "btn_title_receive.png", "btn_title_receive_hui.png")};
}

void leaveOut(std::vector<FreeCoinRow>& rows, int tag) {
    // Keeps the order of the remaining rows and changes nothing when the tag is absent. It
    // invalidates pointers from byTag(), so removals belong before the adjusters.
    std::erase_if(rows, [tag](const FreeCoinRow& r) { return r.tag == tag; });
}

}  // namespace

std::vector<FreeCoinRow> FreeCoinRows::build(const Situation& situation) {
    std::vector<FreeCoinRow> rows = initialRows(situation.openTask);
    // closeBindingPhone counts only outside review: with review set, the month card and relief
    // rows go and the binding row stays, whatever that flag says.
    if (situation.review) {
        leaveOut(rows, monthCardTag);
        leaveOut(rows, reliefTag);
    } else if (situation.closeBindingPhone) {
        leaveOut(rows, phoneBindingTag);
    }
    // Applies with and without review; a card already taken out above is simply not found again.
    if (!situation.monthCardStatus["bVisible"].isTrue()) {
        leaveOut(rows, monthCardTag);
    }
    adjustMonthCard(rows, situation.monthCardStatus);
    adjustRelief(rows, situation);
    adjustLoginAward(rows, situation.loginToday);
    return rows;
}

void FreeCoinRows::adjustMonthCard(std::vector<FreeCoinRow>& rows, const Value& status) {
    FreeCoinRow* card = byTag(rows, monthCardTag);
    if (!card) {
        return;
    }
    // Status 0 turns the purple buy button into a green receive button, and -3 disables the row.
    // Other values leave the row as it is, which after build() is the buy look of monthCardRow().
    const Value current = status["currentStatus"].toNumber();
    if (current == Value(0)) {
        card->buttons[0] = button("green");
        card->buttons[1] = button("green_s");
        card->titles[0] = kFolder + "btn_title_receive.png";
        card->titles[1] = card->titles[0];
    } else if (current == Value(-3)) {
        card->enabled = false;
    }
}

void FreeCoinRows::adjustRelief(std::vector<FreeCoinRow>& rows, const Situation& situation) {
    FreeCoinRow* relief = byTag(rows, reliefTag);
    if (!relief) {
        return;
    }
    // Having no grants left is tested before the balance, so a player with 0 coins and reliefTimes
    // 0 sees the text about tomorrow. With grants left, 999 coins enable the button and 1000 do
    // not, since the bound itself is excluded.
    if (situation.reliefTimes <= 0) {
        relief->enabled = false;
        relief->buttons[2] = button("gray");
        relief->titles[2] = kFolder + "btn_title_received_hui.png";
        relief->content1 = "今日您的救济金已领完，";
        relief->content2 = "明日会重新恢复！";
    } else if (situation.money < kReliefBalance) {
        relief->enabled = true;
        relief->content1 = "游戏币输光了？";
        relief->content2 = "不怕，点击领取吧！";
    } else {
        relief->enabled = false;
    }
}

void FreeCoinRows::adjustLoginAward(std::vector<FreeCoinRow>& rows, const Value& today) {
    FreeCoinRow* award = byTag(rows, LoginAwardTag);
    // The row stays enabled, so shownTitle() still returns titles[0], the picture replaced here.
    if (award && today.toNumber() == Value(0)) {
        award->titles[0] = kFolder + "btn_received_lan_2.png";
    }
}

void FreeCoinRows::adjustBindReward(std::vector<FreeCoinRow>& rows, std::int64_t bindReward) {
    if (FreeCoinRow* binding = byTag(rows, phoneBindingTag)) {
        // Replaces the general text from initialRows(); a reward of 500 gives "更可获得额外500游戏币哦~".
        binding->content2 = "更可获得额外" + std::to_string(bindReward) + "游戏币哦~";
    }
}

FreeCoinRow* FreeCoinRows::byTag(std::vector<FreeCoinRow>& rows, int tag) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [tag](const FreeCoinRow& r) { return r.tag == tag; });
    // The pointer leads into the vector itself, so it holds until rows are added or removed.
    return found == rows.end() ? nullptr : &*found;
}

const FreeCoinRow* FreeCoinRows::byTag(const std::vector<FreeCoinRow>& rows, int tag) {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [tag](const FreeCoinRow& r) { return r.tag == tag; });
    return found == rows.end() ? nullptr : &*found;
}

std::string FreeCoinRows::actionName(int tag, bool openTask) {
    switch (tag) {
        case monthCardTag:
            return "至尊月卡";
        case reliefTag:
            return "救济金";
        case phoneBindingTag:
            return "绑定手机";
        case quickGameTag:
            return openTask ? "做任务" : "玩游戏";
        case LoginAwardTag:
            return "登录奖励";
        default:
            return {};
    }
}

}  // namespace moduleMarvessaLobby
