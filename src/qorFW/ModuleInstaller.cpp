#include "qorFW/ModuleInstaller.h"

#include <utility>

#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/RecordText.h"
#include "qorFW/SlicedTask.h"

namespace qorFW {
namespace {

constexpr int kInstallFailedRet = -11;

}  // namespace

void ModuleInstaller::install(std::weak_ptr<const void> owner, std::int64_t gameId,
                              const qor::Value& packages, Options options, WriteToken writeToken,
                              Done done) {
    const auto installer = std::make_shared<ModuleInstaller>(
        std::move(owner), gameId, packages, options, std::move(writeToken), std::move(done));
    installer->next();
}

ModuleInstaller::ModuleInstaller(std::weak_ptr<const void> owner, std::int64_t gameId,
                                 const qor::Value& packages, Options options, WriteToken writeToken,
                                 Done done)
    : owner_(std::move(owner)),
      gameId_(gameId),
      options_(options),
      writeToken_(std::move(writeToken)),
      done_(std::move(done)) {
    for (const auto& [key, record] : packages.entries()) {
        packages_.emplace_back(key.toText(), record);
    }
}

std::function<void(bool)> ModuleInstaller::then(std::function<void(ModuleInstaller&, bool)> step) {
    // The pending check holds the installer; the installer holds nothing of the check.
    return [self = shared_from_this(), step = std::move(step)](bool ok) {
        if (!self->owner_.expired()) {
            step(*self, ok);
        }
    };
}

void ModuleInstaller::next() {
    if (next_ == packages_.size()) {
        finish();
        return;
    }
    const auto& [package, record] = packages_[next_++];
    const qor::Value type = record["type"].toNumber();
    if (type == qor::Value(0)) {
        installCode(package, record);
    } else if (type == qor::Value(1)) {
        installResources(package, record);
    } else {
        echoError("MiniGameManager: package %s of game %d has an unknown type", package, gameId_);
        next();
    }
}

void ModuleInstaller::installCode(const std::string& package, const qor::Value& record) {
    const std::string downloaded = record["unzipFileName"].asText();
    const std::string target = record["codeTarget"].asText();
    if (downloaded.empty() || target.empty()) {
        echoError("MiniGameManager: nothing to install for package %s of game %d", package,
                  gameId_);
        if (!target.empty()) {
            installed_["code"] = target;
        }
        placed(package, record);
        return;
    }
    platform::Files& files = platform::Files::shared();
    if (!files.fileExists(downloaded)) {
        fail(kDownloadMissingMsg);
        return;
    }
    files.removeFile(target);
    if (!files.copyFile(downloaded, target)) {
        fail(kInstallFailedMsg);
        return;
    }
    // The copy is what later starts mount: it must be the package the service listed.
    SlicedTask::checkFile(owner_, target, fieldText(record["v"]),
                          then([package, record, target](ModuleInstaller& self, bool ok) {
                              if (!ok) {
                                  platform::Files::shared().removeFile(target);
                                  self.fail(kInstallFailedMsg);
                                  return;
                              }
                              self.installed_["code"] = target;
                              self.placed(package, record);
                          }));
}

void ModuleInstaller::installResources(const std::string& package, const qor::Value& record) {
    const std::string downloaded = record["unzipFileName"].asText();
    const std::string target = record["targetPath"].asText();
    if (downloaded.empty()) {
        if (!target.empty()) {
            installed_["resDir"] = target;
        }
        placed(package, record);
        return;
    }
    SlicedTask::checkFile(
        owner_, downloaded, fieldText(record["v"]),
        then([package, record, downloaded, target](ModuleInstaller& self, bool ok) {
            if (!ok || target.empty() || !checkDirOK(target)) {
                self.fail(kInstallFailedMsg);
                return;
            }
            if (self.options_.clearPackageFolder && checkDirExists(target + package + "/")) {
                rmDir(target + package + "/");
            }
            SlicedTask::unzip(self.owner_, downloaded, target,
                              self.then([package, record, target](ModuleInstaller& me, bool done) {
                                  if (!done) {
                                      me.fail(kInstallFailedMsg);
                                      return;
                                  }
                                  me.installed_["resDir"] = target;
                                  me.placed(package, record);
                              }));
        }));
}

void ModuleInstaller::placed(const std::string& package, const qor::Value& record) {
    // A lazy package was only queued with the batch: its token is written once it has arrived.
    const bool queued =
        record["isLazy"].toNumber() == qor::Value(1) && !record["unzipFileName"].isText();
    if (writeToken_ && !queued) {
        writeToken_(package, fieldText(record["v"]));
    }
    next();
}

void ModuleInstaller::fail(std::string_view msg) {
    echoError("MiniGameManager: game %d not installed: %s", gameId_, msg);
    if (done_) {
        const Done done = std::move(done_);
        done(qor::Value::record({{"msg", msg}, {"ret", kInstallFailedRet}, {"gameId", gameId_}}));
    }
}

void ModuleInstaller::finish() {
    installed_["ret"] = 0;
    installed_["gameId"] = gameId_;
    if (done_) {
        const Done done = std::move(done_);
        done(installed_);
    }
}

}  // namespace qorFW
