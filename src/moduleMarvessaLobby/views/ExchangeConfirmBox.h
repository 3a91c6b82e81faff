#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {

// The payment assistant box: it asks to confirm a quick purchase, an SMS payment or a voucher
// exchange, keeps the player company while a payment runs and tells the outcome. Its kind is
// the `type` of its parameter; the confirm callback and the asking goods cell come beside it.
class ExchangeConfirmBox : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "ExchangeConfirmBox";
    static constexpr const char* kContentFont = "Helvetica";
    static constexpr double kContentFontSize = 24;
    static constexpr const char* kOtherPayTitle = "更换方式";

    ExchangeConfirmBox(std::string pageName, std::string moduleName, qor::Value initParam);

    // The goods cell that asked for an exchange; held weakly.
    void setItemOwner(std::weak_ptr<qorFW::LayoutOwner> owner) { itemOwner_ = std::move(owner); }

    void onInitView() override;
    void onRemovePage() override;
    void onPressConfirm();
    void onPressResult();
    void onPressKefu();
    void onPressCloseConfirm();
    void close();

  private:
    std::int64_t kind() const;
    void showResultForm();
    void showPaying();
    void showFailed();
    void showContent(const std::string& text);
    // Kind 13's payment, at most once.
    void runConfirmCallback();
    // The voucher exchange of the asking goods.
    void exchange();
    void onExchangeReply(const qor::Value& reply);
    static void updateGoodsCell(const std::shared_ptr<qorFW::LayoutOwner>& cell,
                                const qor::Value& goods, const qor::Value& reply);
    void removeAtOnce();

    std::weak_ptr<qorFW::LayoutOwner> itemOwner_;
    bool confirmed_ = false;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
