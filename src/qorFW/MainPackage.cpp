// The main script package side of the update machine: its records on the device, the decision
// of CheckScripts, the download, the install and the hand-over to the scripts.
#include <utility>
#include <vector>

#include "buildGlobals/StartupGlobals.h"
#include "buildGlobals/config.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/ModuleInstaller.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/UpdateListener.h"
#include "qorFW/UpdateManager.h"
#include "qorFW/init.h"

namespace qorFW {

namespace {

platform::Preferences& prefs() {
    return platform::Preferences::shared();
}

// A JSON object of the client's own records; an empty table for anything else.
qor::Value decodeObject(std::string_view text) {
    auto read = qor::fromJson(text, qor::JsonMode::OwnFile);
    return read.ok && read.value.isTable() ? read.value : qor::Value::table();
}

std::string encode(const qor::Value& value) {
    auto written = qor::toJson(value, qor::JsonMode::OwnFile);
    return written.ok ? written.text : "{}";
}

double scriptVersion() {
    return qor::Value(app::SCRIPT_VERSION).toNumber().asNumber();
}

bool isLazy(const qor::Value& record) {
    return record.get("isLazy").toNumber() == qor::Value(1);
}

// The lazy packages of a package map, as a map of their own records.
qor::Value lazyPackages(const qor::Value& packages) {
    auto lazy = qor::Value::table();
    for (const auto& [name, record] : packages.entries()) {
        if (isLazy(record)) {
            lazy.set(name, record);
        }
    }
    return lazy;
}

// The MD5 token of the code package of a package map; empty when it has none.
std::string codeToken(const qor::Value& packages) {
    for (const auto& [name, record] : packages.entries()) {
        if (record.get("type").toNumber() == qor::Value(0)) {
            return record.get("v").toText();
        }
    }
    return {};
}

// Where the code zip of the downloaded package is unpacked for mounting: beside the zip.
std::string codeFolderOf(const std::string& zipPath) {
    const auto point = zipPath.rfind(".zip");
    return (point == std::string::npos ? zipPath : zipPath.substr(0, point)) + "/";
}

// Puts the downloaded package ahead of the built-in resources: its resource folders, and its
// code zip unpacked beside it.
void mountDownload(const std::string& code, const std::vector<std::string>& folders) {
    auto& files = platform::Files::shared();
    for (const auto& folder : folders) {
        files.addSearchPath(folder, true);
    }
    const std::string codeFolder = codeFolderOf(code);
    if (files.unzip(code, codeFolder)) {
        files.addSearchPath(codeFolder, true);
    } else {
        platform::Log::error("downloaded script package " + code + " could not be unpacked");
    }
}

// The framework of the updater stage, so that the lobby stage builds it again from the
// downloaded package: the downloader, the endpoint table and the controller.
void dropFramework() {
    qor::resourceManager.reset();
    app::URL = qor::Value();
    gBaseLogic.reset();
}

}  // namespace

void UpdateManager::preparePath() {
    installed_ = decodeObject(app::MAIN_INSTALLED_VERSION);
    mainGameCfg_.set("code", prefs().getText("mainGameCode"));
    const std::string resText = prefs().getText("mainGameRes");
    qor::Value resDir = decodeObject(resText);
    if (resText.empty() || resText == "null" || resDir.empty()) {
        prefs().setText("mainGameRes", "{}");
    }
    auto& files = platform::Files::shared();
    if (prefs().getInteger("firstRun", 0) == 0) {
        for (const auto& [folder, mark] : resDir.entries()) {
            files.removeFolder(folder.toText());
        }
        prefs().setText("MAIN_VERSION", "");
        prefs().setText("mainGameRes", "{}");
        resDir = qor::Value::table();
    } else {
        initPreInstall();
    }
    prefs().setInteger("firstRun", 1);
    prefs().flush();
    mainGameCfg_.set("resDir", resDir);
    for (const auto folder : app::RES_LOAD_PRE_PATH) {
        files.addSearchPath(folder);
    }
    for (const auto& [folder, mark] : resDir.entries()) {
        files.addSearchPath(folder.toText());
    }
}

void UpdateManager::initPreInstall() {
    const std::string installed = prefs().getText("MAIN_VERSION");
    if (!installed.empty()) {
        app::MAIN_INSTALLED_VERSION = installed;
        installed_ = decodeObject(installed);
    }
}

void UpdateManager::getMainGameListHTTPConfig() {
    checkGameConfig(updateInfo_["gameconfig"], true);
}

void UpdateManager::getMainGameListHTTPConfigOld() {
    const qor::Value form = qor::Value::record({{"pid", 0},
                                                {"gameid", app::MAIN_GAME_ID},
                                                {"pn", packageName_},
                                                {"version", app::VERSION},
                                                {"fwversion", fwVersion_},
                                                {"versioncode", app::SCRIPT_VERSION}});
    if (const auto updater = listener()) {
        updater->onAnalyseTimerBegin("LOGIN_STEP_DURA", "UpdaterHTTP");
        updater->showLoadingPercent(70, 100);
    }
    const std::weak_ptr<UpdateManager> weak = weak_from_this();
    HTTPPostRequest(app::URL["MAINGAME_VERSION_CTL"].toText(), form,
                    [weak](const qor::Value& reply) {
                        if (const auto self = weak.lock()) {
                            self->onMainGameList(reply);
                        }
                    });
}

void UpdateManager::onMainGameList(const qor::Value& reply) {
    if (const auto updater = listener()) {
        updater->onAnalyseTimerEnd("LOGIN_STEP_DURA", "UpdaterHTTP");
        updater->showLoadingPercent(80, 100);
    }
    if (!reply.isTable()) {
        onUpdateFail("服务器信息获取失败", "UpdaterHTTP");
        return;
    }
    checkGameConfig(reply, false);
}

void UpdateManager::checkGameConfig(const qor::Value& gameconfig, bool minVersionTest) {
    if (gameconfig.length() == 0) {
        runMain("pre");
        return;
    }
    for (std::int64_t at = 1; at <= gameconfig.length() && !gameStarted_; ++at) {
        const qor::Value entry = gameconfig[at];
        const qor::Value packages =
            entry["version_files"].isTable() ? entry["version_files"] : qor::Value::table();
        mainGameCfg_.set("version", entry["version"]);
        mainGameCfg_.set("versionFiles", packages);
        mainGameCfg_.set("versionFiles_bak", encode(packages));
        mainGameCfg_.set("forceupdate", entry["forceupdate"].toNumber() == qor::Value(1));
        mainGameCfg_.set("extparam", entry["extparam"]);
        const qor::Value minVersion = entry["extparam"].get("min_version").toNumber();
        if (minVersionTest && !minVersion.isNil() && minVersion.asNumber() > scriptVersion()) {
            runMain("pre");
            return;
        }
        checkMainGameVersion(entry["versioncode"], packages);
    }
}

void UpdateManager::checkMainGameVersion(const qor::Value& versionCode, qor::Value packages) {
    if (const auto updater = listener()) {
        updater->onAnalyseTimerBegin("DOWNLOADING", "UpdaterSucc");
    }
    if (qor::resourceManager) {
        qor::resourceManager->setFrameworkVersion(fwVersion_);
    }
    const qor::Value stored = qor::Value(prefs().getText("mainGameVersion")).toNumber();
    const qor::Value code = versionCode.toNumber();
    if (code.isNil()) {
        platform::Log::error("main package versioncode " + versionCode.toText() +
                             " is not a number; the built-in scripts start");
        runMain("pre");
        return;
    }
    if (code.asNumber() <= scriptVersion()) {
        queueLazy(lazyPackages(packages));
        prefs().setText("mainGameVersion", app::SCRIPT_VERSION);
        prefs().flush();
        runMain("pre");
        return;
    }
    if (code == stored) {
        runMain("download");
        return;
    }
    mainGameCfg_.set("gameVersion", code);
    if (!planNewPackage(packages)) {
        runMain("pre");
        return;
    }
    const auto& device = platform::Device::shared();
    if (device.platformName() == platform::Device::kDesktop) {
        showDownloading();
        afterFrames(0.1, &UpdateManager::startDownloadScripts);
    } else if (mainGameCfg_["forceupdate"].isTrue() && device.isWifi()) {
        showDownloading();
        startDownloadScripts();
    } else {
        runNextState();
    }
}

bool UpdateManager::planNewPackage(const qor::Value& packages) {
    mainGameCfg_.set("code", "");
    bool changed = false;
    for (auto [name, record] : packages.entries()) {
        const bool same =
            readSubPkgVer(app::MAIN_GAME_ID, name.toText()) == record.get("v").toText();
        const bool diff = !same && !isLazy(record);
        record.set("hasDiff", diff);
        changed = changed || diff;
    }
    versionFiles_ = packages;
    queueLazy(lazyPackages(packages));
    return changed;
}

void UpdateManager::queueLazy(const qor::Value& packages) {
    if (packages.empty() || !qor::resourceManager) {
        return;
    }
    queueingLazy_ = true;
    qor::resourceManager->addBatchLazyDownload(packages, downloadTag_, app::MAIN_GAME_ID,
                                               shared_from_this());
    queueingLazy_ = false;
}

void UpdateManager::showDownloading() {
    if (const auto updater = listener()) {
        updater->showDownloading();
    }
}

void UpdateManager::startDownloadScripts() {
    const auto downloader = qor::resourceManager;
    if (!downloader) {
        platform::Log::error("the main package cannot be downloaded: no downloader");
        return;
    }
    allDownloadSize_ = downloader->getBatchDownloadSize(versionFiles_);
    downloader->startBatchDownload(versionFiles_, downloadTag_, app::MAIN_GAME_ID,
                                   shared_from_this());
}

qor::Value UpdateManager::checkDownloadStatus() const {
    qor::Value status = qor::resourceManager
                            ? qor::resourceManager->checkDlStatus(app::MAIN_GAME_ID)
                            : ResourceManager::idleProgress();
    if (allDownloadSize_ > 0) {
        status.set("downloadTotal", allDownloadSize_);
    }
    return status;
}

void UpdateManager::runSilenceDownload() {
    startDownloadScripts();
    runMain("pre");
}

std::string UpdateManager::readSubPkgVer(std::int64_t /*gameId*/, std::string_view package) {
    for (const auto& [key, record] : installed_.entries()) {
        if (record.get("name").isText() && record.get("name").asText() == package) {
            return record.get("v").toText();
        }
    }
    return {};
}

void UpdateManager::writeSubPkgVer(std::int64_t /*gameId*/, std::string_view package,
                                   std::string_view token) {
    for (auto [key, record] : installed_.entries()) {
        if (record.get("name").isText() && record.get("name").asText() == package) {
            record.set("v", token);
        }
    }
}

void UpdateManager::onAddLazyBatchFinished(std::int64_t /*gameId*/, const qor::Value& packages) {
    qor::Value resDir = mainGameCfg_["resDir"];
    for (const auto& [name, record] : packages.entries()) {
        if (record.get("targetPath").isText()) {
            resDir.set(record.get("targetPath"), 1);
        }
    }
    for (const auto& [folder, mark] : resDir.entries()) {
        platform::Files::shared().addSearchPath(folder.toText());
    }
    storeResDir();
    prefs().flush();
}

void UpdateManager::storeResDir() {
    prefs().setText("mainGameRes", encode(mainGameCfg_["resDir"]));
}

namespace {

// The batch's packages with the resource packages first, so that a package whose resources
// fail leaves the installed code alone.
qor::Value resourcesFirst(const qor::Value& packages) {
    auto ordered = qor::Value::table();
    for (const int type : {1, 0}) {
        for (const auto& [name, record] : packages.entries()) {
            if (record.get("type").toNumber() == qor::Value(type)) {
                ordered.set(name, record);
            }
        }
    }
    return ordered;
}

}  // namespace

void UpdateManager::onCheckBatchFinished(std::int64_t gameId, const qor::Value& packages) {
    // Each fetched file is checked by its MD5 and placed a slice a frame.
    const qor::Value ordered = resourcesFirst(packages);
    const std::weak_ptr<UpdateManager> weak = weak_from_this();
    ModuleInstaller::install(weak, gameId, ordered, {}, {},
                             [weak, gameId, ordered](const qor::Value& installed) {
                                 if (const auto self = weak.lock()) {
                                     self->onInstalled(gameId, ordered, installed);
                                 }
                             });
}

void UpdateManager::onInstalled(std::int64_t gameId, const qor::Value& packages,
                                const qor::Value& installed) {
    if (installed["ret"].toNumber() != qor::Value(0)) {
        // Nothing of the batch is recorded; what it fetched is fetched again on a retry.
        for (auto [name, record] : packages.entries()) {
            if (record.get("unzipFileName").isText()) {
                record.set("downloadStatus", DOWNLOAD_FAILED);
            }
        }
        onBatchDownloadFinish(qor::Value::record(
            {{"ret", kDownloadFailedRet}, {"gameId", gameId}, {"msg", "FILE DOWNLOAD FAIL"}}));
        return;
    }
    auto resDir = qor::Value::table();
    for (const auto& [name, record] : packages.entries()) {
        const qor::Value type = record.get("type").toNumber();
        if (type == qor::Value(0) && record.get("codeTarget").isText()) {
            mainGameCfg_.set("code", record.get("codeTarget"));
        } else if (type == qor::Value(1) && record.get("targetPath").isText()) {
            resDir.set(record.get("targetPath"), 1);
        }
    }
    mainGameCfg_.set("resDir", resDir);
    prefs().setText("mainGameCode", mainGameCfg_["code"].toText());
    storeResDir();
    prefs().setText("MAIN_VERSION", installedList(packages));
    prefs().flush();
    onBatchDownloadFinish(
        qor::Value::record({{"ret", 0}, {"gameId", gameId}, {"versionFile", mainGameCfg_}}));
}

std::string UpdateManager::installedList(const qor::Value& packages) {
    qor::Value list = decodeObject(mainGameCfg_["versionFiles_bak"].toText());
    for (const auto& [name, record] : packages.entries()) {
        const bool queued = isLazy(record) && !record.get("unzipFileName").isText();
        if (queued && list.get(name).isTable()) {
            list.get(name).set("v", readSubPkgVer(app::MAIN_GAME_ID, name.toText()));
        }
    }
    return encode(list);
}

void UpdateManager::recordInstalledToken(std::string_view package, std::string_view token) {
    qor::Value list = decodeObject(prefs().getText("MAIN_VERSION"));
    bool listed = false;
    for (auto [key, record] : list.entries()) {
        if (record.get("name").isText() && record.get("name").asText() == package) {
            record.set("v", token);
            listed = true;
        }
    }
    if (!listed) {
        list.set(std::string(package), qor::Value::record({{"name", package}, {"v", token}}));
    }
    app::MAIN_INSTALLED_VERSION = encode(list);
    prefs().setText("MAIN_VERSION", app::MAIN_INSTALLED_VERSION);
    prefs().flush();
}

void UpdateManager::onBatchDownloadFinish(const qor::Value& result) {
    if (queueingLazy_) {
        // The lazy packages stay unqueued; the decision goes on without them.
        echoError("UpdateManager: lazy packages not queued: %s", result["msg"].toText());
        return;
    }
    if (const auto updater = listener()) {
        updater->dispatchEvent(qor::Value::record({{"name", kBatchEvent}, {"message", result}}));
    }
    if (result["ret"].toNumber() == qor::Value(0)) {
        prefs().setText("mainGameVersion", mainGameCfg_["gameVersion"].toText());
        prefs().flush();
        if (const auto updater = listener()) {
            updater->onAnalyseTimerEnd("DOWNLOADING", "UpdaterSucc");
        }
        if (!gameStarted_) {
            runMain("download");
        }
        return;
    }
    if (reDownloadCounter_ < kMaxReDownloads) {
        ++reDownloadCounter_;
        startDownloadScripts();
    } else if (!gameStarted_) {
        onUpdateFail(result["msg"].toText(), "downloadFail");
    }
}

void UpdateManager::onUpdateFail(std::string_view message, std::string_view reason) {
    failState(reason, message);
}

void UpdateManager::runMain(std::string_view mode, std::optional<bool> success) {
    if (gameStarted_) {
        platform::Log::error("UpdateManager:runMain has runned!!!!");
        return;
    }
    gameStarted_ = true;
    recordStartupTotal();
    app::updaterSuccOrFail = success.value_or(true);
    listener_.reset();
    bool download = mode == "download";
    if (download && !codeZipIsIntact()) {
        platform::Log::error("downloaded script package " + mainGameCfg_["code"].toText() +
                             " is missing or damaged; the built-in scripts start");
        download = false;
    }
    platform::Log::info(std::string("scripts start in mode ") + (download ? "download" : "pre"));
    std::vector<std::string> folders;
    for (const auto& [folder, mark] : mainGameCfg_.get("resDir").entries()) {
        folders.push_back(folder.toText());
    }
    // The lobby stage drops what may be running this call, so it starts from a timer.
    std::weak_ptr<UpdateManager> weak = weak_from_this();
    platform::Scheduler::shared().scheduleOnce(
        [weak, download, code = mainGameCfg_["code"].toText(), folders,
         start = lobbyStage_](double) {
            if (download) {
                mountDownload(code, folders);
                if (const auto self = weak.lock()) {
                    self->cleanupAll();
                } else {
                    dropFramework();
                }
            }
            if (start) {
                start();
            } else {
                platform::Log::error("the scripts start without a lobby stage to run");
            }
        },
        0);
}

void UpdateManager::recordStartupTotal() const {
    const auto updater = listener();
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    if (!updater || !manager || !manager->pluginProxy) {
        return;
    }
    if (!app::StartUpdater.isTable()) {
        app::StartUpdater = qor::Value::table();
    }
    if (!app::StartUpdater["LOGIN_STEP_DURA"].isTable()) {
        app::StartUpdater.set("LOGIN_STEP_DURA", qor::Value::table());
    }
    app::StartUpdater.get("LOGIN_STEP_DURA")
        .set("UpdaterTotal", manager->pluginProxy->getMilliseconds() - updater->startTimer1());
}

bool UpdateManager::codeZipIsIntact() const {
    const std::string code = mainGameCfg_["code"].toText();
    const std::string token =
        versionFiles_.isTable() ? codeToken(versionFiles_) : codeToken(installed_);
    if (code.empty() || token.empty()) {
        return false;
    }
    return platform::crypto::md5FileHex(code).value_or("") == token;
}

void UpdateManager::cleanupAll() {
    dropFramework();
}

}  // namespace qorFW
