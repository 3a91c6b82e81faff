/*
 * Answers chosen routes from the player's record instead of from a fixed text. The constructor
 * takes the shop boxes and the award amounts out of the route files once; after that they are only
 * read. decorate() matches a path to a filler and returns a handler, which on each request copies
 * the parsed file answer, lets the filler change the copy and the record, and sends it as JSON.
 * Fillers read the record through state_.snapshot() and alter it through state_.change(). The
 * handlers keep `this`, so the object must outlive the peer that runs them.
 */
#include "WebPlayerAnswers.h"

#include <utility>

namespace local_services {

using testing_support::HttpPeerReply;
using testing_support::HttpPeerRequest;

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kDone = 0;
constexpr std::int64_t kRefused = -1;

// With exceptions turned off, text that is not JSON gives a discarded value, which is no object
// and in which wholeNumber() finds no field.
Json parsed(const std::string& body) {
    return Json::parse(body, nullptr, false);
}

// A missing field, a fraction, a string or a record that is no object all give 0, so callers
// cannot tell these from a real 0.
std::int64_t wholeNumber(const Json& record, const char* field) {
    const auto found = record.find(field);
    return found != record.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// An answer without "ret" counts as done, since wholeNumber() then gives 0. A file that holds
// {"ret": -1} keeps its refusal, and the fillers that ask here leave the record alone.
bool done(const Json& answer) {
    return answer.is_object() && wholeNumber(answer, "ret") == kDone;
}

// Only these two fields change; the rest of the file's answer is still sent.
void refuse(Json& answer, std::string_view msg) {
    answer["ret"] = kRefused;
    answer["msg"] = msg;
}

}  // namespace

WebPlayerAnswers::WebPlayerAnswers(PlayerState& state, const WebRoutes& routes) : state_(state) {
    // A shop route has one body per query value, and the boxes of all of them land in one map.
    for (const auto& body : routes.choicesEndingIn("pay/shop/box/list")) {
        readBoxes(body);
    }
    // Without such a route the text is empty, parses to a discarded value and leaves the reward at
    // 0.
    bindReward_ = wholeNumber(parsed(routes.answerEndingIn("web/get/user/info")), "bindReward");
    promoterAward_ =
        wholeNumber(parsed(routes.answerEndingIn("web/get/bound/friend/info.do")), "lwMoney");
    activationAward_ = routes.playerSetting("activationAward", 0);
}

void WebPlayerAnswers::readBoxes(const std::string& body) {
    // value() throws on anything but an object, so the body and each entry of "sl" must be
    // objects.
    const Json list = parsed(body).value("sl", Json::array());
    for (const auto& box : list) {
        std::vector<Box> content;
        for (const auto& entry : box.value("content", Json::array())) {
            content.push_back({wholeNumber(entry, "idx"), wholeNumber(entry, "num")});
        }
        // The key is the id as decimal text, since fillPaidOrder() looks it up with the query's
        // text: id 7 is found by "7". A later box with the same id replaces the earlier one.
        boxes_[std::to_string(wholeNumber(box, "boxid"))] = std::move(content);
    }
}

const std::vector<std::pair<std::string_view, WebPlayerAnswers::Filler>>&
WebPlayerAnswers::fillers() {
    // Built on the first call and shared from then on. No ending here is the tail of another, so
    // the order of the rows does not matter.
    static const std::vector<std::pair<std::string_view, Filler>> table{
        {"web/get/user/info", &WebPlayerAnswers::fillBindingStatus},
        {"login2/new/gateway/phone/login", &WebPlayerAnswers::fillBinding},
        {"web/get/modify/count.do", &WebPlayerAnswers::fillRenameCount},
        {"login2/user/detail/upt", &WebPlayerAnswers::fillRename},
        {"login2/new/gateway/user/uptinfo", &WebPlayerAnswers::fillGender},
        {"web/gift/key/activation", &WebPlayerAnswers::fillActivation},
        {"web/is/promotion/bind", &WebPlayerAnswers::fillPromotionCheck},
        {"web/bind/promotion/code.do", &WebPlayerAnswers::fillPromotionBinding},
        {"web/get/bound/friend/info.do", &WebPlayerAnswers::fillPartners},
        {"web/get/promotion/award", &WebPlayerAnswers::fillPromoterAward},
        {"desktop/pay/notify", &WebPlayerAnswers::fillPaidOrder}};
    return table;
}

// The body is parsed once, when the routes are set up, not on each request.
std::optional<WebPlayerAnswers::Handler> WebPlayerAnswers::decorate(const std::string& path,
                                                                    const std::string& body) const {
    for (const auto& [end, fill] : fillers()) {
        if (!path.ends_with(end)) {
            continue;
        }
        const Json shape = parsed(body);
        // The fillers set named fields, so an answer that is no object, such as a list, stays as
        // the file has it.
        if (!shape.is_object()) {
            return std::nullopt;
        }
        // The handler owns its copy of the shape and copies it again per request, so that one
        // request's changes never show in the next answer.
        return [this, fill = fill, shape](const HttpPeerRequest& request) {
            Json answer = shape;
            (this->*fill)(request, answer);
            HttpPeerReply reply;
            reply.body = answer.dump();
            reply.contentType = "application/json";
            return reply;
        };
    }
    return std::nullopt;
}

// ---- the phone binding ------------------------------------------------------------------------

void WebPlayerAnswers::fillBindingStatus(const HttpPeerRequest&, Json& answer) const {
    // One snapshot serves both fields, so the flag and the phone belong to the same moment. Here
    // "ret" tells the binding, 1 for bound and 0 for not, rather than success.
    const PlayerRecord record = state_.snapshot().record;
    answer["ret"] = record.phoneBound ? 1 : 0;
    if (record.phoneBound) {
        answer["phone"] = record.phone;
    }
}

// The first binding brings the binding reward.
void WebPlayerAnswers::fillBinding(const HttpPeerRequest& request, Json& answer) const {
    const std::string phone = request.queryValue("phone");
    // Anything but a binding with a phone number leaves the record and the file's answer as they
    // are, without a refusal.
    if (!done(answer) || request.queryValue("flag") != "bind" || phone.empty()) {
        return;
    }
    const std::int64_t reward = bindReward_;
    state_.change([&phone, reward](PlayerRecord& record) {
        // Must be read before the flag is set below. With a reward of 500 the first binding adds
        // 500 coins; a second one replaces the phone and adds nothing.
        const bool first = !record.phoneBound;
        record.phoneBound = true;
        record.phone = phone;
        if (first) {
            record.coins += reward;
        }
        // True only when coins were added; a changed phone alone gives false.
        return first && reward > 0;
    });
}

// ---- the nickname and the gender --------------------------------------------------------------

void WebPlayerAnswers::fillRenameCount(const HttpPeerRequest&, Json& answer) const {
    answer["count"] = state_.snapshot().record.renames;
}

void WebPlayerAnswers::fillRename(const HttpPeerRequest& request, Json& answer) const {
    const std::string nickname = request.queryValue("nickname");
    // Asked before the empty name, so that a refusal written in the file keeps its own message.
    if (!done(answer)) {
        return;
    }
    if (nickname.empty()) {
        refuse(answer, "昵称不能为空");
        return;
    }
    // Each accepted request counts, even one that repeats the present name; fillRenameCount()
    // reports the sum.
    state_.change([&nickname](PlayerRecord& record) {
        record.nickname = nickname;
        ++record.renames;
        return true;
    });
}

void WebPlayerAnswers::fillGender(const HttpPeerRequest& request, Json& answer) const {
    const std::string sex = request.queryValue("sex");
    // Other values are ignored without a refusal, so the record only ever gets 0 or 1 from here.
    if (!done(answer) || (sex != "0" && sex != "1")) {
        return;
    }
    state_.change([&sex](PlayerRecord& record) {
        record.sex = sex == "1" ? 1 : 0;
        return true;
    });
}

// ---- the activation and promotion codes -------------------------------------------------------

void WebPlayerAnswers::fillActivation(const HttpPeerRequest& request, Json& answer) const {
    const std::string code = request.queryValue("giftkey");
    if (!done(answer)) {
        return;
    }
    const std::int64_t award = activationAward_;
    // The insert both tests and records the code, so a code pays once: with an award of 10000 the
    // first use adds 10000 coins, and the second adds none and is refused.
    const bool fresh = state_.change([&code, award](PlayerRecord& record) {
        if (!record.codesUsed.insert(code).second) {
            return false;
        }
        record.coins += award;
        return true;
    });
    if (!fresh) {
        refuse(answer, "该激活码已使用");
    }
}

// Without a promoter "binder" is sent as empty text beside "isBind" 0.
void WebPlayerAnswers::fillPromotionCheck(const HttpPeerRequest&, Json& answer) const {
    const std::string promoter = state_.snapshot().record.promoter;
    answer["isBind"] = promoter.empty() ? 0 : 1;
    answer["binder"] = promoter;
}

// The promoter is named by the code that bound him.
void WebPlayerAnswers::fillPromotionBinding(const HttpPeerRequest& request, Json& answer) const {
    const std::string code = request.queryValue("code");
    if (!done(answer)) {
        return;
    }
    bool bound = false;
    // The lambda returns false even when it binds, so the outcome leaves through `bound` and not
    // through the result of change(). The first code stays; later ones are refused.
    state_.change([&code, &bound](PlayerRecord& record) {
        bound = record.promoter.empty();
        if (bound) {
            record.promoter = code;
        }
        return false;
    });
    if (!bound) {
        refuse(answer, "您已经绑定过推广员了");
    }
}

void WebPlayerAnswers::fillPartners(const HttpPeerRequest&, Json& answer) const {
    // Until the award is taken the file's own "lwMoney" is shown, the number the constructor read
    // as the award.
    if (state_.snapshot().record.promoterAwardTaken) {
        answer["status"] = 1;
        answer["lwMoney"] = 0;
    }
}

void WebPlayerAnswers::fillPromoterAward(const HttpPeerRequest&, Json& answer) const {
    if (!done(answer)) {
        return;
    }
    const std::int64_t award = promoterAward_;
    // The flag and the coins change in the same call, so a repeated request finds the flag set,
    // adds nothing and is refused.
    const bool fresh = state_.change([award](PlayerRecord& record) {
        if (record.promoterAwardTaken) {
            return false;
        }
        record.promoterAwardTaken = true;
        record.coins += award;
        return true;
    });
    if (!fresh) {
        refuse(answer, "奖励已经领取过了");
    }
}

// ---- the paid orders --------------------------------------------------------------------------

// The paid box's content goes to the player: item 0 is coins.
void WebPlayerAnswers::fillPaidOrder(const HttpPeerRequest& request, Json& answer) const {
    // An unknown box is refused before the record is touched. Unlike the other fillers that change
    // the record, this one does not ask done() first.
    const auto box = boxes_.find(request.queryValue("boxid"));
    if (box == boxes_.end()) {
        refuse(answer, "没有这个商品");
        return;
    }
    // A reference is enough, because boxes_ is not changed after construction.
    const std::vector<Box>& content = box->second;
    state_.change([&content](PlayerRecord& record) {
        // A content of {0, 100} and {5, 2} adds 100 coins and 2 of item 5. An entry without "idx"
        // was read as index 0 and so counts as coins.
        for (const auto& item : content) {
            (item.index == 0 ? record.coins : record.items[item.index]) += item.count;
        }
        return true;
    });
}

}  // namespace local_services
