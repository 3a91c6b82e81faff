#include "qorFW/LogEventDefine.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace qorFW {

qor::Value UMengLogEventDefine;

namespace {

constexpr double kForestPartyGameId = 108;

using Labels = std::initializer_list<std::pair<std::string_view, qor::Value>>;

void group(qor::Value& catalogue, std::string_view name, Labels labels) {
    catalogue.set(qor::Value(name), qor::Value::record(labels));
}

void addEventIds(qor::Value& c) {
    group(c, "loginEventID", {{"loginSuccess", "loginSuccess"}, {"loginType", "loginType"}});
    group(c, "LogEventID",
          {{"LobbyScene", "LobbySceneAction"},
           {"NewAwardExchangeScene", "NewAwardExchangeScene"},
           {"PersonInfoScene", "PersonInfoSceneAction"},
           {"RankListScene", "RankListSceneAction"},
           {"SafeScene", "SafeSceneAction"},
           {"SetScene", "SetSceneAction"},
           {"SoundSetScene", "SoundSetSceneAction"},
           {"forestParty", "forestPartyMiniGame"},
           {"freeCoinScene", "freeCoinSceneAction"},
           {"gameHelpScene", "gameHelpSceneAction"},
           {"gamePlay", "gamePlay"},
           {"loginType", "loginType"},
           {"monkeyActiveScene", "monkeyActiveSceneAction"},
           {"monthCardScene", "monthCardSceneAction"},
           {"payType", "payType"},
           {"shopPay", "shopPay"},
           {"shopScene", "shopSceneAction"}});
    group(c, "CumulateLogEventID", {{"getOutMoney", "getOutMoney"}, {"setInMoney", "setInMoney"}});
    group(c, "monkeyActiveEventID",
          {{"monkeyResultType", "monkeyActive_monkeyResultType"},
           {"normalSynthesisResult", "monkeyActive_normalSynthesisResult"},
           {"synthesisType", "monkeyActive_synthesisType"}});
}

void addLobbyLabels(qor::Value& c) {
    group(c, "LobbyScene",
          {{"activityBtn", "活动按钮"},
           {"activityIcon", "活动Icon"},
           {"friends", "好友按钮"},
           {"loginAward", "七天登陆按钮"},
           {"loginSelect", "_Login_R"},
           {"marqueeAndNotice", "世界频道显示"},
           {"monkeyActive", "猴年活动"},
           {"personInfo", "个人信息"},
           {"rank", "排行榜按钮"},
           {"safeBox", "保险箱按钮"},
           {"setting", "设置按钮"},
           {"shop", "商店"},
           {"taskList", "任务列表"},
           {"worldChannelSend", "世界频道发送消息"}});
    group(c, "SetScene",
          {{"announcement", "大厅公告"},
           {"bind", "账号绑定"},
           {"customerService", "客服精灵"},
           {"gameHelp", "游戏帮助"},
           {"loginOut", "注销账号"},
           {"soundSetting", "声音设置"},
           {"spread", "推广激活"}});
    group(c, "SafeScene",
          {{"fixCodeLayer", "修改密码界面显示"},
           {"inLayer", "存入界面显示"},
           {"modifyAffirm", "修改密碼"},
           {"outLayer", "取款界面显示"},
           {"recordLayer", "历史记录界面显示"}});
    group(c, "RankListScene",
          {{"levelRank", "显示官阶榜"}, {"personInfo", "个人信息"}, {"richerRank", "显示富豪榜"}});
    group(c, "SoundSetScene", {{"muteOff", "静音关闭"}, {"muteOn", "静音开启"}});
    group(c, "PersonInfoScene",
          {{"backPackInfo", "背包信息显示"},
           {"baseInfo", "基本信息显示"},
           {"copyID", "复制ID"},
           {"femaleSet", "设置为女性"},
           {"follow", "追踪"},
           {"loginOut", "注销账号"},
           {"maleSet", "设置为男性"},
           {"modifyName", "修改昵称"},
           {"shop", "快速充值"}});
    group(c, "NewAwardExchangeScene",
          {{"codeExchangeLayer", "赠卡激活界面"},
           {"exchangeCode", "领取激活码"},
           {"promoterLayer", "推广员页面"},
           {"promotionLayer", "推广页面"},
           {"spread", "推广码提交"}});
}

void addFeatureLabels(qor::Value& c) {
    group(c, "freeCoinScene",
          {{"bind", "绑定手机"},
           {"loginAward", "登录奖励"},
           {"monthCard", "至尊月卡"},
           {"quickGame", "玩游戏"},
           {"relief", "救济金"},
           {"reliefRec", "救济金领取成功"},
           {"taskList", "做任务"}});
    group(c, "monthCardScene", {{"buy", "购买"}, {"overDue", "过期"}, {"received", "领取成功"}});
    group(c, "shopScene",
          {{"quick_MoneyHigh", "快捷支付>1000"},
           {"quick_MoneyLow", "快捷支付<1000"},
           {"shop_MoneyHigh", "商城购买>1000"},
           {"shop_MoneyLow", "商城购买<1000"}});
    group(c, "forestParty",
          {{"enterWithTaskAward", "任务奖励未领取"}, {"enterWithoutTaskAward", "任务奖励已领取"}});
    group(c, "monkeyActiveScene",
          {{"eggBtn", "点击领奖"},
           {"receiveAwardBtn", "点击进入领奖界面"},
           {"receiveAwardReq", "兑换奖励请求"},
           {"synthesisReq", "发送合成请求"},
           {"synthesisReqBtn", "点击合成"}});
    c.set("synthesisType",
          qor::Value::array({"普通合成", "积分合成", "100%成功", "积分 + 100%成功", "指定合成结果",
                             "积分 + 指定合成结果", "100%成功 + 指定合成结果",
                             "积分 + 100%成功 + 指定合成结果"}));
    group(c, "normalSynthesisResult", {{"failed", "合成失败"}, {"success", "合成成功"}});
    c.set("monkeyResultType", qor::Value::array({"火星异猴", "仙界圣猴", "异国巨猴"}));
}

}  // namespace

void loadLogEventDefine() {
    qor::Value catalogue = qor::Value::table();
    addEventIds(catalogue);
    addLobbyLabels(catalogue);
    addFeatureLabels(catalogue);
    group(catalogue, "logEventTemData", {{"haveTaskAward", 0}, {"ifPlayForestParty", 0}});
    UMengLogEventDefine = catalogue;
}

std::string logEventId(std::string_view key) {
    const qor::Value& catalogue = UMengLogEventDefine;
    return catalogue["LogEventID"][key].asText();
}

std::optional<std::string> forestPartyEntryLabel(double gameId) {
    qor::Value flags = UMengLogEventDefine["logEventTemData"];
    if (gameId != kForestPartyGameId || !flags.isTable() || flags["ifPlayForestParty"] != 0) {
        return std::nullopt;
    }
    flags["ifPlayForestParty"] = 1;
    const bool awardWaiting = flags["haveTaskAward"] != 0;
    return UMengLogEventDefine["forestParty"]
                              [awardWaiting ? "enterWithTaskAward" : "enterWithoutTaskAward"]
                                  .asText();
}

}  // namespace qorFW
