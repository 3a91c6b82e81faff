#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/device/PluginProxy.h"

// The fixed answers of the desktop substitutes of the plugin proxy: a sample player and sample
// order fields. None of them is a real account, ticket, key or signature.
namespace app {

// The sample session {pid, nickname, ticket, face, port "7200", sex}, with `ip` when one is
// given; the face is the sample picture of the web services the settings name. The ticket is
// 32 hexadecimal characters, in upper case unless `lowerCaseTicket`.
qor::Value sampleSessionInfo(int sex, bool lowerCaseTicket, std::string_view ip = {});

// The sample order fields of a payment result: RSA_ALIPAY_PUBLIC, order, orderInfo,
// result_tip1 "支付成功", result_tip2 "", ret and boxid.
qor::Value sampleOrderFields(int ret, const qor::Value& boxid);

// The box id of an order as it reached pay or paySMS (`boxId`), as a number; nil when the order
// names none.
qor::Value orderBoxId(const platform::PluginProxy::Order& order);

// The order as a record: the record itself, or a record of the dictionary's texts.
qor::Value orderRecord(const platform::PluginProxy::Order& order);

// The avatar picker's picture "zhaocaimao.png" in that folder, written there first, a plain
// square of our own, when the folder holds none; its path.
std::string samplePickedPicture(const std::string& folder);

}  // namespace app
