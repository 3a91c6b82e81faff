/*
 * Keeps one table entry per private-room game in miniGameCfg and brings it from a server reply to
 * a mounted module. A reply builds the entry from the stored records, the version check decides
 * whether it is ready, and a ready one is mounted. Otherwise the download callbacks install the
 * packages, write the new records and mark the entry ready. Entries are tables held by reference,
 * so a change through a local Value also shows in miniGameCfg and to those who were given the
 * entry. Asynchronous callbacks hold the manager weakly and do nothing once it is gone.
 */
#include "qorFW/PrivateRoomManager.h"

#include <optional>
#include <tuple>
#include <utility>

#include "buildGlobals/Distributions.h"
#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "buildGlobals/version_control.h"
#include "platform/device/PluginProxy.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/ModuleInstaller.h"
#include "qorFW/ModuleMount.h"
#include "qorFW/RecordText.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr std::string_view kPreinstalled = "preinstalled";

// Null until both the base logic and its lobby logic exist, so callers test the result before
// using it.
std::shared_ptr<LobbyLogicInterface> lobby() {
    return gBaseLogic ? gBaseLogic->lobbyLogic : nullptr;
}

// Turns a game id field into the integer used as the key of miniGameCfg. A field that gameIdOf()
// does not accept gives nullopt, which callers treat as no game.
std::optional<std::int64_t> idOf(const qor::Value& field) {
    std::int64_t id = 0;
    if (!MiniGameRecords::gameIdOf(field, id)) {
        return std::nullopt;
    }
    return id;
}

std::int64_t frameworkVersion() {
    const auto proxy = platform::PluginProxy::getInstance();
    return proxy ? proxy->getFrameworkVersion() : 0;
}

// The distribution flags as the plugin manager holds them.
app::Distributions flags() {
    // Before the plugin manager exists, the flags are built directly from the distribution, so the
    // checks below work at an early start too.
    if (gBaseLogic && gBaseLogic->KDPluginManager) {
        return gBaseLogic->KDPluginManager->distributions;
    }
    return app::Distributions(app::distribution());
}

bool isLazy(const qor::Value& package) {
    return package["isLazy"].toNumber() == qor::Value(1);
}

}  // namespace

PrivateRoomManager::PrivateRoomManager() = default;

PrivateRoomManager::~PrivateRoomManager() = default;

void PrivateRoomManager::init() {
    // The stored records are restored first, because the entries made from the replies read their
    // code, folder and version from those records.
    initPreInstall();
    getPrivateRoomListHTTPConfig();
}

void PrivateRoomManager::initPreInstall() {
    app::preLoadMiniGame();
    if (app::PRE_INSTALLED_MINIGAME.isNil()) {
        return;
    }
    MiniGameRecords::recordPreInstalled(
        app::PRE_INSTALLED_MINIGAME, [](std::int64_t gameId, const qor::Value& module) {
            // The pre-installed module wins when its version is equal or higher: 1.2.0 against a
            // stored 1.2.0 is accepted, while 1.1.0 against 1.2.0 leaves the stored record alone.
            return compareStringVersion(fieldText(module["version"]),
                                        MiniGameRecords::version(gameId)) >= 0;
        });
}

// Builds the form for one server's game. Without a lobby or base logic, the player id and package
// name are nil values and the rest of the form is still filled.
qor::Value PrivateRoomManager::requestForm(const qor::Value& server) const {
    const auto lobbyLogic = lobby();
    qor::Value form =
        qor::Value::record({{"versioncode", 0},
                            {"fwversion", frameworkVersion()},
                            {"gameid", server["game_id_"]},
                            {"pid", lobbyLogic ? lobbyLogic->userData["ply_guid_"] : qor::Value()},
                            {"pn", gBaseLogic ? qor::Value(gBaseLogic->packageName) : qor::Value()},
                            {"version", app::VERSION}});
    if (flags().text("scriptlabel") == "p64q21") {
        form["sgtype"] = "arm64";
    }
    return form;
}

