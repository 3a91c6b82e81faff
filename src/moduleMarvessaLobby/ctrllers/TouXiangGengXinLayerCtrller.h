#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class TuoXiangGengXinLayer;

// The avatar choice's controller: asks the face service for the default faces and sets the
// chosen one, hears the picker's result, and checks 5 s after the start that the list came.
class TouXiangGengXinLayerCtrller : public qorFW::BaseCtrller {
  public:
    static constexpr const char* kPickerEvent =
        "MSG_headImage_rst_sendtoTouXiangGengXinLayerCtrller";
    static constexpr const char* kListFailed = "获取默认头像失败！";
    static constexpr const char* kSetFailed = "更新头像失败！";
    static constexpr double kListCheckSeconds = 5;

    TouXiangGengXinLayerCtrller(const std::string& pageName, const std::string& moduleName,
                                const qor::Value& initParam);

    void run() override;
    // Asks to set the default face at that position.
    void requestSetFace(std::int64_t position);

    // The form token of both requests: MD5 of "uid=<id>&key=<face key>".
    static std::string faceToken(const std::string& uid);
    // Face addresses by position: the first decimal digit of each key; later keys overwrite.
    static qor::Value facePositions(const qor::Value& reply);
    // How many faces are shown: positions 1 up to the first missing one.
    static std::int64_t shownFaceCount(const qor::Value& positions);

    // What the list shows before the faces arrive: one placeholder entry.
    qor::Value data;
    qor::Value defaultHeadIamge;
    qor::Value selectHeadIamge;

  private:
    std::shared_ptr<TuoXiangGengXinLayer> avatarView() const;
    void requestDefaultFaces();
    void onDefaultFaces(const qor::Value& reply);
    void onSetFace(const qor::Value& reply);
    void startListCheck();
    static qor::Value form();

    // Shared with the 5 s check, which outlives the page.
    std::shared_ptr<bool> listArrived_ = std::make_shared<bool>(false);
};

}  // namespace moduleMarvessaLobby
