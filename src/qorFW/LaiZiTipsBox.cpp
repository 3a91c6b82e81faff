#include "qorFW/LaiZiTipsBox.h"

#include "platform/storage/Preferences.h"
#include "qorFW/BaseView.h"

namespace qorFW {

LaiZiTipsBox::LaiZiTipsBox(int gameType, int level, LaiZiTipsCalls calls,
                           std::weak_ptr<BaseView> view)
    : gameType_(gameType), level_(level), calls_(std::move(calls)), view_(std::move(view)) {
    setCallback("onPressNoTipAgain", [this](platform::Node*, int) { onPressNoTipAgain(); });
    setCallback("onPressBack", [this](platform::Node*, int) { onPressBack(); });
    setCallback("onPressConfirm", [this](platform::Node*, int) { onPressConfirm(); });
}

void LaiZiTipsBox::goOn(int gameType, int level, const LaiZiTipsCalls& calls) {
    if (gameType == 0) {
        if (calls.initRobotInfo) {
            calls.initRobotInfo(1);
        }
        return;
    }
    if (calls.startGameByTypLevel2) {
        calls.startGameByTypLevel2(gameType, level);
    }
}

void LaiZiTipsBox::onPressNoTipAgain() {
    if (const auto mark = member("spriteNoTipAgain")) {
        mark->setVisible(!mark->isVisible());
    }
}

void LaiZiTipsBox::storeAndClose() {
    const auto mark = member("spriteNoTipAgain");
    auto& preferences = platform::Preferences::shared();
    preferences.setBoolean("laizitip", mark && mark->isVisible());
    preferences.flush();
    if (const auto view = view_.lock(); view && view->currentPopBox() == shared_from_this()) {
        view->closePopBox();
    }
}

void LaiZiTipsBox::onPressBack() {
    const auto self = shared_from_this();
    storeAndClose();
    if (gameType_ == 0 && calls_.showWanFa) {
        calls_.showWanFa();
    }
}

void LaiZiTipsBox::onPressConfirm() {
    const auto self = shared_from_this();
    storeAndClose();
    goOn(gameType_, level_, calls_);
}

}  // namespace qorFW
