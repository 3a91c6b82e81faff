#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayerState.h"
#include "WebRoutes.h"
#include "support/HttpPeer.h"

namespace local_services {

// The web answers that come from the player as the server keeps him: the phone binding and its
// reward, the nickname, the gender, the activation codes, the promotion binding and the
// promoter's award, and the orders the desktop's pay substitute reports as paid. The route's file
// gives the answer's shape; the state fills it. Routes are known by the end of their path, so
// that every environment's copy of a route answers from the same player. The handlers run on the
// web peer's threads and keep to plain values.
class WebPlayerAnswers {
  public:
    using Handler = testing_support::HttpPeer::Handler;

    // Reads from `routes` the boxes of the shop (the routes ending in "pay/shop/box/list"), the
    // binding reward (the binding status's "bindReward"), the promoter's award (the partners'
    // "lwMoney") and the award of an activation code (the table's player setting
    // "activationAward").
    WebPlayerAnswers(PlayerState& state, const WebRoutes& routes);

    // The handler of the route `path` whose file holds `body`; nothing for a route the player's
    // state does not answer.
    std::optional<Handler> decorate(const std::string& path, const std::string& body) const;

  private:
    using Json = nlohmann::ordered_json;
    using Filler = void (WebPlayerAnswers::*)(const testing_support::HttpPeerRequest& request,
                                              Json& answer) const;
    struct Box {
        std::int64_t index = 0;
        std::int64_t count = 0;
    };

    static const std::vector<std::pair<std::string_view, Filler>>& fillers();
    void readBoxes(const std::string& body);

    void fillBindingStatus(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillBinding(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillRenameCount(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillRename(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillGender(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillActivation(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillPromotionCheck(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillPromotionBinding(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillPartners(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillPromoterAward(const testing_support::HttpPeerRequest& request, Json& answer) const;
    void fillPaidOrder(const testing_support::HttpPeerRequest& request, Json& answer) const;

    PlayerState& state_;
    // What each box of the shop holds, by box id.
    std::map<std::string, std::vector<Box>> boxes_;
    std::int64_t bindReward_ = 0;
    std::int64_t promoterAward_ = 0;
    std::int64_t activationAward_ = 0;
};

}  // namespace local_services
