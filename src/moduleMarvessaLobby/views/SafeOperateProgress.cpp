/*
 * Shows one text in one of two labels, chosen by the type in its data, and can hold a single
 * one-shot timer. timeout_ is the id of the pending timer, with 0 for none; starting another,
 * closing the box and destroying it all cancel what is pending.
 */
#include "moduleMarvessaLobby/views/SafeOperateProgress.h"

#include <string>
#include <utility>

#include "moduleMarvessaLobby/logics/SafeBoxRules.h"
#include "platform/scene/Label.h"

namespace moduleMarvessaLobby {

SafeOperateProgress::SafeOperateProgress(qor::Value data, std::weak_ptr<qorFW::BaseView> relateView)
    : BasePopup("SafeOperateProgress", std::move(data), std::move(relateView)) {}

SafeOperateProgress::~SafeOperateProgress() {
    cancelTimeout();
}

bool SafeOperateProgress::isProgress() const {
    return data["type"] == qor::Value("progress");
}

void SafeOperateProgress::startTimeout(double seconds, std::function<void()> expired) {
    cancelTimeout();
    const std::weak_ptr<SafeOperateProgress> weak = weakSelf<SafeOperateProgress>();
    timeout_ = platform::Scheduler::shared().scheduleOnce(
        [weak, expired = std::move(expired)](double) {
            // The weak reference lets the box die while the timer waits; once locked, self keeps
            // it alive even if expired() closes it.
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // Cleared before expired() runs, so that closing the box from there doesn't cancel the
            // timer now firing, and an id set by a new startTimeout isn't wiped afterwards.
            self->timeout_ = 0;
            expired();
        },
        seconds);
}

void SafeOperateProgress::cancelTimeout() {
    if (timeout_ != 0) {
        platform::Scheduler::shared().cancel(timeout_);
        timeout_ = 0;
    }
}

void SafeOperateProgress::onAssignVars() {
    const auto progress = memberAs<platform::Label>("labelPop2Progress");
    const auto result = memberAs<platform::Label>("labelPop2Result");
    const bool showsProgress = isProgress();
    const std::string kind = data["ret"].toText();
    const std::string text =
        std::string(showsProgress ? safebox::progressText(kind)
                                  : safebox::resultText(data["type"].toText(), data["ret"]));
    // The label not in use is both hidden and emptied, so no layout text remains in it.
    if (progress) {
        progress->setVisible(showsProgress);
        progress->setString(showsProgress ? text : std::string());
    }
    if (result) {
        result->setVisible(!showsProgress);
        result->setString(showsProgress ? std::string() : text);
    }
}

void SafeOperateProgress::onClosePopBox() {
    cancelTimeout();
    BasePopup::onClosePopBox();
}

}  // namespace moduleMarvessaLobby
