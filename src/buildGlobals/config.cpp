#include "buildGlobals/config.h"

#include <initializer_list>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace app {

int DEBUG = 0;
int PLUGIN_ENV = 0;
std::string superLogFile;
bool CONFIG_USE_SOUND = true;

namespace {

constexpr std::string_view kServicePublicAccountDefault = "marvessakefu";

std::string keySetting(std::string_view name, std::string_view fallback) {
    const qor::Value setting = platform::Settings::shared().get(name);
    if (setting.isText() && !setting.asText().empty()) {
        return setting.asText();
    }
    return std::string(fallback);
}

}  // namespace

std::string PUBLIC_KEY() {
    return keySetting("PUBLIC_KEY", kPublicKeyDefault);
}

std::string OFFER_KEY() {
    return keySetting("OFFER_KEY", kOfferKeyDefault);
}

std::string ACHIEVE_KEY() {
    return keySetting("ACHIEVE_KEY", kAchieveKeyDefault);
}

std::string BIND_CODE_KEY() {
    return keySetting("BIND_CODE_KEY", kBindCodeKeyDefault);
}

std::string LOTTERY_KEY() {
    return keySetting("LOTTERY_KEY", kLotteryKeyDefault);
}

std::string SAFE_PWD_KEY() {
    return keySetting("SAFE_PWD_KEY", kSafePwdKeyDefault);
}

std::string BIND_PHONE_KEY() {
    return keySetting("BIND_PHONE_KEY", kBindPhoneKeyDefault);
}

std::string OFFICIAL_SITE() {
    return keySetting("OFFICIAL_SITE", kOfficialSiteDefault);
}

std::string VOUCHER_KEY() {
    return keySetting("VOUCHER_KEY", kVoucherKeyDefault);
}

std::string SHARE_URL() {
    return keySetting("SHARE_URL", kShareUrlDefault);
}

std::string MONKEY_EXCHANGE_KEY() {
    return keySetting("MONKEY_EXCHANGE_KEY", kMonkeyExchangeKeyDefault);
}

std::string SERVICE_PUBLIC_ACCOUNT() {
    return keySetting("SERVICE_PUBLIC_ACCOUNT", kServicePublicAccountDefault);
}

std::string promotionKey() {
    return keySetting("promotionKey", kPromotionKeyDefault);
}

std::string ACTIVATION_KEY() {
    return keySetting("ACTIVATION_KEY", kActivationKeyDefault);
}

std::string MAKER_WECHAT_ID() {
    return keySetting("MAKER_WECHAT_ID", kMakerWeChatIdDefault);
}

std::string DEFAULT_QQ_GROUP() {
    return keySetting("DEFAULT_QQ_GROUP", kDefaultQqGroupDefault);
}

std::string LOTTERY_URL() {
    return keySetting("LOTTERY_URL", {});
}

std::string DESKTOP_PAID_ORDER_URL() {
    return keySetting("DESKTOP_PAID_ORDER_URL", {});
}

std::string CONTACT_URL() {
    return keySetting("CONTACT_URL", {});
}

std::string ACTIVITY_KEY() {
    return keySetting("ACTIVITY_KEY", kActivityKeyDefault);
}

std::vector<std::string> ACTIVITY_PAGE_HOSTS() {
    const qor::Value setting = platform::Settings::shared().get("activityPageHosts");
    std::vector<std::string> hosts;
    for (std::int64_t i = 1; i <= setting.length(); ++i) {
        if (setting[i].isText() && !setting[i].asText().empty()) {
            hosts.push_back(setting[i].asText());
        }
    }
    return hosts;
}

std::string DEFAULT_DESK;
std::string DEFAULT_SERVICEPHONE;
std::string HTTP_CLIENT_URL;
bool SKIP_UPGRADE = false;
std::string MAIN_INSTALLED_VERSION = "{}";
qor::Value DEFAULT;
qor::Value URL;
qor::Value SOCKET_CONFIGS;
qor::Value LOADING_TIPS;
qor::Value SHARE_TIPS;
qor::Value LOGIN_TYPE;