// Sends one request per server whose game id can be read. The replies are handled independently,
// in whatever order they arrive, and each may put its own entry into miniGameCfg. Without a lobby
// nothing is sent and the callback is not called.
void PrivateRoomManager::getPrivateRoomListHTTPConfig(const qor::Value& targetId,
                                                      EntryCallback callback) {
    const auto lobbyLogic = lobby();
    if (!lobbyLogic) {
        return;
    }
    const qor::Value servers = lobbyLogic->private_server_datas;
    const std::weak_ptr<PrivateRoomManager> self = weak_from_this();
    // Lists in a Value count from 1, so the last index is length() itself.
    for (std::int64_t i = 1; i <= servers.length(); ++i) {
        const qor::Value server = servers[i];
        const auto id = idOf(server["game_id_"]);
        if (!id) {
            continue;
        }
        // The id is captured by value because the reply may name no game, and onReply() then still
        // needs to know which game was asked for.
        HTTPPostRequest(app::URL["PRIVATE_ROOM_CONFIG"].asText(), requestForm(server),
                        [self, gameId = *id, targetId, callback](const qor::Value& reply) {
                            if (const auto manager = self.lock()) {
                                manager->onReply(gameId, reply, targetId, callback);
                            }
                        });
    }
}

// Starts an entry from the stored records: not ready, not downloading, with the code and folder of
// the last install. Each reply builds a new table, so state kept only in the previous entry of
// that game is not carried over.
qor::Value PrivateRoomManager::makeEntry(std::int64_t gameId) const {
    qor::Value entry = qor::Value::record({{"game_id", gameId},
                                           {"versionReady", false},
                                           {"isDownloading", false},
                                           {"code", MiniGameRecords::code(gameId)},
                                           {"resDir", MiniGameRecords::resDir(gameId)},
                                           {"SocketConfigList", qor::Value::table()},
                                           {"initparamList", qor::Value::table()}});
    if (gameId == app::DZPK_GAME_ID) {
        entry["gameModule"] = "moduleTexasPoker";
        entry["enterType"] = "privateRoom";
    }
    return entry;
}

void PrivateRoomManager::onReply(std::int64_t gameId, const qor::Value& reply,
                                 const qor::Value& targetId, const EntryCallback& callback) {
    const qor::Value first = reply.isTable() ? reply[1] : qor::Value();
    // A reply without a first record means there is nothing to compare or fetch: the game asked
    // for becomes ready as it stands, and neither the mount nor the callback is reached.
    if (!first.isTable()) {
        qor::Value entry = makeEntry(gameId);
        entry["versionReady"] = true;
        miniGameCfg[gameId] = entry;
        return;
    }
    // From here the id in the reply decides which entry is written, not the id that was asked for.
    const auto id = idOf(first["game_id"]);
    if (!id) {
        echoError("PrivateRoomManager: the reply for game %d names no game", gameId);
        return;
    }
    qor::Value entry = makeEntry(*id);
    entry["version"] = first["version"];
    entry["versionFiles"] =
        first["version_files"].isTable() ? first["version_files"] : qor::Value::table();
    // Stored before the checks because onSockConfig() finds entries through miniGameCfg. The later
    // writes to entry reach the stored table as well.
    miniGameCfg[*id] = entry;
    if (app::MINIGAME_IN_DEVELOP) {
        entry["versionReady"] = true;
    } else {
        // The version check comes before the servers are attached, since onSockConfig() sends the
        // whole catalogue to the lobby and this entry should carry its result by then.
        checkMiniGameVersion(entry);
        if (const auto lobbyLogic = lobby()) {
            onSockConfig(lobbyLogic->private_server_datas);
        }
    }
    if (entry["versionReady"].isTrue()) {
        mountInstalled(entry);
    }
    // With the default nil targetId no game matches, so the callback runs only for a caller that
    // named a game.
    if (callback && targetId.toNumber() == qor::Value(*id)) {
        callback(entry);
    }
}

