#pragma once

#include <memory>

namespace qorFW {
class BaseView;
}

namespace moduleMarvessaLobby {

// What a game screen hands the trumpet bar's run: the view that addGongGao filled, and whether
// a run of queued lines is under way on it. The screen owns it; the run holds it weakly.
struct TrumpetBarHolder {
    std::weak_ptr<qorFW::BaseView> view;
    bool trumpetOnAction = false;
};

}  // namespace moduleMarvessaLobby