namespace {

// Where an endpoint's address starts: one of the six bases of the environment, or one of the
// hosts that do not depend on it.
enum class Host { login2, pay, web, activity, imageCache, loopback };

struct Endpoint {
    std::string_view key;
    Host host;
    std::string_view path;
};

// Every endpoint but DEFAULT_FACE (set when the configuration loads), GETFRIENDINFO (its path
// and key are settings) and APP_UPDATE_INIT_ALL_REVIEW (always the review servers).
constexpr Endpoint kEndpoints[] = {
    {"Feedback", Host::login2, "new/gateway/feedback"},
    {"FeedbackList", Host::login2, "new/gateway/feedback/list"},
    {"GONGGAO", Host::login2,
     "new/gateway/game/"
     "tips?gameid={gameid}&pn={packageName}&count=5&pid={pid}&pagenow=4&pagesize=1&gametype=0"},
    {"CHECK_PACAKGE_VERSION", Host::loopback, "QELT/{moduleName}Version"},
    {"SHOPITEMS", Host::pay,
     "shop/box/"
     "list?pn={packageName}&boxtype={boxType}&version={version}&imsi=&imei=&flag=20141212"},
    {"SHOP_HISTORY", Host::pay, "vou/order/list?pid={pid}&ticket={ticket}&pn={packageName}"},
    {"CDKAWARD", Host::web,
     "gift/key/activation?uid={pid}&ticket={ticket}&giftkey={cdk}&gameid={gameid}&sign={sign}"},
    {"USERBATCH", Host::login2, "new/gateway/user/batch?uids={uids}"},
    {"NAMECHANGE", Host::web, "get/modify/count.do?uid={pid}"},
    {"NAMECOMMIT", Host::login2, "user/detail/upt?pid={pid}&ticket={ticket}&nickname={nickname}"},
    {"SEXCOMMIT", Host::login2, "new/gateway/user/uptinfo?pid={pid}&ticket={ticket}&sex={sex}"},
    {"NEWTASK", Host::login2, "task/novice/list?pid={pid}&ticket={ticket}"},
    {"NEWTASKAWARD", Host::login2, "task/draw/award?pid={pid}&ticket={ticket}&taskid={taskid}"},
    {"GOLDEXC_RECHCARD_TYPE", Host::login2, "new/gateway/vou/goods/types?pn={packageName}"},
    {"GOLDEXC_RECHCARD_LIST", Host::login2, "new/gateway/vou/goods/list?type={type}"},
    {"GOLDEXC_EXCGIFT", Host::login2,
     "new/gateway/vou/goods/"
     "newcharge?gid={gid}&pid={pid}&ticket={ticket}&pn={packageName}&gameid={gameid}&name=123&"
     "address=123&phone=123&code=123"},
    {"GOLDEXC_EXCRECORD", Host::login2,
     "query/pay/order/list?pid={pid}&ticket={ticket}&pn={packageName}&type={type}"},
    {"DAYTASK", Host::web, "load/panel/image.do"},
    {"MINIGAME_CONFIG", Host::web, "get/smallgame/showlist"},
    {"MAINGAME_VERSION_CTL", Host::web, "get/game/config"},
    {"CHONGZHIJIANGLI_INIT", Host::web, "load/pay/award.do?pn={packageName}&uid={pid}&rm=0"},
    {"CHONGZHIJIANGLI_AWARD", Host::web,
     "get/pay/award.do?pn={packageName}&uid={pid}&awardid={awardid}&money={money}&gameid={gameid}"},
    {"HUODONG", Host::activity, "load/activity/list?uid={uid}&gameid={gameid}&sign={sign}&pn={pn}"},
    {"GETPROMOTE", Host::web, "get/promotion/code?uid={pid}&sign={sign}"},
    {"PROMOTEBINDING", Host::web, "bind/promotion/code.do?uid={pid}&sign={sign}&code={code}"},
    {"GETPROMOTEPARTNER", Host::web, "get/bound/friend/info.do?uid={pid}"},
    {"GETPROMOTERECORD", Host::web, "get/promotion/record?uid={pid}"},
    {"GETPROMOTEAWARD", Host::web, "get/promotion/award?uid={pid}&gameid=13"},
    {"IFBINDING", Host::web, "is/promotion/bind?uid={pid}"},
    {"GETALLHEADIMAGE", Host::web, "get/face/all"},
    {"SETALLHEADIMAGE", Host::web, "get/face/url"},
    {"GETACHIEVE", Host::web, "get/achieve/info?sign={sign}&rm=0&pid={pid}&gameid={gameid}"},
    {"FEEDBACKLIST", Host::login2,
     "new/gateway/feedback/list?pid={pid}&pagenow=1&pagesize=20&pn={packageName}"},
    {"ACHIEVE", Host::imageCache, "achieveIcon/qelt/"},
    {"GETUSERDETAIL", Host::login2, "new/gateway/user/detail?pid={pid}"},
    {"XIAOFEIXIANE", Host::web, "get/consumelimit/tips"},
    {"GETFUNCTIONSTATUS", Host::web, "get/online/param?paramname={pName}&appcode={appcode}"},
    {"GETEVALUATE", Host::login2,
     "new/gateway/evaluate?pid={pid}&ticket={ticket}&mac={mac}&pn={packageName}"},
    {"SAFTGETPWD", Host::web,
     "get/casino/safepassword?pid={pid}&phoneno={phoneno}&ticket={ticket}&signMsg={signMsg}"},
    {"TOTALUPDATE", Host::web, "version/update"},
    {"DoubleChest", Host::web, "get/first/pay/box"},
    {"GET_ITEM_LIST", Host::web, "get/goods/list?pn={pn}&gameid={gameid}&index={index}"},
    {"EXCHANGE_ITEM", Host::web,
     "vou/goods/charge?pn={pn}&gameid={gameid}&gid={gid}&uid={uid}&ticket={ticket}"},
    {"GET_ITEM_EXCHANGE_RECORD_LIST", Host::web,
     "get/charge/list?pn={pn}&uid={uid}&ticket={ticket}"},
    {"APP_UPDATE_INIT_ALL", Host::web, "get/loading/params"},
    {"SALED_ONCE", Host::web, "get/sale/pay/box?uid={uid}&gameid={gameid}&pn={pn}&token={token}"},
    {"CHECK_ORDER", Host::pay, "vou/pay/result?pid={pid}&ticket={ticket}&order={order}&pn={pn}"},
    {"ActivityImg", Host::web, "get/activity/image"},
    {"NoticeList", Host::web, "get/activity/notice"},
    {"CHECKBINDINGPHINE", Host::web,
     "get/user/info?pid={pid}&ticket={ticket}&pn={pn}&version={version}"},
    {"GET_VERIFICATION_CODE", Host::web,
     "get/phone/"
     "code?sign={sign}&phone={phone}&flag={flag}&ticket={ticket}&pn={pn}&pid={pid}&version={"
     "version}"},
    {"UIDBINDINGPHINE", Host::login2,
     "new/gateway/phone/"
     "login?sign={sign}&time={time}&phone={phone}&flag={flag}&ticket={ticket}&name={name}&imei={"
     "imei}&pn={pn}&pid={pid}&code={code}&password={password}&version={version}"},
    {"PUSH_LIST", Host::web, "get/activity/push"},
    {"NEWHUODONG", Host::activity,
     "load/newActivity/data?uid={uid}&gameid={gameid}&sign={sign}&pn={pn}"},
    {"MONKEYEXCHANGE", Host::web,
     "monkey/to/"
     "prop?uid={uid}&accountName={accountName}&ticket={ticket}&productID={productID}&monkeyType={"
     "monkeyType}&sign={sign}&gameId={gameId}"},
    {"MONKEYEXCHANGERECORD", Host::web, "hmonkey/order?uid={uid}&ticket={ticket}"},
    {"MONKEYMAXEXCHANGERNUM", Host::web, "remain/count"},
    {"PHONEVERIFY", Host::login2, "new/gateway/validate/code"},
    {"GETSHAREDATA", Host::web, "load/shared/data?gameid={gameid}&pn={pn}"},
    {"PRIVATE_ROOM_CONFIG", Host::web, "get/game/config"},
};

constexpr std::string_view kEnvironmentNames[] = {"official", "test", "mirror", "review"};
constexpr std::string_view kBaseNames[] = {"login2", "pay", "web", "activity", "login1", "share"};
constexpr std::string_view kWebServices = "http://127.0.0.1:9090/";
constexpr std::string_view kLobbyPort = "7200";

qor::Value serverBases(std::string_view environment) {
    qor::Value bases = qor::Value::table();
    for (const auto base : kBaseNames) {
        // The official payment gateway is the login gateway.
        const std::string_view server =
            environment == "official" && base == "login1" ? std::string_view("login2") : base;
        bases[base] =
            std::string(kWebServices) + std::string(environment) + "/" + std::string(server) + "/";
    }
    return bases;
}

qor::Value lobbyServer() {
    return qor::Value::record({{"socketIp", "127.0.0.1"}, {"socketPort", kLobbyPort}});
}

// The setting at `path`, or its default when the installed settings lack it.
qor::Value setting(std::initializer_list<std::string_view> path) {
    const auto find = [&path](qor::Value node) {
        for (const auto name : path) {
            node = node[name];
        }
        return node;
    };
    const qor::Value installed = find(platform::Settings::shared().values());
    return installed.isNil() ? find(configSettingDefaults()) : installed;
}

std::string settingText(std::initializer_list<std::string_view> path) {
    return setting(path).asText();
}

std::string_view environmentName(int environment) {
    switch (environment) {
        case ENV_TEST:
            return "test";
        case ENV_MIRROR:
            return "mirror";
        case ENV_OFFICIAL:
            return "official";
        default:
            return "review";
    }
}

std::string hostBase(Host host, std::string_view environment) {
    switch (host) {
        case Host::login2:
            return settingText({"servers", environment, "login2"});
        case Host::pay:
            return settingText({"servers", environment, "pay"});
        case Host::web:
            return settingText({"servers", environment, "web"});
        case Host::activity:
            return settingText({"servers", environment, "activity"});
        case Host::imageCache:
            return settingText({"imageCacheBase"});
        case Host::loopback:
            return settingText({"loopbackBase"});
    }
    return {};
}

qor::Value textList(std::initializer_list<std::string_view> texts) {
    qor::Value list = qor::Value::table();
    for (const auto text : texts) {
        list.push(text);
    }
    return list;
}

qor::Value socketConfigs() {
    qor::Value configs = qor::Value::table();
    for (const int environment : {ENV_OFFICIAL, ENV_TEST, ENV_MIRROR}) {
        const qor::Value server = setting({"lobbyServers", environmentName(environment)});
        configs[environment] = qor::Value::record(
            {{"socketType", "TcpSockets"},
             {"lobbySocketConfig", qor::Value::record({{"socketIp", server["socketIp"]},
                                                       {"socketPort", server["socketPort"]}})}});
    }
    return configs;
}

qor::Value loadingTips() {
    qor::Value tips = qor::Value::table();
    tips["DEFAULT"] = textList({
        "绑定手机号可以获得海量游戏币的奖励~",
        "历史是最好的老师,百人牛牛/森林舞会/摇摇乐都有历史哦~",
        "百人牛牛玩法多多,通比场还能获得惊喜大奖哦~",
        "追踪可以和高手一起玩游戏哦~",
        "输光了~怎么办,不用担心,去免费金币看看~",
    });
    tips["MAIN_GAME_MODULE"] = textList({
        "每天登录都可以领取奖励哦~",
        "连续登录的天数越多,每日奖励越丰厚~",
        "每玩满十局就可以参加一次抽奖哦~",
        "抽奖机会每天都会刷新,别忘了用完哦~",
        "娱乐厅里有更多好玩的游戏等你来挑战~",
        "麻将胡牌的番数越多,得分越高哦~",
        "自摸胡牌可以获得额外的加分哦~",
    });
    tips["SUB_GAME_MODULE"] = textList({
        "每日登录奖励别忘了领取哦~",
        "玩满十局即可获得一次抽奖机会~",
        "娱乐厅的游戏可以随时进入哦~",
        "麻将杠牌也能获得额外分数哦~",
        "胡牌的番数决定您的得分~",
    });
    return tips;
}

qor::Value shareTips() {
    qor::Value tips = qor::Value::table();
    tips["DEFAULT"] = textList({
        "还记得年轻时打街机的感觉吗？Tovenar城，原汁原味的街机游戏体验。",
        "这游戏逆天了，朋友都说这游戏玩了能发家致富，还在游戏里碰到了明星！",
        "人生如戏，全靠演技，全靠游戏！赶紧的，我在Tovenar城等你来战！",
        "您好，您的好心情已欠费，请下载Tovenar补充好心情余额，谢谢~。",
        "来吧！一起耍大牌，Tovenar城，国民娱乐新天地，海量玩法爽不停！",
    });
    return tips;
}

qor::Value loginTypes() {
    qor::Value types = qor::Value::table();
    types[11] = "游客用户";
    types[13] = "新浪用户";
    types[15] = "腾讯用户";
    types[20] = "手机用户";
    return types;
}

// DEFAULT with its endpoint table holding DEFAULT_FACE alone.
qor::Value freshDefault() {
    qor::Value url = qor::Value::table();
    url["DEFAULT_FACE"] = settingText({"imageCacheBase"}) + "faces/default.png";
    return qor::Value::record({{"URL", url}});
}

qor::Value developerCodeDefaults() {
    return qor::Value::record({{"envOfficial", "~#^~#qaf"},
                               {"envTest", "~#^~#qab"},
                               {"envMirror", "~#^~#qak"},
                               {"version", "~#^~#zyx"},
                               {"upgradeOfficial", "~#^~#hwf"},
                               {"upgradeTest", "~#^~#hwb"},
                               {"upgradeMirror", "~#^~#hwk"},
                               {"superLogOn", "~#^~#jdn"},
                               {"superLogOff", "~#^~#jdc"}});
}

}  // namespace

