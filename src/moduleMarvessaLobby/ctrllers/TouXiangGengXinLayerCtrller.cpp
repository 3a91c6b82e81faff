#include "moduleMarvessaLobby/ctrllers/TouXiangGengXinLayerCtrller.h"

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/TouXiangGengXinLayer.h"
#include "platform/core/Crypto.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

void showMessage(const char* text) {
    if (const auto lobby = lobbyLogic()) {
        lobby->showLobbyCommonPopup(Value::record({{"msg", text}}));
    }
}

}  // namespace

TouXiangGengXinLayerCtrller::TouXiangGengXinLayerCtrller(const std::string& pageName,
                                                         const std::string& moduleName,
                                                         const Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam),
      data(Value::array({Value(TuoXiangGengXinLayer::kMaskPicture)})) {}

void TouXiangGengXinLayerCtrller::run() {
    requestDefaultFaces();
    startListCheck();
    addLogicEvent(kPickerEvent, [](qorFW::BaseCtrller& self, const Value& event) {
        const auto view = static_cast<TouXiangGengXinLayerCtrller&>(self).avatarView();
        if (view) {
            view->updataHeadByUpload(event["message"]);
        }
    });
    BaseCtrller::run();
}

std::string TouXiangGengXinLayerCtrller::faceToken(const std::string& uid) {
    return platform::crypto::md5Hex("uid=" + uid + "&key=" + app::promotionKey());
}

Value TouXiangGengXinLayerCtrller::facePositions(const Value& reply) {
    Value positions = Value::table();
    if (!reply.isTable()) {
        return positions;
    }
    for (const auto& [key, address] : reply.entries()) {
        const std::string text = key.toText();
        const auto digit = text.find_first_of("0123456789");
        if (digit != std::string::npos) {
            positions[static_cast<std::int64_t>(text[digit] - '0')] = address;
        }
    }
    return positions;
}

std::int64_t TouXiangGengXinLayerCtrller::shownFaceCount(const Value& positions) {
    std::int64_t count = 0;
    while (!positions[count + 1].isNil()) {
        ++count;
    }
    return count;
}

std::shared_ptr<TuoXiangGengXinLayer> TouXiangGengXinLayerCtrller::avatarView() const {
    return std::dynamic_pointer_cast<TuoXiangGengXinLayer>(view.lock());
}

Value TouXiangGengXinLayerCtrller::form() {
    const std::string uid = lobbySupport::accountId();
    return Value::record({{"uid", uid}, {"token", faceToken(uid)}});
}

void TouXiangGengXinLayerCtrller::requestDefaultFaces() {
    const std::weak_ptr<TouXiangGengXinLayerCtrller> weak =
        std::static_pointer_cast<TouXiangGengXinLayerCtrller>(shared_from_this());
    qorFW::HTTPPostRequest(
        Value(app::URL)["GETALLHEADIMAGE"].toText(), form(),
        [weak](const Value& reply) {
            if (const auto self = weak.lock()) {
                self->onDefaultFaces(reply);
            }
        },
        std::weak_ptr<const void>(weak));
}

void TouXiangGengXinLayerCtrller::onDefaultFaces(const Value& reply) {
    if (!reply.isTable()) {
        showMessage(kListFailed);
        return;
    }
    *listArrived_ = true;
    defaultHeadIamge = reply;
    if (const auto view = avatarView()) {
        view->showDefaultFaces(facePositions(reply));
    }
}

// A global timer: it tells the player of a missing list even after the popup has closed.
void TouXiangGengXinLayerCtrller::startListCheck() {
    platform::Scheduler::shared().scheduleOnce(
        [arrived = listArrived_](double) {
            if (!*arrived) {
                showMessage(kListFailed);
            }
        },
        kListCheckSeconds);
}

void TouXiangGengXinLayerCtrller::requestSetFace(std::int64_t position) {
    Value fields = form();
    fields["type"] = position;
    const std::weak_ptr<TouXiangGengXinLayerCtrller> weak =
        std::static_pointer_cast<TouXiangGengXinLayerCtrller>(shared_from_this());
    qorFW::HTTPPostRequest(
        Value(app::URL)["SETALLHEADIMAGE"].toText(), fields,
        [weak](const Value& reply) {
            if (const auto self = weak.lock()) {
                self->onSetFace(reply);
            }
        },
        std::weak_ptr<const void>(weak));
}

void TouXiangGengXinLayerCtrller::onSetFace(const Value& reply) {
    if (!reply.isTable()) {
        return;
    }
    if (reply["ret"].toNumber() != Value(0)) {
        showMessage(kSetFailed);
        return;
    }
    const Value faceUrl = reply["faceUrl"];
    if (gBaseLogic) {
        gBaseLogic->onHeadImageResult(
            Value::record({{"PlatformResultCode", 0}, {"msg", "更新头像成功"}, {"url", faceUrl}}));
    }
    selectHeadIamge = faceUrl;
    if (const auto view = avatarView()) {
        view->selectAvatar = 1;
        view->onPressBack();
    }
}

}  // namespace moduleMarvessaLobby
