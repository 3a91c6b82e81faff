#include "moduleMarvessaLobby/logics/MonkeySynthesisOptions.h"

#include "moduleMarvessaLobby/logics/LobbyLogic.h"

namespace moduleMarvessaLobby {
namespace {

using PopType = LobbyLogic::MonkeyActivityPopType;

constexpr int kReleaseWidth = 40;
constexpr int kReserveWidth = 30;

}  // namespace

void MonkeySynthesisOptions::reset(int points, int cards) {
    points_ = points;
    cards_ = cards;
    chosenType_ = -1;
    betOn_ = false;
}

int MonkeySynthesisOptions::reserved() const {
    return (chosenType_ >= 0 ? kOptionCost : 0) + (betOn_ ? kOptionCost : 0);
}

bool MonkeySynthesisOptions::canReserve() const {
    return points_ - reserved() >= kOptionCost;
}

MonkeySynthesisOptions::Press MonkeySynthesisOptions::refusal() const {
    Press press;
    press.refusalKind = cards_ > 0 ? PopType::NormalSysthesisConfirm : PopType::IntegralNotEnough;
    return press;
}

MonkeySynthesisOptions::Press MonkeySynthesisOptions::moved(bool wasOn, bool isOn) {
    Press press;
    press.allowed = true;
    if (wasOn && !isOn) {
        press.numberText = "+5";
        press.numberWidth = kReleaseWidth;
    } else if (!wasOn && isOn) {
        press.numberText = "-5";
        press.numberWidth = kReserveWidth;
    }
    return press;
}

MonkeySynthesisOptions::Press MonkeySynthesisOptions::choose(int type) {
    const bool wasOn = chosenType_ >= 0;
    if (!wasOn && !canReserve()) {
        return refusal();
    }
    chosenType_ = chosenType_ == type ? -1 : type;
    return moved(wasOn, chosenType_ >= 0);
}

MonkeySynthesisOptions::Press MonkeySynthesisOptions::bet() {
    const bool wasOn = betOn_;
    if (!wasOn && !canReserve()) {
        return refusal();
    }
    betOn_ = !betOn_;
    return moved(wasOn, betOn_);
}

}  // namespace moduleMarvessaLobby