std::string developerCode(std::string_view command) {
    const qor::Value code = setting({"DEVELOPER_CODES", command});
    return code.isText() ? code.asText() : std::string();
}

qor::Value configSettingDefaults() {
    qor::Value servers = qor::Value::table();
    for (const auto environment : kEnvironmentNames) {
        servers[environment] = serverBases(environment);
    }
    qor::Value lobbyServers = qor::Value::table();
    for (const auto environment : {"official", "test", "mirror"}) {
        lobbyServers[environment] = lobbyServer();
    }
    qor::Value defaults = qor::Value::table();
    defaults["servers"] = servers;
    defaults["imageCacheBase"] = std::string(kWebServices) + "imagecache/";
    defaults["loopbackBase"] = kWebServices;
    defaults["lobbyServers"] = lobbyServers;
    defaults["friendInfoPath"] = "partner/friend/info";
    defaults["friendInfoAPIKey"] = "";
    defaults["DEFAULT_DESK"] = "800012345";
    defaults["DEFAULT_SERVICEPHONE"] = "4000123456";
    defaults["httpClientUrl"] = kWebServices;
    defaults["PUBLIC_KEY"] = kPublicKeyDefault;
    defaults["OFFER_KEY"] = kOfferKeyDefault;
    defaults["ACHIEVE_KEY"] = kAchieveKeyDefault;
    defaults["BIND_CODE_KEY"] = kBindCodeKeyDefault;
    defaults["LOTTERY_KEY"] = kLotteryKeyDefault;
    defaults["SAFE_PWD_KEY"] = kSafePwdKeyDefault;
    defaults["VOUCHER_KEY"] = kVoucherKeyDefault;
    defaults["SHARE_URL"] = kShareUrlDefault;
    defaults["MONKEY_EXCHANGE_KEY"] = kMonkeyExchangeKeyDefault;
    defaults["SERVICE_PUBLIC_ACCOUNT"] = kServicePublicAccountDefault;
    defaults["LOTTERY_URL"] = "";
    defaults["BIND_PHONE_KEY"] = kBindPhoneKeyDefault;
    defaults["OFFICIAL_SITE"] = kOfficialSiteDefault;
    defaults["promotionKey"] = kPromotionKeyDefault;
    defaults["ACTIVITY_KEY"] = kActivityKeyDefault;
    defaults["ACTIVATION_KEY"] = kActivationKeyDefault;
    defaults["MAKER_WECHAT_ID"] = kMakerWeChatIdDefault;
    defaults["DEFAULT_QQ_GROUP"] = kDefaultQqGroupDefault;
    defaults["CONTACT_URL"] = serverBases("official")["login2"].asText() + "contact/service";
    defaults["DEVELOPER_CODES"] = developerCodeDefaults();
    return defaults;
}

