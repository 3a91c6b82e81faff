#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace qorFW {

// Installs the finished batch of a game module, one package after the other, each only after
// the MD5 of its file was checked (a slice a frame): a code package is copied whole to its
// codeTarget, a resource package unpacked into its targetPath. A package's token is written
// only once it is in place (a lazy package's when it arrives later); the first package that cannot
// be placed ends the install as failed, and nothing of it is recorded. Made with std::make_shared
// through install().
class ModuleInstaller : public std::enable_shared_from_this<ModuleInstaller> {
  public:
    struct Options {
        // Remove targetPath + package name + "/" before a resource package is unpacked.
        bool clearPackageFolder = false;
    };
    // Stores the installed token of a package.
    using WriteToken = std::function<void(const std::string& package, const std::string& token)>;
    // ret 0 with the installed `code` and `resDir` (each absent when no package gave it), or
    // {ret -11, msg, gameId}.
    using Done = std::function<void(const qor::Value& result)>;

    static constexpr std::string_view kDownloadMissingMsg = "下载文件失败";
    static constexpr std::string_view kInstallFailedMsg =
        "更新文件失败，您的手机可能装有一些软件限制了更新功能";

    static void install(std::weak_ptr<const void> owner, std::int64_t gameId,
                        const qor::Value& packages, Options options, WriteToken writeToken,
                        Done done);

    ModuleInstaller(std::weak_ptr<const void> owner, std::int64_t gameId,
                    const qor::Value& packages, Options options, WriteToken writeToken, Done done);

  private:
    void next();
    void installCode(const std::string& package, const qor::Value& record);
    void installResources(const std::string& package, const qor::Value& record);
    void placed(const std::string& package, const qor::Value& record);
    void fail(std::string_view msg);
    void finish();
    // Runs the step after a check, when the installer and its owner are still there.
    std::function<void(bool)> then(std::function<void(ModuleInstaller&, bool)> step);

    std::weak_ptr<const void> owner_;
    std::int64_t gameId_;
    std::vector<std::pair<std::string, qor::Value>> packages_;
    std::size_t next_ = 0;
    Options options_;
    WriteToken writeToken_;
    Done done_;
    qor::Value installed_ = qor::Value::table();
};

}  // namespace qorFW
