/*
 * Fills the map from session plugin name to login button text at construction. SessionTencent and
 * SessionYingyongbao have the same text, so a plugin must be identified by its key and never by
 * the text on its button.
 */
#include "moduleMarvessaLobby/ctrllers/LoginSelectedLayerCtrller.h"

#include <utility>

namespace moduleMarvessaLobby {

LoginSelectedLayerCtrller::LoginSelectedLayerCtrller(std::string pageName, std::string moduleName,
                                                     qor::Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)),
      sessionNameData(qor::Value::record({
          {"SessionGuest", "游客登录"},
          {"SessionPhone", "手机登录"},
          {"SessionQorvath", "Qorvath登录"},
          {"SessionTencent", "QQ登录"},
          {"SessionWeibo", "微博登录"},
          {"SessionYingWeiXin", "微信登录"},
          {"SessionYingyongbao", "QQ登录"},
          {"SessionPelwin", "Pelwin登录"},
          {"SessionBrom", "Brom登录"},
      })) {}

}  // namespace moduleMarvessaLobby
