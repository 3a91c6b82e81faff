#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/scene/Geometry.h"

namespace moduleMarvessaLobby {

// The rank list's rules without its screen: which rows are kept and in what order, the faces
// request and its matching by account id, a row's texts, and a tap told from a scroll.
class RankListRules {
  public:
    static constexpr std::int64_t kRichRank = 1;
    static constexpr std::int64_t kLevelRank = 4;
    static constexpr double kScrollDistance = 30;
    static constexpr std::int64_t kNameLength = 7;

    // The rows of an answer without those of `ply_status_` 1, by `index_` ascending.
    static qor::Value keptRows(const qor::Value& rankData);
    // The key of a rank type in the lobby logic's kept lists; empty for any other type.
    static std::string listKey(std::int64_t type);
    // Every account id as decimal text followed by ",".
    static std::string uidsText(const qor::Value& rows);
    // Sets `photo` on every row whose account id, as decimal text, is a `uid` of the reply.
    static void applyFaces(qor::Value& rows, const qor::Value& faces);
    // An account id as decimal text, exact over 64 bits.
    static std::string decimalId(const qor::Value& id);
    // The cup picture of ranks 1 to 3; empty for a larger rank.
    static std::string cupPicture(std::int64_t rank);
    static std::string shownName(std::string_view nickname);
    // A touch that moved more than 30 points (horizontal plus vertical) is a scroll.
    static bool isScroll(const platform::Vec2& began, const platform::Vec2& ended);
};

}  // namespace moduleMarvessaLobby