void installSettings(const std::vector<std::string>& arguments) {
    const std::string builtIn =
        std::string(QOR_RESOURCE_ROOT) + "/" + std::string(platform::Settings::kDefaultFile);
    platform::Settings::install(platform::Settings::load(
        configSettingDefaults(), platform::Settings::chooseFile(arguments, builtIn)));
}

void loadConfig() {
    DEBUG = 0;
    PLUGIN_ENV = ENV_OFFICIAL;
    CONFIG_USE_SOUND = true;
    SKIP_UPGRADE = false;
    MAIN_INSTALLED_VERSION = "{}";
    DEFAULT_DESK = settingText({"DEFAULT_DESK"});
    DEFAULT_SERVICEPHONE = settingText({"DEFAULT_SERVICEPHONE"});
    HTTP_CLIENT_URL = settingText({"httpClientUrl"});
    DEFAULT = freshDefault();
    SOCKET_CONFIGS = socketConfigs();
    LOADING_TIPS = loadingTips();
    SHARE_TIPS = shareTips();
    LOGIN_TYPE = loginTypes();
}

qor::Value getURL() {
    platform::Log::info("=getURL ==== " + std::to_string(PLUGIN_ENV));
    if (!DEFAULT["URL"].isTable()) {
        DEFAULT = freshDefault();
    }
    qor::Value url = DEFAULT["URL"];
    const std::string_view environment = environmentName(PLUGIN_ENV);
    for (const auto& endpoint : kEndpoints) {
        url[endpoint.key] = hostBase(endpoint.host, environment) + std::string(endpoint.path);
    }
    url["GETFRIENDINFO"] = hostBase(Host::web, environment) + settingText({"friendInfoPath"}) +
                           "?pid={pid}&APIKey=" + settingText({"friendInfoAPIKey"});
    url["APP_UPDATE_INIT_ALL_REVIEW"] = hostBase(Host::web, "review") + "get/loading/params";
    return url;
}

}  // namespace app
