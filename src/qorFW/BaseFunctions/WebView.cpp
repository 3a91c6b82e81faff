#include "qorFW/BaseFunctions/WebView.h"

#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "platform/ui/WebView.h"
#include "qorFW/BaseFunctions/HostBridge.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {
namespace {

// A resource path as the file address the host's web view opens.
std::string localAddress(const std::string& name) {
    std::string path = platform::Files::shared().fullPathFor(name).value_or(name);
    constexpr std::string_view kAssets = "assets/";
    constexpr std::string_view kAndroidAssets = "/android_asset/";
    for (size_t at = path.find(kAssets); at != std::string::npos;
         at = path.find(kAssets, at + kAndroidAssets.size())) {
        path.replace(at, kAssets.size(), kAndroidAssets);
    }
    return "file://" + path;
}

}  // namespace

bool openWebview(ScreenPoint first, ScreenPoint second, const std::string& url, bool local,
                 const qor::Value& params, platform::NativeBridge::Callback callback) {
    const platform::Device& device = platform::Device::shared();
    const std::string address = local ? localAddress(url) : url;
    const std::string param = qor::toJson(params).text;
    const double width = second.x - first.x;
    const double height = second.y - first.y;
    if (!device.isIos() && !device.isAndroid()) {
        // The desktop shows no page; its recording web view keeps what was opened. That is
        // how the desktop works, not a fault: the line is information.
        echoInfo("Windows not support webview now!");
        platform::WebView::shared().open({{first.x, first.y}, {width, height}}, address, param,
                                         std::move(callback));
        return false;
    }
    if (device.isIos()) {
        callHostBridge("showWebView",
                       qor::Value::record({{"url", address},
                                           {"x", first.x},
                                           {"y", first.y},
                                           {"w", width},
                                           {"h", height},
                                           {"param", param}}),
                       std::move(callback));
        return false;
    }
    const qor::Value arguments =
        qor::Value::array({address, param, first.x, first.y, width, height});
    return callHostBridge("showWebView", arguments, std::move(callback)).ok;
}

void closeWebview() {
    const platform::Device& device = platform::Device::shared();
    if (device.isIos() || device.isAndroid()) {
        callHostBridge("closeWebView", qor::Value::table());
    } else {
        platform::WebView::shared().close();
    }
}

}  // namespace qorFW
