/*
 * Chains three steps for one package: mount vets the path, SlicedTask::checkFile compares the
 * token, and unpack refills the folder and adds it to the search paths. Each step starts only once
 * the one before it has succeeded, so the old folder stays untouched until the token has matched.
 * A failure at any step is logged and ends the chain.
 */
#include "qorFW/ModuleMount.h"

#include <utility>

#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/FileHelpers.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/SafePathNames.h"
#include "qorFW/SlicedTask.h"

namespace qorFW {
namespace {

constexpr std::string_view kZip = ".zip";

void unpack(const std::weak_ptr<const void>& owner, const std::string& code,
            ModuleMount::Done done) {
    const std::string folder = ModuleMount::mountFolder(code);
    if (checkDirExists(folder)) {
        // Clearing an earlier unpacking keeps files that the new package lacks from staying in the
        // search folder.
        rmDir(folder);
    }
    if (!checkDirOK(folder)) {
        echoError("ModuleMount: cannot make %s", folder);
        // Failing through a task keeps the promise that done runs on a later frame, and not once
        // the owner has gone.
        SlicedTask::run(
            owner, [] { return platform::SliceState::Failed; }, std::move(done));
        return;
    }
    SlicedTask::unzip(owner, code, folder, [folder, done = std::move(done)](bool unpacked) {
        if (unpacked) {
            platform::Files::shared().addSearchPath(folder);
        } else {
            echoError("ModuleMount: %s could not be unpacked", folder);
        }
        if (done) {
            done(unpacked);
        }
    });
}

}  // namespace

std::string ModuleMount::packageName(const std::string& code) {
    const std::size_t slash = code.rfind('/');
    const std::string file = slash == std::string::npos ? code : code.substr(slash + 1);
    if (!file.ends_with(kZip)) {
        return {};
    }
    // ".../abc/abc.zip" gives "abc"; a bare ".zip" leaves an empty name, which mount refuses.
    const std::string name = file.substr(0, file.size() - kZip.size());
    return isSafePathComponent(name) ? name : std::string();
}

std::string ModuleMount::mountFolder(const std::string& code) {
    // Needs a path that packageName accepted, since the last four characters are cut whatever they
    // are: "a/b.zip" becomes "a/b/".
    return code.substr(0, code.size() - kZip.size()) + "/";
}

void ModuleMount::mount(std::weak_ptr<const void> owner, const std::string& code,
                        const std::string& token, Done done) {
    if (packageName(code).empty() || !platform::Files::shared().isWritableLocation(code)) {
        echoError("ModuleMount: %s is not an installed code package", code);
        SlicedTask::run(
            owner, [] { return platform::SliceState::Failed; }, std::move(done));
        return;
    }
    SlicedTask::checkFile(owner, code, token,
                          [owner, code, done = std::move(done)](bool matches) mutable {
                              if (!matches) {
                                  echoError("ModuleMount: %s does not match its token", code);
                                  if (done) {
                                      done(false);
                                  }
                                  return;
                              }
                              unpack(owner, code, std::move(done));
                          });
}

}  // namespace qorFW
