#include "qorFW/MiniGameManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "buildGlobals/Distributions.h"
#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "buildGlobals/version_control.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/ModuleInstaller.h"
#include "qorFW/RecordText.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr std::string_view kListFailedMsg = "真抱歉!游戏信息未获取成功,请您重试~";
constexpr std::string_view kLoadingLobbyMsg = "正在为您加载游戏大厅，请稍候";
constexpr std::string_view kChessPicture = "images/DaTing/FangJiang_Pic_JiaZaiZhong.png";
constexpr std::string_view kChessIcon = "images/DaTing/FangJiang_Icon_JiaZaiZhong.png";
constexpr std::string_view kChessTile = "XiaoYouXi_JiaZaiTongYong.png";
constexpr std::string_view kDefaultVersion = "1.0.0.0";
// Games that get a module record whatever their kind.
constexpr std::array<std::int64_t, 4> kAlwaysModules = {10, 11, 13, 16};
// The only games the chess lobby shows in review mode.
constexpr std::array<std::int64_t, 3> kReviewGames = {10, 13, 16};

// The distribution flags as the plugin manager holds them.
app::Distributions flags() {
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        return gBaseLogic->KDPluginManager->distributions;
    }
    return app::Distributions(app::distribution());
}

std::shared_ptr<LobbyLogicInterface> lobby() {
    return gBaseLogic ? gBaseLogic->lobbyLogic : nullptr;
}

bool contains(const auto& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The game id of a catalogue id (a number or a numeric text).
std::optional<std::int64_t> idOf(const qor::Value& field) {
    std::int64_t id = 0;
    if (!MiniGameRecords::gameIdOf(field, id)) {
        return std::nullopt;
    }
    return id;
}

qor::Value kindOf(const qor::Value& item) {
    return item["gameType"].toNumber();
}

// The reply's package map, with each package's v_214 taken as its token once, here, so that
// every later check and the downloader compare against the same value.
qor::Value versionFilesOf(const qor::Value& item) {
    qor::Value files = item["version_files"];
    if (!files.isTable()) {
        return qor::Value::table();
    }
    for (const auto& [name, package] : files.entries()) {
        if (package.isTable() && package.has("v_214")) {
            qor::Value record = package;
            record["v"] = package["v_214"];
        }
    }
    return files;
}

qor::Value roomEntry(std::int64_t id, const qor::Value& item, bool chessLobby) {
    const qor::Value kind = kindOf(item);
    qor::Value entry = qor::Value::record(
        {{"gameid", id}, {"gameKind", kind}, {"gameModule", item["game_module"]}});
    if (chessLobby) {
        entry["gameType"] = 0;
        entry["order"] = item["order"];
        entry["quickEnter"] = kind == qor::Value(0) ? 1 : 0;
        entry["roomPic"] = kChessPicture;
        entry["roomIcon"] = kChessIcon;
        entry["roomLabel"] = "";
        entry["roomPicCache"] = item["roomPic"];
        entry["roomIconCache"] = item["roomIcon"];
        entry["roomLabelCache"] = item["roomLabel"];
    }
    return entry;
}

bool orderedBefore(const qor::Value& a, const qor::Value& b) {
    const qor::Value left = a["order"];
    const qor::Value right = b["order"];
    if (!(left == right)) {
        if (left.isNumber() && right.isNumber()) {
            return left.asNumber() < right.asNumber();
        }
        return left.toText() < right.toText();
    }
    return a["gameid"].asInteger() < b["gameid"].asInteger();
}

}  // namespace

MiniGameManager::MiniGameManager() = default;

MiniGameManager::~MiniGameManager() = default;

void MiniGameManager::init() {
    initPreInstall();
    getMiniGameListHTTPConfig();
}

void MiniGameManager::initPreInstall() {
    app::preLoadMiniGame();
    if (app::PRE_INSTALLED_MINIGAME.isNil()) {
        return;
    }
    platform::Preferences& preferences = platform::Preferences::shared();
    if (!preferences.getText(kPreInstallKey).empty()) {
        return;
    }
    preferences.setText(kPreInstallKey, "installed");
    MiniGameRecords::recordPreInstalled(app::PRE_INSTALLED_MINIGAME);
}

