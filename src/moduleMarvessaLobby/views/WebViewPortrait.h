#pragma once

#include <string>

#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The portrait web page: the help and feedback page delivered with the app, in the host's web
// view over the whole screen; the page's "CLOSE" or the back key return to the lobby. The
// desktop has no web view and shows only the layout behind it.
class WebViewPortrait : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "WebViewPortrait";
    static constexpr const char* kPage = "interfaces/webRes/index_41.html";
    static constexpr const char* kNoVipPage = "interfaces/webRes/index_ios.html";

    WebViewPortrait(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void onWebViewCallback(const std::string& text);
    void onPressBack();

    // The record handed to the page beside its address.
    qor::Value pageParameters() const;

  private:
    void backToLobby();
};

}  // namespace moduleMarvessaLobby
