#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

class CreatePaiJuLayerCtrller;
class PaiJuGameList;
class PaiJuSlider;

// The private-room creation page: the game (one private-room server), the stake, the duration
// and for Texas Hold'em the admission level on sliders, the price in gold diamonds (item 84) and
// the player's coins; its create button launches the game module with a create request.
class CreatePaiJuLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "CreatePaiJuLayer";
    static constexpr int kScoreRoomButton = 1;
    static constexpr int kCoinRoomButton = 2;
    static constexpr int kPickerMaskTag = 100;

    CreatePaiJuLayer(std::string pageName, std::string moduleName, qor::Value initParam);
    ~CreatePaiJuLayer() override;

    // The chosen private-room server; nil when there is none.
    qor::Value selectRoomData;
    bool isScoreRoom = true;
    bool isFirstInCoinRoom = true;
    // The table's price in item 84.
    double needMoney = 0;
    // The sliders that carry a drag listener.
    std::vector<std::shared_ptr<PaiJuSlider>> canTouchLayerList;

    void onDidLoadFromCCB() override;
    void onInitView() override;
    void onRemovePage() override;
    void onPressKeyBack() override;

    void onPressSelectGame();
    void onPressRemove();
    void onPressXiaLa();
    void onPressSetting(platform::Node* button);
    void onPressRadio(platform::Node* button);
    void onPressTimeSet(platform::Node* markerOrKnob);
    void onPressCreatePaiJu();
    void onPressBack();

    // Lays the page out for the chosen server's game and gives its sliders their listeners.
    void onSelectNode();
    void onPressAdmissionSet(int stop);
    void setCostMoneyValue();

    const std::shared_ptr<PaiJuSlider>& timeSlider() const { return time2_; }
    const std::shared_ptr<PaiJuSlider>& betSlider() const { return bet_; }
    const std::shared_ptr<PaiJuSlider>& scoreSlider() const { return score_; }
    const std::shared_ptr<PaiJuSlider>& admissionSlider() const { return admission_; }
    std::shared_ptr<PaiJuGameList> gameList() const { return gameList_; }

  private:
    std::shared_ptr<CreatePaiJuLayerCtrller> createCtrller() const;
    bool isTexas() const;
    bool isFamily() const;
    qor::Value roomTypes() const;
    qor::Value roomType(const std::shared_ptr<PaiJuSlider>& slider) const;
    // The price text of the chosen stops; none without a room type or a duration at the
    // duration stop, or for random blinds whose cost has no second part after "#": such a stop
    // is a configuration error.
    std::optional<std::string> priceText() const;
    double coins() const;

    void makeSliders();
    void makeRandomLabel();
    void makePickerTouches();
    void makeEditBox(const char* group, const char* place, const char* name);
    void fillStopLabels();
    void listen(const std::shared_ptr<PaiJuSlider>& slider);
    void selectStop(const std::shared_ptr<PaiJuSlider>& slider, int stop);
    void applyStops();
    void validateScore();
    void showBlinds(const qor::Value& type);
    void layOutCost();
    void enterCoinRoom(platform::Node* button);
    void closeDropDown();
    void closePicker();
    void onGameChosen(const qor::Value& server);
    // Shows why no table can be created now; false when one can.
    bool refusesCreate();
    void create();

    std::shared_ptr<PaiJuSlider> time2_;
    std::shared_ptr<PaiJuSlider> bet_;
    std::shared_ptr<PaiJuSlider> score_;
    std::shared_ptr<PaiJuSlider> admission_;
    std::shared_ptr<PaiJuSlider> time1_;
    std::shared_ptr<PaiJuGameList> gameList_;
    std::weak_ptr<platform::Node> randomLabel_;
    double timeNodeLayoutY_ = 0;
};

}  // namespace moduleMarvessaLobby
