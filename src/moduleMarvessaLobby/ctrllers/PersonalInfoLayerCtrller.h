#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class PersonalInfoLayer;

// The personal card's controller: the rename count, the nickname and gender saves, the other
// player's avatar, status and follow into that player's room, the signature requests, the
// logout and the developer commands of the signature box.
class PersonalInfoLayerCtrller : public qorFW::BaseCtrller {
  public:
    PersonalInfoLayerCtrller(std::string pageName, std::string moduleName, qor::Value initParam);

    // The nickname being saved (so spelled).
    std::string nikename;
    // The first player of the latest status answer; nil until one arrives.
    qor::Value followData;

    void run() override;

    bool isOwnCard() const;
    // The card's player record: the lobby's own record on the own card, a list row otherwise.
    qor::Value infoData() const;

    void getCharacterNameChange();
    // Saves the gender first, then the nickname, without waiting between them.
    void setCharacterNameCommit(const std::string& nickname, const qor::Value& currSex);
    void setSexCommit(const qor::Value& currSex);
    // The other player's avatar address; the view draws it when it comes.
    void requestOtherFace(const qor::Value& guid);
    void readSignature(const qor::Value& guid);
    void writeSignature(const std::string& text);
    void onPressFollow();
    void logout();
    // The text holds the developer marker while developer mode is on (some code is set).
    static bool isDeveloperText(const std::string& text);
    // A signature text holding the developer marker: the local logout, the command of a code
    // and the card's removal 0.1 s later.
    void runDeveloperText(const std::string& text);

    // The parsed room parameters of a room server, added to it when it has `ext_param_`.
    static void ProcessServerData(qor::Value& serverData);

    // True while the lobby logic's card is the page of this controller.
    bool isShownCard() const;

    void onUserData(const qor::Value& event);
    void onUserDataChange(const qor::Value& event);
    void onVipDataChange(const qor::Value& event);
    void onHeadImage(const qor::Value& event);
    void onBindStatus(const qor::Value& event);
    void onSignatureAck(const qor::Value& event);
    void onPlayerStatus(const qor::Value& event);
    void onServerData(const qor::Value& event);

  private:
    std::shared_ptr<PersonalInfoLayer> cardView() const;
    // The shown card when it is the own card; nullptr on another player's card.
    std::shared_ptr<PersonalInfoLayer> ownCardView() const;
    void registerEvents();
    // Builds the launch record of the followed room and starts its game, unless the forest
    // party room's VIP gate stops a player without VIP.
    void launchFollowed(qor::Value serverData);
    void removeCard() const;
};

}  // namespace moduleMarvessaLobby
