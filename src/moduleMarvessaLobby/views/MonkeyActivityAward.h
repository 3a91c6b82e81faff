#pragma once

#include <memory>
#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class ControlSlider;
}

namespace moduleMarvessaLobby {

// The monkey event's prize eggs: five eggs, each traded for a fixed set of rare monkeys; an egg
// whose set the player holds glows and swings. Pressing an egg asks its question (or gives its
// warning) in the tips popup, which does the exchange. A bar shows the prizes left.
class MonkeyActivityAward : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonkeyActivityAward";
    static constexpr int kEggs = 5;

    MonkeyActivityAward(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;

    // Re-reads the rare-monkey counts, re-lights the eggs and asks for the prizes left.
    void initBaseInfo();
    // Egg 1 to 5.
    void onPressEgg(int egg);
    void onPressClose();
    void onPressPlay();
    // The prizes left as the web service sent them: a number or a text of digits.
    void showRemaining(const qor::Value& count);

    std::shared_ptr<platform::ControlSlider> slider() const { return pSlider_; }

  private:
    // The player's Mars, heaven and foreign monkeys as last read.
    struct MonkeyNum {
        int huoxing = 0;
        int xianjie = 0;
        int yiguo = 0;
    };

    void bindCallbacks();
    void blinkLamps();
    void turnRays();
    void readCounts();
    void lightEggs();
    void makeSlider();
    bool canExchange(int egg) const;
    static bool phoneBound();

    MonkeyNum monkeyNum_;
    std::shared_ptr<platform::ControlSlider> pSlider_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