void MiniGameManager::getMiniGameListHTTPConfig(ListCallback callback) {
    const app::Distributions distributions = flags();
    if (platform::Device::shared().isIos() && distributions.isTrue("nominigame")) {
        return;
    }
    const auto lobbyLogic = lobby();
    qor::Value form =
        qor::Value::record({{"flag", "lobby"},
                            {"pid", lobbyLogic ? lobbyLogic->userData["ply_guid_"] : qor::Value()},
                            {"pn", gBaseLogic ? qor::Value(gBaseLogic->packageName) : qor::Value()},
                            {"version", app::VERSION}});
    const std::string label = distributions.text("scriptlabel").value_or("");
    if (label == "p64q21") {
        form["sgtype"] = "arm64";
    } else if (label == "p64q33") {
        form["sgtype"] = "f33";
    }
    if (distributions.isSet("ChessLobby") && gBaseLogic) {
        BlockUIOptions options;
        options.msg = std::string(kLoadingLobbyMsg);
        options.autoUnblock = true;
        gBaseLogic->blockUI(options);
    }
    const std::weak_ptr<MiniGameManager> self = weak_from_this();
    HTTPPostRequest(app::URL["MINIGAME_CONFIG"].asText(), form,
                    [self, callback = std::move(callback)](const qor::Value& reply) {
                        if (const auto manager = self.lock()) {
                            manager->onListReply(reply, callback);
                        }
                    });
}

void MiniGameManager::onListReply(const qor::Value& reply, const ListCallback& callback) {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    const auto lobbyLogic = lobby();
    const bool answered = reply.isTable();
    if (!answered || reply.length() == 0) {
        if (callback) {
            callback();
            return;
        }
        if (lobbyLogic && lobbyLogic->isRetryGetMiniGameConfig) {
            lobbyLogic->showLobbyCommonPopup(qor::Value::record(
                {{"popupType", 3}, {"msg", kListFailedMsg}, {"btnConfirmText", "重试"}}));
            return;
        }
        if (!answered) {
            // Nothing can be analysed: the catalogue and the room list stay as they are.
            echoError("MiniGameManager: the mini-game list did not come");
            return;
        }
    }
    const qor::Value list = answered && reply.length() > 0 ? reply : qor::Value::table();
    if (flags().isSet("ChessLobby")) {
        analysisChessConfig(list);
    } else {
        analysisConfig(list);
        if (lobbyLogic && lobbyLogic->isRetryGetMiniGameConfig) {
            lobbyLogic->showLobbyScene(qor::Value::record({{"isFirstRun", true}}));
            lobbyLogic->isRetryGetMiniGameConfig = false;
        }
    }
    if (lobbyLogic) {
        lobbyLogic->reqMiniGameSend();
        lobbyLogic->isGetMiniGameConfig = true;
        lobbyLogic->showQuickMiniGameBtn();
    }
}

qor::Value MiniGameManager::makeInfo(std::int64_t gameId, const qor::Value& item,
                                     bool chessLobby) const {
    qor::Value info = qor::Value::record({{"game_id", gameId},
                                          {"versionReady", false},
                                          {"isDownloading", false},
                                          {"gameModule", item["game_module"]},
                                          {"gameName", item["game_name"]},
                                          {"displayName", item["displayName"]},
                                          {"gameDesc", item["gameDesc"]},
                                          {"version", item["version"]},
                                          {"icon", item["icon"]},
                                          {"icon2", item["icon2"]},
                                          {"icon3", item["icon3"]},
                                          {"order", item["order"].toNumber()},
                                          {"versionFiles", versionFilesOf(item)},
                                          {"code", MiniGameRecords::code(gameId)},
                                          {"resDir", MiniGameRecords::resDir(gameId)},
                                          {"SocketConfigList", qor::Value::table()},
                                          {"initparamList", qor::Value::table()},
                                          {"serverData", qor::Value::table()}});
    if (chessLobby) {
        info["iconFile1"] = kChessTile;
        info["iconFile2"] = kChessTile;
        info["iconFile3"] = kChessTile;
        return info;
    }
    for (const std::string_view field :
         {"isRecommend", "recommendPic", "adPic", "orientation", "miniIcon", "subIcon"}) {
        info[field] = item[field];
    }
    info["adPicFile"] = "";
    info["recommendPicFile"] = "";
    info["miniIconFile"] = "";
    return info;
}

