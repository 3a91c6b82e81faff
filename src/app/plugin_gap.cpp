/*
 * Supplies a second desktop proxy, whose class is local to this code so that plugin_gap() is the
 * way to get one. Login, payment and picture requests build a fixed record and leave its delivery
 * to the shared delayed hand-over, while the queries answer with constants. Unlike gap, it reports
 * no order to the mall, and both kinds of payment take one path.
 */
#include "app/plugin_gap.h"

#include <string>

#include "app/DesktopResults.h"
#include "app/DesktopSamples.h"
#include "platform/core/Log.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace app {
namespace {

// Goes into the sample session of both login paths, so that they describe the same session.
constexpr std::string_view kSampleHost = "127.0.0.1";

class PluginGap final : public platform::PluginProxy {
  public:
    std::string packageName;

    // The same version that gap gives, which lies below the analytics version; a number at or
    // above that would let analytics calls through.
    std::int64_t getFrameworkVersion() override { return 14032812; }
    void switchPluginXRunEnv(int) override {}
    void setPluginConfig(const qor::Value&) override {
        platform::Log::info("Load KD Plugin config");
    }
    void setPackageName(std::string_view name) override { packageName = name; }
    bool loadPlugin(std::string_view name, int) override {
        platform::Log::info("Load KD Plugin:" + std::string(name));
        // Any name counts as loaded, since there is no native plugin behind this object.
        return true;
    }

    void login(std::string_view) override {
        handToControllerLater(
            DesktopResult::Session,
            qor::Value::record({{"SessionResultCode", 0},
                                {"msg", "登录成功"},
                                {"sessionInfo", sampleSessionInfo(1, true, kSampleHost)}}),
            2.0);
    }
    void logout_login(std::string_view) override {}
    void logout() override {}
    // Has to agree with userItemsLogin() below, which answers the login this offers.
    bool offersUserItemsLogin() const override { return true; }
    void userItemsLogin(const Dictionary& items) override {
        answerItemsLoginLater(items, sampleSessionInfo(1, true, kSampleHost));
    }

    void pay(const Order& order) override { paySucceeds(order); }
    void paySMS(const Order& order) override { paySucceeds(order); }

    // Hands back no result, so a share started through this proxy ends here; gap answers one after
    // 2 s.
    void shareWithItems(const Dictionary&) override {}
    void share(const qor::Value&, const qor::Value&, const qor::Value&) override {}
    void initHeadFace() override {
        // The download folder comes from the controller. Without one the address stays empty, and
        // the result is still sent with code 0.
        const std::string url = gBaseLogic ? samplePickedPicture(gBaseLogic->DownloadPath) : "";
        handToControllerLater(
            DesktopResult::HeadImage,
            qor::Value::record({{"PlatformResultCode", 0}, {"msg", "成功"}, {"url", url}}), 1.0);
    }

    void logEvent(int, std::string_view, std::string_view) override {}
    void jumpToExtend(int, const Order&) override {}

    std::string getVersionName() override { return "com.qorvath.qelt"; }
    // A text, where gap gives the number 6, so a reader of the version code has to take either
    // kind.
    qor::Value getVersionCode() override { return "2"; }
    std::int64_t getMilliseconds() override { return 1; }
    qor::Value getSimType() override { return 1; }
    bool getSimStatue() override { return false; }
    std::string getDeviceType() override { return {}; }
    std::string getDeviceIMEI() override { return "111"; }
    std::string getDeviceIMSI() override { return {}; }
    std::string getMacAddress() override { return "111"; }
    std::string getConfigStringParams(const qor::Value&, std::string_view,
                                      std::string_view fallback) override {
        return std::string(fallback);
    }
    std::string getSDKVersion(std::string_view, int) override { return {}; }
    std::string getPluginVersion(std::string_view, int) override { return {}; }

    void StartPushSDK() override {}
    void createToolbar() override {}
    void onExit() override {}
    void enterSocial() override {}
    void copyToClipboard(std::string_view text) override { qorFW::qorMessageBox(text, "操作成功"); }
    qor::Value callPhone(std::string_view) override { return {}; }
    void openApp(std::string_view) override {}

  private:
    // Only the box id is taken from the order; the other payment fields come from the sample. An
    // order for box 8319 therefore reports success for 8319, whatever serial number it carried.
    static void paySucceeds(const Order& order) {
        handToControllerLater(
            DesktopResult::Pay,
            qor::Value::record({{"PayResultCode", 0},
                                {"msg", "zhifu成功"},
                                {"payInfo", sampleOrderFields(0, orderBoxId(order))}}),
            1.0);
    }
};

}  // namespace

// installStartHooks() passes this function itself to the plugin manager, so a change of its
// signature has to fit there too.
std::shared_ptr<platform::PluginProxy> plugin_gap() {
    return std::make_shared<PluginGap>();
}

}  // namespace app
