#pragma once

#include <memory>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"
#include "qorFW/LayoutOwner.h"

namespace qorFW {
class BaseView;
}

namespace moduleMarvessaLobby {

// The login-award turntable, a widget its host view puts into its root: six award segments,
// sixteen blinking lamps and a turning back light. The wheel always comes to rest on the
// segment chosen beforehand (`result_index_`); coins then fly from it to the award counter and
// an enter-game control leads into the lobby. Steps, lamps, light and flight are actions of the
// widget's nodes, which end with them.
class DailyLoginReward : public qorFW::LayoutOwner {
  public:
    static constexpr const char* kLayout = "interfaces/DailyLoginReward.ccbi";
    static constexpr int kSegments = 6;
    static constexpr int kLamps = 16;
    static constexpr int kCoins = 10;

    // What the host's controller says was actually granted: {all_items_}, or nil.
    class AwardSource {
      public:
        virtual ~AwardSource() = default;
        virtual qor::Value getAwardData() const = 0;
    };

    // The pointer's motion.
    struct RotateData {
        double singleRotate = 60;
        int circleNum = 4;
        double addRotate = 360.0 * 4;
        double resultRotate = 0;
        double currRotate = 0;
    };

    // `initParam`: {pos, loginAwardData: {all_items_, result_index_}}.
    static std::shared_ptr<DailyLoginReward> create(const std::shared_ptr<qorFW::BaseView>& host,
                                                    std::weak_ptr<const AwardSource> awards,
                                                    qor::Value initParam);

    void onPressStart();
    void onPressStop();
    void onPressEnterGame();
    void getAwardAni();

    const RotateData& rotateData() const { return rotateData_; }
    std::shared_ptr<platform::Node> root() const { return root_.lock(); }

  private:
    DailyLoginReward(std::weak_ptr<qorFW::BaseView> host, std::weak_ptr<const AwardSource> awards,
                     qor::Value initParam);

    void init();
    void initBaseInfo();
    void initColorLightAni();
    void initBackLightAni();
    void initCoinData();
    void showTurnTableAni();
    int resultIndex() const;
    qor::Value resultItem() const;
    // Runs `fast` steps of 0.1 s, disables the stop button, runs `slow` steps of 0.3 s, then
    // the award animation.
    void runSteps(int fast, int slow);
    void step();
    void flyCoins();
    void landCoin(int index);
    void showEnterGame();
    void lightLamps(bool evenOn);

    std::weak_ptr<qorFW::BaseView> host_;
    std::weak_ptr<const AwardSource> awards_;
    qor::Value initParam_;
    std::weak_ptr<platform::Node> root_;
    RotateData rotateData_;
    platform::Vec2 awardPlace_;
    platform::Vec2 enterPlace_;
};

}  // namespace moduleMarvessaLobby
