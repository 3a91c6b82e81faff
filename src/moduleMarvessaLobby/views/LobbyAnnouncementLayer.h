#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qorFW/BaseView.h"

namespace platform {
class ScrollView;
}  // namespace platform

namespace moduleMarvessaLobby {

// The announcements popup: the lobby's notices as an accordion, one title row a notice, at most
// one notice open with its quoted passages highlighted.
class LobbyAnnouncementLayer : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "LobbyAnnouncementLayer";
    LobbyAnnouncementLayer(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    // Opens the first notice, closes the others and builds the list from its top.
    void showFirstNotice();
    void updateScrollView(bool reset);
    void onPressClose();
    void onPressBack();

    // Opens entry `index` and closes the others, or closes it when it was open; rebuilds the list.
    void toggle(std::size_t index);
    const std::vector<bool>& openFlags() const { return ifShowContent; }
    std::shared_ptr<platform::ScrollView> list() const { return list_.lock(); }

    // The quoted passages of a text: from each opening mark to the next closing one, both
    // included.
    static std::vector<std::string> quotedPassages(std::string_view text);

  private:
    // A node of the list, anchored at its top, its top `depth` below the container's top.
    struct Placed {
        std::shared_ptr<platform::Node> node;
        double x = 0;
        double depth = 0;
        int z = 0;
    };

    // Places notice `index`'s row, and its body when open, from depth `depth`; returns the new
    // depth.
    double addNotice(std::size_t index, const qor::Value& notice, double depth, double width,
                     std::vector<Placed>& placed);
    void close();

    std::vector<bool> ifShowContent;
    std::weak_ptr<platform::ScrollView> list_;
};

}  // namespace moduleMarvessaLobby