// Decides whether the entry can be played without a download. A version no higher than the stored
// one is ready at once; otherwise each package token is compared with the stored token, and the
// game is ready only if no package that is not lazy differs.
void PrivateRoomManager::checkMiniGameVersion(qor::Value& info) const {
    const std::int64_t id = info["game_id"].asInteger();
    info["isDownloading"] = false;
    const bool notNewer =
        compareStringVersion(fieldText(info["version"]), MiniGameRecords::version(id)) <= 0;
    if (notNewer || flags().isSet("nominigamedownload")) {
        info["versionReady"] = true;
        return;
    }
    // Marks the version being moved to; it is set only when the packages have to be compared.
    info["gameVersion"] = info["version"];
    bool differs = false;
    // Suppose A has token "x" stored and "x" in the reply, B differs but is lazy, and C differs
    // and is not lazy. A and B get hasDiff false, C gets true, and the game is not ready. Without
    // C it would be ready.
    for (const auto& [name, package] : info["versionFiles"].value().entries()) {
        qor::Value record = package;
        const std::string token = fieldText(package["v"]);
        // A package with no token cannot be shown to be current, so it counts as different even
        // when the stored token is empty too.
        const bool current =
            !token.empty() && MiniGameRecords::packageToken(id, name.toText()) == token;
        record["hasDiff"] = !(current || isLazy(package));
        differs = differs || !(current || isLazy(package));
    }
    info["versionReady"] = !differs;
}

// Three cases: pre-installed code needs no mount, an empty code leaves nothing to mount, and
// anything else is the location of an installed module. That module is mounted against the token
// stored for its package, and a failed mount leads to onMountFailed().
void PrivateRoomManager::mountInstalled(const qor::Value& info) {
    const std::string code = fieldText(info["code"]);
    if (code == kPreinstalled) {
        return;
    }
    if (code.empty()) {
        echoInfo("PrivateRoomManager: game %d is ready with nothing installed to load",
                 info["game_id"]);
        return;
    }
    const std::int64_t id = info["game_id"].asInteger();
    const std::string package = ModuleMount::packageName(code);
    const std::weak_ptr<PrivateRoomManager> self = weak_from_this();
    ModuleMount::mount(self, code, MiniGameRecords::packageToken(id, package),
                       [self, info, package](bool mounted) {
                           const auto manager = self.lock();
                           if (manager && !mounted) {
                               manager->onMountFailed(info, package);
                           }
                       });
}

void PrivateRoomManager::onMountFailed(const qor::Value& info, const std::string& package) {
    const std::int64_t id = info["game_id"].asInteger();
    echoError("PrivateRoomManager: the installed module of game %d failed its check", id);
    // Fetched again: the loading screen finds the game not ready with the package different.
    MiniGameRecords::setPackageToken(id, package, "");
    // With the old version left in place, the next check could find the server's version not newer
    // and report the game ready without comparing any package.
    MiniGameRecords::setVersion(id, "");
    // A second handle on the same table, needed because info is const; the writes land in the
    // catalogue entry.
    qor::Value entry = info;
    entry["versionReady"] = false;
    entry["gameVersion"] = info["version"];
    qor::Value record = info["versionFiles"][package];
    if (record.isTable()) {
        record["hasDiff"] = true;
        // Clears the status of an earlier download, since a package still marked done would be
        // passed over by the resource manager.
        record["downloadStatus"] = nullptr;
    }
}

qor::Value PrivateRoomManager::getMiniGame(const qor::Value& gameId) const {
    const auto id = idOf(gameId);
    return id ? miniGameCfg[*id] : qor::Value();
}

qor::Value PrivateRoomManager::getMiniGameCfg(const qor::Value& gameId,
                                              std::string_view field) const {
    return getMiniGame(gameId)[field];
}

// A linear search over all entries, comparing the serverId value as it is. Entries without an
// attached server hold no such id.
std::int64_t PrivateRoomManager::getGameIDFromServerID(const qor::Value& serverId) const {
    for (const auto& [id, entry] : miniGameCfg.entries()) {
        if (entry["SocketConfig"]["serverId"] == serverId) {
            return id.asInteger();
        }
    }
    return 0;
}

// Servers whose game has no entry yet are skipped; they get their turn when that game's reply
// arrives and calls this again. The lobby is told even if no server matched, and the message is
// the live catalogue table, not a copy.
void PrivateRoomManager::onSockConfig(const qor::Value& servers) {
    for (std::int64_t i = 1; i <= servers.length(); ++i) {
        const qor::Value server = servers[i];
        qor::Value info = getMiniGame(server["game_id_"]);
        if (!info.isTable()) {
            continue;
        }
        info["SocketConfig"] = qor::Value::record({{"socketIp", server["server_addr_"]},
                                                   {"socketPort", server["server_port_"]},
                                                   {"serverId", server["server_id_"]}});
        info["initparam"] = qor::Value::record(
            {{"min_money_", server["min_money_"]}, {"base_bet_", server["base_bet_"]}});
    }
    if (const auto lobbyLogic = lobby()) {
        lobbyLogic->dispatchLogicEvent(
            qor::Value::record({{"name", kServersEvent}, {"message", miniGameCfg}}));
    }
}

