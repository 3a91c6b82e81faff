/*
 * Fetches game packages one at a time per game, keeps a stored list of lazy packages to fetch at a
 * later start, and downloads single pictures. Preparing a batch records its tables, a weak
 * listener and a thread for each package to fetch. checkBatchFinish() starts the next waiting
 * package, is run again by the thread's handler, and hands the finished batch to its owner. Lazy
 * packages use the picture download, then a digest check and an unpack. The manager must be owned
 * by a shared_ptr, because threads and callbacks take references from it.
 */
#include "qorFW/ResourceManager.h"

#include <utility>

#include "buildGlobals/config.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/net/Http.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/DownloadListener.h"
#include "qorFW/DownloadThread.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/RecordText.h"
#include "qorFW/SafePathNames.h"
#include "qorFW/SlicedTask.h"
#include "qorFW/UpdateManager.h"
#include "qorFW/init.h"

namespace qor {
// The program-wide instance; empty until it is assigned.
std::shared_ptr<qorFW::ResourceManager> resourceManager;
}  // namespace qor

namespace qorFW {
namespace {

constexpr std::string_view kNoFolderMsg = "无法创建目录";
constexpr std::string_view kFetchFailedMsg = "资源文件加载失败，请检查网络或稍后重试";
constexpr std::string_view kMd5MismatchMsg = "资源文件无法对应";
// Stands in on the desktop when the packages give no usable size, so that the planned size is not
// 0 there.
constexpr double kDesktopPlannedSize = 10000;

bool isDesktop() {
    return platform::Device::shared().platformName() == platform::Device::kDesktop;
}

// Any 2xx status counts: 204 passes, while 304 does not.
bool isSuccess(long status) {
    return status >= 200 && status < 300;
}

// Joins the id and the package with an underscore, so game 12 and package "base" give "12_base".
// recordLazy() takes the key apart again, so the two must change together.
std::string lazyKey(std::int64_t gameId, const std::string& package) {
    return std::to_string(gameId) + "_" + package;
}

bool isLazy(const qor::Value& record) {
    return record["isLazy"].toNumber() == qor::Value(1);
}

qor::Value downloadResult(int ret, std::string_view msg, std::int64_t gameId) {
    return qor::Value::record({{"ret", ret}, {"msg", msg}, {"gameId", gameId}});
}

}  // namespace

ResourceManager::ResourceManager() {
    getNetState();
    getWifiState();
    downloadPath = fileManager().writablePath() + "/download/";
    // The writable folder is made first because the download folder lies inside it.
    fileManager().makeWritableFolder();
    checkDirOK(downloadPath);
}

ResourceManager::~ResourceManager() = default;

void ResourceManager::addSearchPath(const std::string& folder) {
    fileManager().addSearchPath(folder);
}

void ResourceManager::removeSearchPath(const std::string& folder) {
    fileManager().removeSearchPath(folder);
}

// True only for an existing file whose digest equals md5 exactly, letter case included. An empty
// md5 fails rather than skipping the check. The digest is computed within the call, so a large
// file holds up the caller.
bool ResourceManager::checkFile(const std::string& path, const std::string& md5) const {
    if (md5.empty() || !fileManager().fileExists(path)) {
        return false;
    }
    const auto digest = platform::crypto::md5FileHex(path);
    return digest.has_value() && *digest == md5;
}

// The desktop's device is reachable over wifi unless told otherwise.
bool ResourceManager::getNetState() {
    netState = platform::Device::shared().isNetworkReachable();
    return netState;
}

bool ResourceManager::getWifiState() {
    wifiState = platform::Device::shared().isWifi();
    return wifiState;
}

// The id follows the tag with no separator: tag "game" and id 12 end in "game12/". The closing
// slash matters, as callers append names directly.
std::string ResourceManager::gameFolder(std::string_view tag, std::int64_t gameId) {
    return platform::Files::shared().writablePath() + std::string(app::RESOURCE_PATH) +
           std::string(tag) + std::to_string(gameId) + "/";
}

// Writes where the package belongs into its record. With folder "F/", ext "code" and package
// "base", type 0 gives the codeTarget "F/code/base.zip", which stays a zip; any other type gives
// the targetPath "F/code/".
void ResourceManager::setTargets(qor::Value& record, const std::string& folder,
                                 const std::string& package) {
    const std::string packageFolder = folder + record["ext"].asText() + "/";
    if (record["type"].value().toNumber() == qor::Value(0)) {
        record["codeTarget"] = packageFolder + package + ".zip";
    } else {
        record["targetPath"] = packageFolder;
    }
}

// The package name and ext both become parts of a path in setTargets() and queueLazy(), so this
// has to pass before either of them runs.
bool ResourceManager::hasSafeNames(const std::string& package, const qor::Value& record) {
    return isSafePathComponent(package) && record["ext"].isText() &&
           isSafePathComponent(record["ext"].asText());
}

// Makes the common resource folder first and the game's folder inside it. On failure the owner
// hears through onError(), which looks it up in listener, so callers must enter the owner there
// beforehand.
bool ResourceManager::makeGameFolder(std::string_view tag, std::int64_t gameId) {
    const std::string resourceFolder =
        fileManager().writablePath() + std::string(app::RESOURCE_PATH);
    if (isSafePathComponent(tag) && checkDirOK(resourceFolder) &&
        checkDirOK(gameFolder(tag, gameId))) {
        return true;
    }
    echoError("ResourceManager:CAN'T SET download PATH");
    onError(gameId, downloadResult(kNoFolderRet, kNoFolderMsg, gameId));
    return false;
}

// Gives the batch already recorded for the game, or records packages as the new one. The recorded
// table wins because its package records carry the statuses of downloads under way; replacing it
// would lose them.
qor::Value ResourceManager::batchFor(std::int64_t gameId, const qor::Value& packages) {
    const auto recorded = downloadInfo.find(gameId);
    if (recorded != downloadInfo.end()) {
        return recorded->second;
    }
    downloadInfo[gameId] = packages;
    return packages;
}

void ResourceManager::failUnsafePackage(std::int64_t gameId, const std::string& package,
                                        qor::Value& record) {
    echoError("ResourceManager: package \"%s\" of game %d names an unsafe folder", package, gameId);
    // The failed status stops checkBatchFinish() from treating the batch as complete.
    record["downloadStatus"] = DOWNLOAD_FAILED;
    onError(gameId, downloadResult(kNoFolderRet, kNoFolderMsg, gameId));
}

// Puts the package on the stored list and marks it done in the batch, so that the game does not
// wait for it. Done here means taken care of, not yet present on the device.
void ResourceManager::queueLazy(std::int64_t gameId, std::string_view tag,
                                const std::string& folder, const std::string& package,
                                qor::Value& record) {
    record["targetPath"] = folder + record["ext"].asText() + "/";
    // The entry names its owner's records, in which the package is written once it has arrived.
    qor::Value entry = record.deepCopy();
    entry["downloadTag"] = tag;
    addLazyDownload(lazyKey(gameId, package), entry);
    record["downloadStatus"] = DOWNLOAD_DONE;
}

// Sorts a package into one of these cases, tested in order: bad names fail, a matching token is
// done, a package already done stays so, a lazy one is queued, and one with a usable thread is
// left alone. What remains gets a new thread, which is not started here.
void ResourceManager::preparePackage(std::int64_t gameId, std::string_view tag,
                                     const std::string& folder, const std::string& package,
                                     qor::Value record, const std::string& token) {
    if (!hasSafeNames(package, record)) {
        failUnsafePackage(gameId, package, record);
        return;
    }
    const std::string v = fieldText(record["v"]);
    // An empty v proves nothing about what is installed, so it does not match an empty token. The
    // targets are still set, because the later install reads them from the record.
    if (!v.empty() && token == v) {
        setTargets(record, folder, package);
        record["downloadStatus"] = DOWNLOAD_DONE;
        return;
    }
    if (record["downloadStatus"] == qor::Value(DOWNLOAD_DONE)) {
        return;
    }
    if (isLazy(record)) {
        queueLazy(gameId, tag, folder, package, record);
        return;
    }
    auto& threads = threads_[gameId];
    const auto existing = threads.find(package);
    // A thread counts only if it works on this very table. One tied to another record would report
    // its status where this batch does not look.
    const bool hasThread =
        existing != threads.end() && existing->second->listenInfo.sameTable(record);
    // A failed thread is replaced by a new one, which is how starting the batch again retries the
    // package.
    if (hasThread && record["downloadStatus"] != qor::Value(DOWNLOAD_FAILED)) {
        return;
    }
    auto thread = std::make_shared<DownloadThread>(record["path"].asText(), gameId, package, folder,
                                                   shared_from_this());
    // The manager owns the thread through threads_, so a strong reference in the handler would
    // form a cycle.
    const std::weak_ptr<ResourceManager> self = weak_from_this();
    thread->setDownloadHandler([self](std::int64_t id) {
        if (const auto manager = self.lock()) {
            manager->checkBatchFinish(id);
        }
    });
    thread->setDownloadPath(downloadPath);
    // Waiting is the status checkBatchFinish() looks for in a record when it picks the next
    // package to start.
    thread->setStatus(DOWNLOAD_WAITING);
    threads[package] = std::move(thread);
}

// May be called again while the game's batch is under way: new packages join the recorded batch
// and the owner given last replaces the earlier one. Nothing is started here; checkBatchFinish()
// has to follow.
void ResourceManager::prepareBatchDownload(const qor::Value& packages, std::string_view tag,
                                           std::int64_t gameId,
                                           const std::shared_ptr<DownloadListener>& owner) {
    if (!platform::Device::shared().isIos() && owner) {
        owner->onBeginDownload(gameId, tag);
    }
    // Set before the folder is made, so that a folder failure reaches this owner.
    listener[gameId] = owner;
    if (!makeGameFolder(tag, gameId)) {
        return;
    }
    const std::string folder = gameFolder(tag, gameId);
    qor::Value batch = batchFor(gameId, packages);
    for (const auto& [key, info] : packages.entries()) {
        const std::string package = key.toText();
        // If the recorded batch is the packages table itself, every key is present, and the table
        // is not changed while it is being walked.
        if (!batch.has(key)) {
            batch.set(key, info);
        }
        // Without an owner the token is empty, so no package counts as installed.
        const std::string token = owner ? owner->readSubPkgVer(gameId, package) : std::string();
        // The recorded record is passed on, not info, because it holds the status of any earlier
        // start.
        preparePackage(gameId, tag, folder, package, batch.get(key), token);
    }
}

void ResourceManager::realStartDownload(std::int64_t gameId, const std::string& package) {
    const auto threads = threads_.find(gameId);
    if (threads == threads_.end()) {
        return;
    }
    const auto thread = threads->second.find(package);
    if (thread != threads->second.end()) {
        // The extra reference keeps the thread alive through start(), in case the call leads back
        // to checkBatchFinish(), which erases the game's threads.
        const std::shared_ptr<DownloadThread> running = thread->second;
        running->start();
    }
}

// Sums the sizes of the packages that differ: 300 with hasDiff and 200 without give 300. A size
// that is not a number is left out. When nothing adds up, the desktop gets its fixed figure and
// other platforms 0.
double ResourceManager::getBatchDownloadSize(const qor::Value& packages) {
    double total = 0;
    for (const auto& [key, info] : packages.entries()) {
        const qor::Value size = info["size"].toNumber();
        if (info["hasDiff"].isTrue() && !size.isNil()) {
            total += size.asNumber();
        }
    }
    if (total > 0) {
        return total;
    }
    if (isDesktop()) {
        return kDesktopPlannedSize;
    }
    // Asked for only while it is still 0, and kept for later calls.
    if (frameworkVersion == 0) {
        if (const auto proxy = platform::PluginProxy::getInstance()) {
            frameworkVersion = proxy->getFrameworkVersion();
        }
    }
    if (frameworkVersion < platform::PluginProxy::kRemoteSizeVersion) {
        return 0;
    }
    // The length query is DownloadRequest's, a class this host does not have.
    if (!lengthQueryNoted_) {
        lengthQueryNoted_ = true;
        echoInfo(
            "getBatchDownloadSize: the desktop host has no DownloadRequest, so remote file "
            "lengths are not asked; the planned size is 0");
    }
    return 0;
}

void ResourceManager::startBatchDownload(const qor::Value& packages, std::string_view tag,
                                         std::int64_t gameId,
                                         const std::shared_ptr<DownloadListener>& owner) {
    prepareBatchDownload(packages, tag, gameId, owner);
    // After a folder failure for a game with no recorded batch, this finds nothing and returns
    // false.
    checkBatchFinish(gameId);
}

// Moves the batch on by one step and returns true only when it has just been completed. With
// records done, waiting, waiting, the first call starts the second package, the call after its end
// starts the third, and the one after that hands the batch over. An empty batch completes at once.
bool ResourceManager::checkBatchFinish(std::int64_t gameId) {
    const auto recorded = downloadInfo.find(gameId);
    if (recorded == downloadInfo.end()) {
        return false;
    }
    // This handle keeps the table alive after the map entry is erased below, as the owner still
    // receives it.
    const qor::Value batch = recorded->second;
    bool finished = true;
    for (const auto& [key, info] : batch.entries()) {
        const qor::Value status = info["downloadStatus"];
        // A failure halts the batch; a package under way keeps the others waiting, so that
        // one package at a time is fetched even when the owner starts the batch again.
        if (status == qor::Value(DOWNLOAD_FAILED) || status == qor::Value(DOWNLOAD_RUNNING)) {
            return false;
        }
        if (status == qor::Value(DOWNLOAD_WAITING)) {
            realStartDownload(gameId, key.toText());
            return false;
        }
        // A record with no status or an unfamiliar one keeps the batch open, though nothing is
        // started for it.
        finished = finished && status == qor::Value(DOWNLOAD_DONE);
    }
    if (!finished) {
        return false;
    }
    // Forgotten before the owner hears of it, so that the owner may start the game's next batch
    // from inside its handler.
    const std::shared_ptr<DownloadListener> owner = listener[gameId].lock();
    listener.erase(gameId);
    downloadInfo.erase(gameId);
    threads_.erase(gameId);
    if (owner) {
        owner->onCheckBatchFinished(gameId, batch);
    }
    return true;
}

// Passes a failure to the game's owner in the form of a finished batch with a non-zero ret. It is
// dropped if no owner is recorded or the owner is gone. The batch itself stays recorded.
void ResourceManager::onError(std::int64_t gameId, const qor::Value& result) {
    const auto found = listener.find(gameId);
    if (found == listener.end()) {
        return;
    }
    if (const auto owner = found->second.lock()) {
        owner->onBatchDownloadFinish(result);
    }
}

// Handles only the lazy side of a batch: it makes no threads and starts nothing. Packages already
// installed are marked done and lazy ones are queued, while others keep their status for a later
// prepareBatchDownload(), which finds the same recorded batch.
void ResourceManager::addBatchLazyDownload(const qor::Value& packages, std::string_view tag,
                                           std::int64_t gameId,
                                           const std::shared_ptr<DownloadListener>& owner) {
    listener[gameId] = owner;
    if (!makeGameFolder(tag, gameId)) {
        return;
    }
    const std::string folder = gameFolder(tag, gameId);
    qor::Value batch = batchFor(gameId, packages);
    for (const auto& [key, info] : packages.entries()) {
        const std::string package = key.toText();
        if (!batch.has(key)) {
            batch.set(key, info);
        }
        qor::Value record = batch.get(key);
        if (!hasSafeNames(package, record)) {
            failUnsafePackage(gameId, package, record);
            // One bad package does not keep the rest from being queued.
            continue;
        }
        const std::string token = owner ? owner->readSubPkgVer(gameId, package) : std::string();
        const std::string v = fieldText(record["v"]);
        if (!v.empty() && token == v) {
            setTargets(record, folder, package);
            record["downloadStatus"] = DOWNLOAD_DONE;
        } else if (record["downloadStatus"] != qor::Value(DOWNLOAD_DONE) && isLazy(record)) {
            queueLazy(gameId, tag, folder, package, record);
        }
    }
    if (owner) {
        owner->onAddLazyBatchFinished(gameId, batch);
    }
}

// The answer for a game without a batch, and the table checkDlStatus() starts from, so readers
// find every field in both cases.
qor::Value ResourceManager::idleProgress() {
    return qor::Value::record({{"allFilesCount", 0},
                               {"finishedFilesCount", 0},
                               {"downloadingFile", "unknown"},
                               {"downloadingFileTotal", 0},
                               {"downloadingFileNow", 0},
                               {"downloadTotal", 0},
                               {"downloadNow", 0}});
}

// Counts files over all records but bytes only over packages that have a thread. A finished thread
// at 1000 of 1000 and a running one at 100 of 500 give two files, one finished, and 1100 of 1500
// bytes. A package that was already installed adds to the file counts alone.
qor::Value ResourceManager::checkDlStatus(std::int64_t gameId) {
    qor::Value progress = idleProgress();
    const auto recorded = downloadInfo.find(gameId);
    if (recorded == downloadInfo.end()) {
        return progress;
    }
    const auto& threads = threads_[gameId];
    std::int64_t all = 0, finished = 0, total = 0, now = 0;
    for (const auto& [key, info] : recorded->second.entries()) {
        ++all;
        const auto found = threads.find(key.toText());
        const DownloadThread* thread = found == threads.end() ? nullptr : found->second.get();
        const qor::Value status = info["downloadStatus"];
        if (status == qor::Value(DOWNLOAD_RUNNING) && thread != nullptr) {
            // Refreshes the thread before its byte counts are read below.
            found->second->checkProcess();
            progress["downloadingFile"] = key.toText();
            progress["downloadingFileTotal"] = thread->dltotal;
            progress["downloadingFileNow"] = thread->dlnow;
        } else if (status == qor::Value(DOWNLOAD_DONE)) {
            ++finished;
        }
        // A total of 0 means the length is not known yet, so the package is left out of both sums.
        if (thread != nullptr && thread->dltotal > 0) {
            total += thread->dltotal;
            now += thread->dlnow;
        }
    }
    progress["allFilesCount"] = all;
    progress["finishedFilesCount"] = finished;
    progress["downloadTotal"] = total;
    progress["downloadNow"] = now;
    return progress;
}

// ---- Lazy packages

qor::Value ResourceManager::getLazyDownload() const {
    const std::string text = platform::Preferences::shared().getText(kLazyDownloadsKey);
    const qor::JsonRead read = qor::fromJson(text, qor::JsonMode::OwnFile);
    // Missing or unreadable text gives an empty table, so callers can add to the result without a
    // test.
    return read.ok && read.value.isTable() ? read.value : qor::Value::table();
}

void ResourceManager::setLazyDownload(const qor::Value& list) {
    const qor::JsonWrite written = qor::toJson(list, qor::JsonMode::OwnFile);
    // On failure the list stored before stays as it was.
    if (!written.ok) {
        echoError("ResourceManager: the lazy list cannot be stored: %s", written.error);
        return;
    }
    platform::Preferences& preferences = platform::Preferences::shared();
    preferences.setText(kLazyDownloadsKey, written.text);
    preferences.flush();
}

// Reads the whole list, changes it and writes it back; an entry with the same key is replaced.
void ResourceManager::addLazyDownload(const std::string& key, const qor::Value& info) {
    qor::Value list = getLazyDownload();
    list[key] = info;
    setLazyDownload(list);
}

void ResourceManager::removeLazy(const std::string& key) {
    qor::Value list = getLazyDownload();
    list.erase(key);
    setLazyDownload(list);
}

void ResourceManager::recordLazy(const std::string& key, const qor::Value& info) {
    // Splits at the first underscore, since the id has none and the package may: "12_base_res"
    // gives game 12 and package "base_res".
    const auto split = key.find('_');
    std::int64_t gameId = 0;
    if (split == std::string::npos ||
        !MiniGameRecords::gameIdOf(qor::Value(key.substr(0, split)), gameId)) {
        return;
    }
    const std::string package = key.substr(split + 1);
    const std::string token = fieldText(info["v"]);
    const std::string tag = fieldText(info["downloadTag"]);
    // The tag tells which store holds the package's token. With any other tag nothing is recorded.
    if (tag == kMiniGameTag) {
        MiniGameRecords::setPackageToken(gameId, package, token);
    } else if (tag == kMainGameTag) {
        UpdateManager::recordInstalledToken(package, token);
    }
}

void ResourceManager::reportLazy(int ret, std::string_view msg, const std::string& key,
                                 const qor::Value& info) {
    echoError("ResourceManager: lazy package %s failed: %d %s", key, ret, msg);
    if (gBaseLogic && gBaseLogic->lobbyLogic) {
        gBaseLogic->lobbyLogic->onLazyDownloadFinish(
            ret, qor::Value::record({{"msg", msg}, {"ret", ret}, {"tag", key}, {"info", info}}));
    }
}

void ResourceManager::startLazyDownload() {
    if (platform::Preferences::shared().getText(kLazyDownloadsKey).empty()) {
        echoInfo("ResourceManager:NOTHING TO LazyDownload...");
        return;
    }
    // Walks a list read once, so entries removed from the stored list by fetches that end early do
    // not disturb the loop. No fetch waits for the one before.
    for (const auto& [key, info] : getLazyDownload().entries()) {
        fetchLazy(key.toText(), info);
    }
}

void ResourceManager::fetchLazy(const std::string& key, const qor::Value& info) {
    const std::weak_ptr<ResourceManager> self = weak_from_this();
    // The cache is allowed, so a file left by an earlier run is used instead of being fetched
    // again; it still goes through the digest check. As with pictures, the file name ends in .png
    // or .jpg whatever the package is.
    imgFileDown(
        info["path"].asText(), true,
        [self, key, info](const std::string& file) {
            if (const auto manager = self.lock()) {
                manager->onLazyFetched(key, info, file);
            }
        },
        // A fetch that fails keeps its entry for the next start.
        [key](const std::string&) {
            echoInfo("ResourceManager: lazy package %s not fetched", key);
        });
}

void ResourceManager::onLazyFetched(const std::string& key, const qor::Value& info,
                                    const std::string& file) {
    if (!fileManager().fileExists(file)) {
        reportLazy(kDownloadFailedRet, kFetchFailedMsg, key, info);
        return;
    }
    const std::weak_ptr<ResourceManager> self = weak_from_this();
    // The digest is left to a task that reports back later, so the rest continues in
    // onLazyChecked().
    SlicedTask::checkFile(self, file, fieldText(info["v"]), [self, key, info, file](bool matches) {
        if (const auto manager = self.lock()) {
            manager->onLazyChecked(key, info, file, matches);
        }
    });
}

void ResourceManager::onLazyChecked(const std::string& key, const qor::Value& info,
                                    const std::string& file, bool matches) {
    if (!matches) {
        // The entry stays, so that the package is fetched again at the next start.
        fileManager().removeFile(file);
        reportLazy(kMd5MismatchRet, kMd5MismatchMsg, key, info);
        return;
    }
    const std::string target = info["targetPath"].asText();
    // The target was stored when the package was queued, so it is tested again before anything is
    // unpacked. A target that fails is dropped from the list, since another start would meet the
    // same stored path.
    if (target.empty() || !fileManager().isWritableLocation(target) || !checkDirOK(target)) {
        removeLazy(key);
        reportLazy(kNoFolderRet, kNoFolderMsg, key, info);
        return;
    }
    const std::weak_ptr<ResourceManager> self = weak_from_this();
    SlicedTask::unzip(self, file, target, [self, key, info](bool unpacked) {
        const auto manager = self.lock();
        if (!manager) {
            return;
        }
        // The token is recorded only after a complete unpack, because a recorded token makes later
        // batches treat the package as installed.
        if (unpacked) {
            manager->removeLazy(key);
            recordLazy(key, info);
        } else {
            // Kept for a later start; a half-unpacked package is not counted as placed.
            echoError("ResourceManager: lazy package %s could not be unpacked", key);
        }
    });
}

// ---- Pictures

void ResourceManager::imgFileDown(const std::string& address, bool useCache, ImageDone onDone,
                                  ImageFail onFail) {
    // Holds onFail by reference, so it may be used only before onFail is moved into the request
    // below.
    const auto fail = [&onFail](const std::string& what) {
        if (onFail) {
            onFail(what);
        }
    };
    if (address.empty()) {
        fail(address);
        return;
    }
    // A gif is refused, png stays png, and everything else, a missing extension included, is saved
    // as jpg. An address ending in "a.webp" therefore gives a digest followed by ".jpg", whatever
    // the content is.
    std::string extension = getUrlExtension(address).value_or("");
    if (extension == "gif") {
        fail(address);
        return;
    }
    if (extension != "png") {
        extension = "jpg";
    }
    const std::string file = downloadPath + platform::crypto::md5Hex(address) + "." + extension;
    if (fileManager().fileExists(file)) {
        if (useCache) {
            if (onDone) {
                onDone(file);
            }
            return;
        }
        // Without the cache the old file goes first, so that a failed download cannot leave it
        // looking like the new one.
        fileManager().removeFile(file);
    }
    platform::HttpRequest request;
    request.url = address;
    request.timeout = kImageTimeoutSeconds;
    request.saveTo = file;
    request.owner = std::weak_ptr<const void>(weak_from_this());
    // Captures copies of the address and path and no manager, so it does not touch the manager
    // when it runs.
    request.onComplete = [address, file, onDone = std::move(onDone),
                          onFail = std::move(onFail)](const platform::HttpResult& result) {
        if (result.outcome == platform::HttpOutcome::Completed && isSuccess(result.status)) {
            if (onDone) {
                onDone(file);
            }
            return;
        }
        echoInfo("download fail for %s", address);
        if (onFail) {
            onFail(address);
        }
    };
    platform::Http::shared().send(std::move(request));
}

}  // namespace qorFW
