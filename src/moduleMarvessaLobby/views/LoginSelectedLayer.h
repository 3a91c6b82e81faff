#pragma once

#include <memory>
#include <string>

#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The login choice popup: one button per loaded session plugin in the plugins' order (text
// buttons in nd_login, the QQ and Weibo icons in nodeMyLogin), the customer-service lines and
// the app version.
class LoginSelectedLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "LoginSelectedLayer";

    LoginSelectedLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void initBaseInfo();
    void createDengLuNodeMain();
    // One cell of the layout tables: {name, x, y, colour, size} and, for a text button, znName.
    void createDengLuNode(const qor::Value& slot);
    void createDengLuNodeMyLogin(const qor::Value& slot);
    void initKefu();
    void onPressClose();
    void onPressCancelLogin();

  private:
    void pressSession(const std::string& name);
    std::string buttonText(const qor::Value& entry) const;
};

}  // namespace moduleMarvessaLobby