void MiniGameManager::fetchPictures(const qor::Value& info) {
    if (!qor::resourceManager) {
        return;
    }
    const std::weak_ptr<MiniGameManager> self = weak_from_this();
    for (const auto& [picture, file] :
         {std::pair{"adPic", "adPicFile"}, std::pair{"recommendPic", "recommendPicFile"},
          std::pair{"miniIcon", "miniIconFile"}}) {
        qor::resourceManager->imgFileDown(fieldText(info[picture]), true,
                                          [self, info, file](const std::string& path) {
                                              if (!self.expired()) {
                                                  qor::Value record = info;
                                                  record[file] = path;
                                              }
                                          },
                                          {});
    }
}

void MiniGameManager::analysisConfig(const qor::Value& list) {
    const auto lobbyLogic = lobby();
    qor::Value rooms = qor::Value::table();
    if (lobbyLogic) {
        lobbyLogic->roomsData = rooms;
    }
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const qor::Value item = list[i];
        const auto id = idOf(item["game_id"]);
        if (!id) {
            echoError("MiniGameManager: an entry of the list has no game id");
            continue;
        }
        const qor::Value kind = kindOf(item);
        if (!(kind == qor::Value(1) && *id != 10 && *id != 11)) {
            rooms.push(roomEntry(*id, item, false));
        }
        if (!(kind == qor::Value(0)) && !contains(kAlwaysModules, *id)) {
            continue;
        }
        qor::Value info = makeInfo(*id, item, false);
        miniGameCfg[*id] = info;
        fetchPictures(info);
        if (app::MINIGAME_IN_DEVELOP) {
            info["versionReady"] = true;
        } else {
            checkMiniGameVersion(info, item["version"]);
        }
    }
}

void MiniGameManager::analysisChessConfig(const qor::Value& list) {
    const auto lobbyLogic = lobby();
    const bool review = flags().isSet("ios_review");
    std::vector<qor::Value> rooms;
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const qor::Value item = list[i];
        const auto id = idOf(item["game_id"]);
        if (!id) {
            echoError("MiniGameManager: an entry of the list has no game id");
            continue;
        }
        const bool module = kindOf(item) == qor::Value(0);
        const bool shown =
            review ? contains(kReviewGames, *id) : module || contains(kAlwaysModules, *id);
        if (shown) {
            rooms.push_back(roomEntry(*id, item, true));
        }
        if (review || !module) {
            continue;
        }
        qor::Value info = makeInfo(*id, item, true);
        miniGameCfg[*id] = info;
        if (app::MINIGAME_IN_DEVELOP) {
            info["versionReady"] = true;
        } else {
            checkMiniGameVersion(info, item["version"]);
        }
    }
    std::stable_sort(rooms.begin(), rooms.end(), orderedBefore);
    qor::Value roomsData = qor::Value::table();
    for (const qor::Value& room : rooms) {
        roomsData.push(room);
    }
    if (lobbyLogic) {
        lobbyLogic->roomsData = roomsData;
    }
}

void MiniGameManager::checkMiniGameVersion(qor::Value& info, const qor::Value& version) const {
    const std::int64_t id = info["game_id"].asInteger();
    info["isDownloading"] = false;
    if (MiniGameRecords::version(id) == fieldText(version)) {
        info["versionReady"] = true;
        return;
    }
    info["gameVersion"] = version;
    bool differs = false;
    for (const auto& [name, package] : info["versionFiles"].value().entries()) {
        qor::Value record = package;
        const bool lazy = package["isLazy"].toNumber() == qor::Value(1);
        const std::string token = fieldText(package["v"]);
        const bool current =
            !token.empty() && MiniGameRecords::packageToken(id, name.toText()) == token;
        record["hasDiff"] = !(current || lazy);
        differs = differs || !(current || lazy);
    }
    info["versionReady"] = !differs;
}

qor::Value MiniGameManager::getMiniGame(const qor::Value& gameId) const {
    const auto id = idOf(gameId);
    return id ? miniGameCfg[*id] : qor::Value();
}

qor::Value MiniGameManager::getMiniGameCfg(const qor::Value& gameId, std::string_view field) const {
    return getMiniGame(gameId)[field];
}

bool MiniGameManager::isInMiniGameList(const qor::Value& gameId) const {
    return getMiniGame(gameId).isTable();
}

