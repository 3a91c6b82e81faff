#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "qorFW/BaseView.h"

namespace platform {
class TableView;
class TableViewCell;
}  // namespace platform

namespace moduleMarvessaLobby {

// The activity scene: the operator's activities as a list, each opening its page in the host's
// web view over the whole screen.
class HuoDongScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "HuoDongScene";
    static constexpr const char* kWaitingKey = "HuoDong";
    static constexpr double kRowHeight = 168;

    HuoDongScene(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    // Builds the list from the reply, one row per entry in reply order.
    void showList(const qor::Value& entries);
    void onPressItem(std::size_t index);
    void onPressBack();
    void onPressBack2();
    void onWebViewCallback(const std::string& text);

    bool isInWebView = false;
    std::shared_ptr<platform::TableView> list() const { return list_.lock(); }

  private:
    std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table, std::size_t index);
    void fillRow(platform::TableViewCell& cell, std::size_t index);
    void closePage();

    qor::Value entries_;
    std::weak_ptr<platform::TableView> list_;
    // The owners of the rows' layouts, one a cell; they live as long as the view.
    std::vector<std::shared_ptr<qorFW::LayoutOwner>> rowOwners_;
};

}  // namespace moduleMarvessaLobby