// Forgets the install in both the entry and the stored records, so that the next batch fetches
// every package that is not lazy. Lazy packages stay out of hasDiff because they do not hold up
// the game.
void PrivateRoomManager::resetDownload(const qor::Value& gameId) {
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
    for (const auto& [name, package] : info["versionFiles"].value().entries()) {
        qor::Value record = package;
        record["hasDiff"] = !isLazy(package);
    }
}

std::string PrivateRoomManager::readSubPkgVer(std::int64_t gameId, std::string_view package) {
    return MiniGameRecords::packageToken(gameId, package);
}

void PrivateRoomManager::writeSubPkgVer(std::int64_t gameId, std::string_view package,
                                        std::string_view token) {
    MiniGameRecords::setPackageToken(gameId, package, token);
}

void PrivateRoomManager::onBeginDownload(std::int64_t gameId, std::string_view) {
    qor::Value info = miniGameCfg[gameId];
    if (info.isTable()) {
        info["isDownloading"] = true;
    }
}

// Called once every package of the batch is done. The install reports each package's token as it
// goes, and its final result comes back through onBatchDownloadFinish(), on success and on failure
// alike.
void PrivateRoomManager::onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) {
    const std::weak_ptr<PrivateRoomManager> self = weak_from_this();
    ModuleInstaller::install(
        self, gameId, packages, {true},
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
            // A failed install passes its own result on unchanged and leaves the entry's code and
            // folder as they were.
            if (!(installed["ret"] == qor::Value(0))) {
                manager->onBatchDownloadFinish(installed);
                return;
            }
            qor::Value info = manager->miniGameCfg[gameId];
            if (info.isTable()) {
                for (const std::string_view field : {"code", "resDir"}) {
                    // A batch without a code or resource package brings no new value for that
                    // field; the entry keeps the one it has.
                    if (!installed[field].isNil()) {
                        info[field] = installed[field];
                    }
                }
            }
            // The entry is passed as versionFile, and onBatchDownloadFinish() stores that field in
            // the same entry. The entry then holds itself, so code that walks it deeply must guard
            // against a cycle.
            manager->onBatchDownloadFinish(
                qor::Value::record({{"ret", 0}, {"gameId", gameId}, {"versionFile", info}}));
        });
}

// The common end of success and failure, whether reported by the install or by the resource
// manager. Only a ret of 0 changes the readiness and the records, but the lobby gets the result in
// either case, even for a game without an entry.
void PrivateRoomManager::onBatchDownloadFinish(const qor::Value& result) {
    const auto id = idOf(result["gameId"]);
    qor::Value info = id ? miniGameCfg[*id] : qor::Value();
    if (info.isTable()) {
        // A failed batch is not under way any more: the loading screen may start it again.
        info["isDownloading"] = false;
    }
    if (info.isTable() && result["ret"] == qor::Value(0)) {
        info["versionReady"] = true;
        info["versionFile"] = result["versionFile"];
        // The version is stored only now, after the install, so an interrupted batch is compared
        // again at the next check.
        MiniGameRecords::setVersion(*id, fieldText(info["version"]));
        for (const auto& [field, read, write] :
             {std::tuple{"code", &MiniGameRecords::code, &MiniGameRecords::setCode},
              std::tuple{"resDir", &MiniGameRecords::resDir, &MiniGameRecords::setResDir}}) {
            // Syncs each field in the direction that has a value: an empty code in the entry is
            // filled from the record, while a new one such as "a/b.zip" is written to the record.
            if (fieldText(info[field]).empty()) {
                info[field] = read(*id);
            } else {
                write(*id, fieldText(info[field]));
            }
        }
    }
    if (const auto lobbyLogic = lobby()) {
        lobbyLogic->dispatchLogicEvent(
            qor::Value::record({{"name", kBatchEvent}, {"message", result}}));
    }
}

}  // namespace qorFW
