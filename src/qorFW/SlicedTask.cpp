/*
 * Spreads long work over frames: a repeating timer calls a step until it reports something other
 * than Running, then the timer is cancelled and the completion gets true or false. The MD5 check
 * and the unpacking are both built on run; their step closures share one worker object that
 * carries the progress from frame to frame. Failures known at the start also go through run, as a
 * step that fails on its first call, so callers get every result the same way.
 */
#include "qorFW/SlicedTask.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/storage/Files.h"
#include "platform/storage/ZipUnpacker.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {
namespace {

namespace fs = std::filesystem;

struct Running {
    // Watched for expiry only; the task does not keep its owner alive.
    std::weak_ptr<const void> owner;
    SlicedTask::Step step;
    SlicedTask::Done done;
    platform::Scheduler::TimerId timer = 0;
};

void tick(const std::shared_ptr<Running>& running) {
    if (running->owner.expired()) {
        platform::Scheduler::shared().cancel(running->timer);
        return;
    }
    const platform::SliceState state = running->step();
    if (state == platform::SliceState::Running) {
        return;
    }
    // The timer repeats, so it is cancelled before the completion, which may itself start new
    // work.
    platform::Scheduler::shared().cancel(running->timer);
    const SlicedTask::Done done = std::move(running->done);
    if (done) {
        done(state == platform::SliceState::Done);
    }
}

// The real folder to unpack into, when it is a folder inside the writable folder.
std::string unpackFolder(const std::string& folder) {
    // canonical resolves links and "..", so the location test sees the real place; a missing
    // folder gives an error code here, not an exception.
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    if (error || !fs::is_directory(real, error) ||
        !platform::Files::shared().isWritableLocation(real.string())) {
        echoError("unzip refused: %s is not a folder inside the writable folder", folder);
        return {};
    }
    return real.string();
}

}  // namespace

void SlicedTask::run(std::weak_ptr<const void> owner, Step step, Done done) {
    auto running = std::make_shared<Running>();
    running->owner = std::move(owner);
    running->step = std::move(step);
    running->done = std::move(done);
    // The timer holds the work; the work holds the timer's id only.
    running->timer =
        platform::Scheduler::shared().schedule([running](double) { tick(running); }, 0);
}

void SlicedTask::checkFile(std::weak_ptr<const void> owner, const std::string& path,
                           const std::string& md5, Done done) {
    if (md5.empty() || !platform::Files::shared().fileExists(path)) {
        run(
            std::move(owner), [] { return platform::SliceState::Failed; }, std::move(done));
        return;
    }
    auto digest = std::make_shared<platform::FileDigest>(path);
    // The step feeds the digest and the completion reads it, so both hold it. The comparison is
    // exact, letter case included.
    run(
        std::move(owner), [digest] { return digest->step(kSliceBytes); },
        [digest, md5, done = std::move(done)](bool ok) {
            if (done) {
                done(ok && digest->hex() == md5);
            }
        });
}

void SlicedTask::unzip(std::weak_ptr<const void> owner, const std::string& zipPath,
                       const std::string& folder, Done done) {
    const std::string real = unpackFolder(folder);
    auto unpacker = std::make_shared<platform::ZipUnpacker>(zipPath, real);
    // An empty folder name skips open; a failed open is reported by the first step.
    const bool opened = !real.empty() && unpacker->open();
    run(
        std::move(owner),
        [unpacker, opened] {
            return opened ? unpacker->step(kSliceBytes) : platform::SliceState::Failed;
        },
        std::move(done));
}

}  // namespace qorFW
