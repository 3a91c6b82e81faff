/*
 * Builds the fixed data that the desktop answers are made of: a session, payment fields, an order
 * in one common form and a picture file. The functions keep no state between calls; the constants
 * at the top supply the values, and the arguments vary only a few fields. Only samplePickedPicture
 * touches the disk.
 */
#include "app/DesktopSamples.h"

#include <string>
#include <variant>

#include "buildGlobals/config.h"
#include "platform/render/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/storage/Files.h"

namespace app {
namespace {

constexpr std::string_view kSamplePid = "90000001";
constexpr std::string_view kSampleNickname = "桌面玩家";
// The sample face, under the web services of the settings, which serve it.
constexpr std::string_view kSampleFacePath = "faces/face_desktop.png";
constexpr std::string_view kSamplePort = "7200";
// Both tickets spell the same 32 digits and differ only in case, so a change to one belongs in the
// other too.
constexpr std::string_view kSampleTicketUpper = "5A3E0C19D7B24F68A1C0E9F2B3D4A5C6";
constexpr std::string_view kSampleTicketLower = "5a3e0c19d7b24f68a1c0e9f2b3d4a5c6";

// Base64 texts of plain sample sentences, shaped like the partner's key and a signature.
constexpr std::string_view kSamplePublicKey =
    "ZGVza3RvcCBzdWJzdGl0dXRlIHNhbXBsZSBwdWJsaWMga2V5LCBub3QgYSByZWFs "
    "IGtleS4gZGVza3RvcCBzdWJzdGl0dXRlIHNhbXBsZSBwdWJsaWMga2V5LCBub3Qg "
    "YSByZWFsIGtleS4gZGVza3RvcCBzdWJzdGl0dXRlIHNhbXBsZSBwdWJsaWMga2V5 "
    "LCBub3QgYSByZWFsIGtleS4";
constexpr std::string_view kSampleSign =
    "ZGVza3RvcCBzdWJzdGl0dXRlIHNhbXBsZSBzaWduYXR1cmUsIG5vdCBhIHJlYWwgc2lnbmF0dXJlLiBkZXNrdG9wIHN1"
    "YnN0aXR1dGUgc2FtcGxlIHNpZ25hdHVyZSwgbm90IGEgcmVhbCBzaWduYXR1cmUuIGRlc2t0b3Agc3Vi";
// The same number stands as out_trade_no inside kSampleOrderInfo; keep the two equal.
constexpr std::string_view kSampleOrder = "201601010000000001";
constexpr std::string_view kSampleOrderInfo =
    "partner=\"2088000000000000\"&seller=\"seller@example.com\""
    "&out_trade_no=\"201601010000000001\"&subject=\"sample goods\"&body=\"sample goods\""
    "&total_fee=\"0.01\"&notify_url=\"http://127.0.0.1/sample/notify\"";

constexpr int kPickedPictureSide = 96;
constexpr platform::Color4B kPickedPictureColour{230, 170, 40, 255};

}  // namespace

// The face address is joined without a separator, so HTTP_CLIENT_URL has to end in a slash. It is
// read at each call, so settings installed earlier take effect.
qor::Value sampleSessionInfo(int sex, bool lowerCaseTicket, std::string_view ip) {
    qor::Value info = qor::Value::record({
        {"pid", kSamplePid},
        {"nickname", kSampleNickname},
        {"ticket", lowerCaseTicket ? kSampleTicketLower : kSampleTicketUpper},
        {"face", HTTP_CLIENT_URL + std::string(kSampleFacePath)},
        {"port", kSamplePort},
        {"sex", sex},
    });
    // With no address given the field is left out altogether, so a reader finds no "ip" instead of
    // an empty one.
    if (!ip.empty()) {
        info["ip"] = ip;
    }
    return info;
}

qor::Value sampleOrderFields(int ret, const qor::Value& boxid) {
    return qor::Value::record({
        {"RSA_ALIPAY_PUBLIC", kSamplePublicKey},
        {"order", kSampleOrder},
        {"orderInfo", kSampleOrderInfo},
        {"result_tip1", "支付成功"},
        {"result_tip2", ""},
        {"ret", ret},
        {"sign", kSampleSign},
        {"boxid", boxid},
    });
}

// An order arrives in one of two forms; turning both into a record lets callers read fields one
// way. Dictionary values stay texts, so a number has to be converted by the reader.
qor::Value orderRecord(const platform::PluginProxy::Order& order) {
    if (const auto* record = std::get_if<qor::Value>(&order)) {
        return *record;
    }
    qor::Value record = qor::Value::table();
    for (const auto& [key, text] : std::get<platform::PluginProxy::Dictionary>(order)) {
        record[key] = text;
    }
    return record;
}

// The conversion makes both forms agree: a boxId of "12" from a dictionary and 12 from a record
// both give 12.
qor::Value orderBoxId(const platform::PluginProxy::Order& order) {
    const qor::Value record = orderRecord(order);
    return record["boxId"].toNumber();
}

// The folder must end in a separator, because the name is simply appended: "tmp/" gives
// "tmp/zhaocaimao.png", while "tmp" would give "tmpzhaocaimao.png". A file already there is
// returned untouched.
std::string samplePickedPicture(const std::string& folder) {
    const std::string path = folder + "zhaocaimao.png";
    auto& files = platform::Files::shared();
    if (!files.fileExists(path)) {
        files.makeFolder(folder);
        platform::Image picture(kPickedPictureSide, kPickedPictureSide);
        picture.fill(kPickedPictureColour);
        platform::writePng(picture, path);
    }
    return path;
}

}  // namespace app
