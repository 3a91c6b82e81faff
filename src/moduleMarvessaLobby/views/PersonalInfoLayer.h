#pragma once

#include <memory>
#include <string>

#include "moduleMarvessaLobby/views/PersonalInfoBackpack.h"
#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace platform {
class EditBox;
class Node;
}  // namespace platform

namespace moduleMarvessaLobby {

class PersonalInfoLayerCtrller;

// The personal card: the own player's profile with rename, gender, avatar, id copy, shop,
// logout, backpack and mailbox tabs, or another player's read-only profile with follow; the
// signature line on both, editable on the own card.
class PersonalInfoLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "PersonalInfoLayer";
    // Characters of a nickname, on the card and in the edit box.
    static constexpr int kNicknameLength = 7;
    // Characters of a signature.
    static constexpr int maxlength = 50;

    PersonalInfoLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onAssignVars() override;
    void onInitView() override;

    // ---- what the controller calls
    void initBaseInfo();
    void updateBindingStatus(const qor::Value& reply);
    void updateMoney(const qor::Value& coins);
    void updateItem(const qor::Value& items);
    void updateVIPData(const qor::Value& vipData);
    void updataHeadInfo(const qor::Value& result);
    void updateNameChange(const qor::Value& count);
    // The nickname reply: saved, or refused (the stored nickname comes back).
    void updateNickName(const std::string& nickname, bool saved);
    void onUpdateSexInfo(const qor::Value& sex);
    void updatePlayerStatus(const qor::Value& status);
    void updateSign(const qor::Value& answer);
    void updateBackpackInfo(const qor::Value& items);
    // Where the player's achievement list goes. The card has no place for achievements: it shows
    // none of them.
    void showPersonalAchieve(const qor::Value&) {}
    // Draws the picture (a local file, else fetched first) inside the avatar mask.
    void drawAvatar(const std::string& picture);

    // ---- the card's own steps
    void ChangeGender(const qor::Value& sex);
    // Tab 1 base info, 2 backpack, 3 mailbox.
    void baseInfoMenuOnClick(int tab);
    void hideNameEditBox();
    void initBackpackInfo();
    void initMailBox();
    void showSignEditBox();

    // The gender record of the card: the saved `sex` and `currSex` chosen while editing.
    qor::Value userData;
    // Nickname edit mode.
    bool bSave = false;
    // The signature label's text when editing began.
    std::string oldSign;

    std::shared_ptr<platform::EditBox> nameEditBox() const { return editbox_person_name_.lock(); }
    std::shared_ptr<platform::EditBox> signEditBox() const { return editbox_person_sign_.lock(); }
    const PersonalInfoBackpack& backpack() const { return backpack_; }

  private:
    std::shared_ptr<PersonalInfoLayerCtrller> cardCtrller() const;
    bool isOwnCard() const;
    void bindCallbacks();
    void fillOwnCard(const qor::Value& record);
    void fillLoggedOutCard();
    void fillOtherCard(const qor::Value& record);
    void showLevel(const qor::Value& level);
    void showVipLevel(const qor::Value& level, bool withTip);
    void enableOwnButtons(bool enabled);
    void drawAvatarFile(const std::string& file);
    // True after the sound, when the player is logged in; otherwise the login choice opens.
    bool loggedInAfterSound(bool sound = true) const;
    void onPressName();
    void onPressNameConfirm();
    void onPressGender();
    void onPressLogout();
    void onNameBoxEvent(int event);
    void onSignBoxEvent(int event);
    void moveTabMarker(int tab);

    std::weak_ptr<platform::EditBox> editbox_person_name_;
    std::weak_ptr<platform::EditBox> editbox_person_sign_;
    std::weak_ptr<platform::Node> avatarHolder_;
    PersonalInfoBackpack backpack_;
};

}  // namespace moduleMarvessaLobby
