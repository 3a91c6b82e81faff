#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "moduleMarvessaLobby/logics/MonkeySynthesisOptions.h"
#include "qorFW/BaseView.h"

namespace platform {
class Label;
}

namespace moduleMarvessaLobby {

class LobbyLogic;

// The monkey event's main screen: the counts of the six event items, the result choice and
// sure success, the synthesis with its cost question, answer and outcome animation, the stove's
// bubble, and the buttons of the event's popups. A touch shield over the controls keeps the
// screen still while a synthesis runs.
class MonkeyActivity : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "MonkeyActivity";

    MonkeyActivity(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;

    // Reloads the counts from the player record and clears both options.
    void initBaseInfo();
    void onPressChoose(int tag);
    void onPressBet();
    void onPressSynthesis();
    void onPressShowDialog();
    void onPressClose();
    // The cost question of a synthesis with a card, or with points.
    void showSynthesisCostConfirm(bool usePoints);
    // Sends the synthesis of the chosen options and waits for its answer at most 10 s.
    void sendSynthesis(int flag);
    void onSynthesisAnswer(const qor::Value& message);
    void onBindStatus(const qor::Value& ret);
    void setShield(bool on);
    bool shieldOn() const { return shieldOn_; }
    // The outcome animation; type is the made monkey (0 to 2) of a success.
    void playSynthesisAni(bool success, int type = 0);
    // A floating signed number over a count label, which then changes by it.
    void showNumberAni(const std::shared_ptr<platform::Label>& label, const std::string& text,
                       int width);
    // Seeds the draws of the stove lines and the music.
    void seedRandom(std::uint32_t seed) { random_.seed(seed); }
    std::mt19937& random() { return random_; }

    const MonkeySynthesisOptions& options() const { return options_; }
    // Unset until the bind status arrives.
    std::optional<bool> bBinded;
    // The heights of the made monkey and of the stove's bubble before they began to jump; unset
    // until first saved, each restored before the next animation of its sprite.
    std::optional<double> srcY;
    std::optional<double> srcDialogY;

  private:
    void bindCallbacks();
    void setUpShield();
    void placeRecordButton();
    void openGuideOnFirstVisit();
    void showCounts();
    void showChoice();
    void showBet();
    void applyPress(const MonkeySynthesisOptions::Press& press, const std::string& hintKey,
                    const char* hintText);
    void openTips(int kind, std::string_view text = {}, const std::vector<std::string>& marks = {});
    void releaseSynthesis(int kind, std::string_view text);
    void onSynthesisTimeout();
    void resetShowSprites();
    void flyMonkeys();
    void explode(bool success, int type);
    void showOutcome(bool success, int type);
    void jumpInPlace(int type);
    void startStarBurst();
    void finishOutcome(bool success);
    // The login test of the popup buttons: false, with the login choice opened, when logged out.
    bool loggedIn() const;
    std::string accountId() const;

    MonkeySynthesisOptions options_;
    bool shieldOn_ = false;
    bool waitingAnswer_ = false;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace moduleMarvessaLobby