void MiniGameManager::onSockConfig(const qor::Value& ack) {
    const qor::Value servers = ack["server_datas_"];
    for (std::int64_t i = 1; i <= servers.length(); ++i) {
        const qor::Value server = servers[i];
        qor::Value info = getMiniGame(server["game_id_"]);
        if (!info.isTable()) {
            continue;
        }
        const qor::Value socket = qor::Value::record(
            {{"socketIp", server["server_addr_"]}, {"socketPort", server["server_port_"]}});
        const qor::Value initparam = qor::Value::record(
            {{"min_money_", server["min_money_"]}, {"base_bet_", server["base_bet_"]}});
        info["SocketConfig"] = socket;
        info["initparam"] = initparam;
        info["SocketConfigList"].value().push(socket);
        info["initparamList"].value().push(initparam);
        info["serverData"].value().push(server);
    }
    const auto lobbyLogic = lobby();
    if (lobbyLogic && lobbyLogic->closeGameErr == 1 && lobbyLogic->roomsData.isTable() &&
        lobbyLogic->game_server_datas.isTable()) {
        gBaseLogic->unblockUI();
        lobbyLogic->reConnectGame();
    }
}

void MiniGameManager::resetDownload(const qor::Value& gameId) {
    const auto id = idOf(gameId);
    qor::Value info = getMiniGame(gameId);
    if (!id || !info.isTable()) {
        return;
    }
    info["versionReady"] = false;
    info["isDownloading"] = false;
    info["code"] = "";
    info["resDir"] = "";
    MiniGameRecords::reset(*id);
}

std::string MiniGameManager::readSubPkgVer(std::int64_t gameId, std::string_view package) {
    return MiniGameRecords::packageToken(gameId, package);
}

void MiniGameManager::writeSubPkgVer(std::int64_t gameId, std::string_view package,
                                     std::string_view token) {
    MiniGameRecords::setPackageToken(gameId, package, token);
}

void MiniGameManager::onBeginDownload(std::int64_t gameId, std::string_view) {
    qor::Value info = miniGameCfg[gameId];
    if (info.isTable()) {
        info["isDownloading"] = true;
    }
}

void MiniGameManager::onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) {
    const std::weak_ptr<MiniGameManager> self = weak_from_this();
    ModuleInstaller::install(
        self, gameId, packages, {},
        [self, gameId](const std::string& package, const std::string& token) {
            if (const auto manager = self.lock()) {
                manager->writeSubPkgVer(gameId, package, token);
            }
        },
        [self, gameId](const qor::Value& installed) {
            const auto manager = self.lock();
            if (!manager) {
                return;
            }
            qor::Value info = manager->miniGameCfg[gameId];
            if (!(installed["ret"] == qor::Value(0))) {
                manager->onBatchDownloadFinish(installed);
                return;
            }
            if (info.isTable()) {
                info["code"] = installed["code"].isNil() ? info["code"].value() : installed["code"];
                info["resDir"] =
                    installed["resDir"].isNil() ? info["resDir"].value() : installed["resDir"];
            }
            manager->onBatchDownloadFinish(
                qor::Value::record({{"ret", 0}, {"gameId", gameId}, {"versionFile", info}}));
        });
}

void MiniGameManager::onBatchDownloadFinish(const qor::Value& result) {
    const auto id = idOf(result["gameId"]);
    qor::Value info = id ? miniGameCfg[*id] : qor::Value();
    if (info.isTable()) {
        // A failed batch is not under way any more: the loading screen may start it again.
        info["isDownloading"] = false;
    }
    if (info.isTable() && result["ret"] == qor::Value(0)) {
        info["versionReady"] = true;
        info["versionFile"] = result["versionFile"];
        const qor::Value listed = info["gameVersion"];
        MiniGameRecords::setVersion(
            *id, listed.isNil() ? std::string(kDefaultVersion) : fieldText(listed));
        if (fieldText(info["code"]).empty()) {
            info["code"] = MiniGameRecords::code(*id);
        } else {
            MiniGameRecords::setCode(*id, fieldText(info["code"]));
        }
        if (fieldText(info["resDir"]).empty()) {
            info["resDir"] = MiniGameRecords::resDir(*id);
        } else {
            MiniGameRecords::setResDir(*id, fieldText(info["resDir"]));
        }
    }
    if (const auto lobbyLogic = lobby()) {
        lobbyLogic->dispatchLogicEvent(
            qor::Value::record({{"name", kBatchEvent}, {"message", result}}));
    }
}

}  // namespace qorFW
