#include "moduleMarvessaLobby/logics/ShopBoxList.h"

#include <algorithm>

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

std::int64_t length(const Value& list) {
    return list.isTable() ? list.length() : 0;
}

void mark(Value box, std::int64_t kind, std::int64_t seq) {
    box["shopBoxType"] = kind;
    box["oldSeq"] = seq;
}

bool monthCardsOffered(const ShopBoxList::Sources& s) {
    const Value status = s.monthStatus.toNumber();
    return (status == Value(-1) || status == Value(-2)) && s.monthVisible &&
           length(s.monthCards) > 0;
}

std::int64_t key(const Value& box, const char* name) {
    return box[name].toNumber().asInteger();
}

}  // namespace

bool ShopBoxList::isEmpty(const Sources& s) {
    return length(s.coins) == 0 && length(s.props) == 0 && length(s.newbies) == 0;
}

std::vector<Value> ShopBoxList::rows(const Sources& s) {
    std::vector<Value> rows;
    if (!s.newbieBought) {
        for (std::int64_t i = 1; i <= length(s.newbies); ++i) {
            mark(s.newbies[i], kNewbie, 0);
            rows.push_back(s.newbies[i]);
        }
    }
    if (monthCardsOffered(s)) {
        for (std::int64_t i = 1; i <= length(s.monthCards); ++i) {
            mark(s.monthCards[i], kMonthCard, 0);
            rows.push_back(s.monthCards[i]);
        }
    }
    const Value last = s.lastBoxId.toNumber();
    for (std::int64_t i = 1; i <= length(s.coins); ++i) {
        const Value box = s.coins[i];
        const bool again = box["boxid"].toNumber() == last;
        mark(box, again ? kLastBought : kCoins, i);
        rows.push_back(box);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) {
        const auto ka = key(a, "shopBoxType");
        const auto kb = key(b, "shopBoxType");
        return ka != kb ? ka < kb : key(a, "oldSeq") < key(b, "oldSeq");
    });
    for (std::int64_t i = 1; i <= length(s.props); ++i) {
        s.props[i]["shopBoxType"] = kProp;
        rows.push_back(s.props[i]);
    }
    return rows;
}

Value ShopBoxList::lastBoughtCoinBox(const Value& orders, const Value& coins) {
    for (std::int64_t i = 1; i <= length(orders); ++i) {
        const Value id = Value(orders[i]["boxId"]).toNumber();
        for (std::int64_t j = 1; j <= length(coins); ++j) {
            if (!id.isNil() && Value(coins[j]["boxid"]).toNumber() == id) {
                return id;
            }
        }
    }
    return Value(0);
}

}  // namespace moduleMarvessaLobby
