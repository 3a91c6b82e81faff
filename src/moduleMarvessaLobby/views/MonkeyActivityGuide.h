#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qorFW/BaseView.h"

namespace platform {
class Node;
}

namespace moduleMarvessaLobby {

// The monkey event's guide: four steps over the main screen, each darkening everything but the
// part it explains and showing a speech bubble beside it. Its steps are placed by the main
// screen's view, which the lobby logic holds weakly for it while it opens.
class MonkeyActivityGuide : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonkeyActivityGuide";
    static constexpr int kSteps = 4;
    // The dark cover's alpha: black at 70 %.
    static constexpr std::uint8_t kCoverAlpha = 179;
    static constexpr const char* kMaskPicture = "images/TongYong/pb_text.png";

    MonkeyActivityGuide(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;

    // The next step, or the guide closes after the last.
    void onPressCloseGuide();
    // The shown step, 1 to kSteps; 0 when none shows.
    int shownStep() const;
    // The dark cover with the shown step's hole; nullptr while there is none.
    std::shared_ptr<platform::Node> cover() const { return cover_.lock(); }

  private:
    void placeSteps(const qorFW::BaseView& main);
    void showStep(int step);
    void cutHole(const platform::Node& area);
    void makeBubble(int step);
    void close();

    std::weak_ptr<platform::Node> cover_;
    std::weak_ptr<platform::Node> bubbleText_;
};

}  // namespace moduleMarvessaLobby
