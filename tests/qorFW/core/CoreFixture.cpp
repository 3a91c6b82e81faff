#include "CoreFixture.h"

#include <fstream>

#include "app/StageReset.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseCtrller.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/init.h"

namespace core_tests {
namespace {

constexpr const char* kModule = "moduleCoreTest";

std::string escapeXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string dictXml(const Fields& fields) {
    std::string xml = "<dict>";
    for (const auto& [key, text] : fields) {
        xml += "<key>" + escapeXml(key) + "</key><string>" + escapeXml(text) + "</string>";
    }
    return xml + "</dict>";
}

std::string plistXml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>\n";
}

}  // namespace

std::vector<Fields> standardPlugins() {
    return {
        {{"name", "SessionGuest"}, {"type", "5"}, {"order", "1"}},
        {{"name", "SessionPhone"}, {"type", "5"}, {"order", "2"}},
        {{"name", "SessionWeibo"}, {"type", "5"}, {"order", "3"}},
        {{"name", "SessionQorvath"}, {"type", "5"}, {"order", "4"}},
        {{"name", "IAPAlipay"}, {"type", "3"}, {"mid", "101"}, {"znName", "支付宝"}},
        {{"name", "IAPAppStore"}, {"type", "3"}, {"mid", "102"}, {"znName", "苹果支付"}},
        {{"name", "IAPUnicomSms"},
         {"type", "10"},
         {"mid", "201"},
         {"SmsTyp", "2"},
         {"needConfirm", "1"},
         {"znName", "联通短信"}},
    };
}

// ---- RecordingBaseLogic

void RecordingBaseLogic::arrive(std::string handler, const qor::Value& result) {
    arrivals.push_back({std::move(handler), result, platform::Clock::current().monotonic(),
                        socketConfig.isTable() ? socketConfig.deepCopy() : socketConfig});
}

void RecordingBaseLogic::onSessionResult(const qor::Value& sessionRst) {
    arrive("onSessionResult", sessionRst);
}

void RecordingBaseLogic::onPayResult(const qor::Value& payRst) {
    arrive("onPayResult", payRst);
}

void RecordingBaseLogic::onShareResult(const qor::Value& shareRst) {
    arrive("onShareResult", shareRst);
}

void RecordingBaseLogic::onHeadImageResult(const qor::Value& result) {
    arrive("onHeadImageResult", result);
}

// ---- CoreFixture

CoreFixture::CoreFixture() : resources_(folder_.file("host")) {
    app::resetStage(app::StageReset::Everything);
    platform::Device::shared().reset();
    auto& files = platform::Files::shared();
    files.makeFolder(resources_);
    files.addSearchPath(resources_);
    files.addSearchPath(std::string(QOR_RESOURCE_ROOT) + "/baseRes");
    qorFW::loadLogEventDefine();
}

CoreFixture::~CoreFixture() {
    app::resetStage(app::StageReset::Everything);
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    platform::Device::shared().reset();
    platform::Director::shared().reset();
}

void CoreFixture::writeResource(const std::string& name, const std::string& text) {
    std::ofstream(resources_ + "/" + name) << text;
}

void CoreFixture::writeHostConfig(const Fields& config) {
    writeResource("config.plist",
                  plistXml("<dict><key>config</key>" + dictXml(config) + "</dict>"));
}

void CoreFixture::writePluginList(const std::string& packetName,
                                  const std::vector<Fields>& plugins) {
    std::string entries;
    for (const auto& plugin : plugins) {
        entries += dictXml(plugin);
    }
    writeResource("plugins.plist",
                  plistXml("<dict><key>game</key><array>" + dictXml({{"PacketName", packetName}}) +
                           "</array><key>plugins</key><array>" + entries + "</array></dict>"));
}

qorFW::BaseLogic& CoreFixture::makeController() {
    app::loadConfig();
    qorFW::init();
    moduleMarvessaLobby::LobbyLogic::install();
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    gBaseLogic->init();
    gBaseLogic->initPluginManager();
    proxy_->clear();
    return *gBaseLogic;
}

RecordingBaseLogic& CoreFixture::makeRecordingController() {
    app::loadConfig();
    qorFW::init();
    moduleMarvessaLobby::LobbyLogic::install();
    auto controller = std::make_shared<RecordingBaseLogic>();
    gBaseLogic = controller;
    controller->init();
    controller->initPluginManager();
    proxy_->clear();
    return *controller;
}

std::shared_ptr<qorFW::BasePage> CoreFixture::showScenePage(const std::string& pageName) {
    qorFW::PageRegistry::shared().registerPage<qorFW::BaseView, qorFW::BaseCtrller>(kModule,
                                                                                    pageName);
    qorFW::PageOptions options;
    options.isCodeScene = true;
    auto page = qorFW::BasePage::create(gBaseLogic->lobbyLogic, pageName, kModule, options);
    page->enterScene(false);
    frames();
    return page;
}

void CoreFixture::frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock_.frame(1.0 / 60);
    }
}

std::string CoreFixture::lastPopupMessage() const {
    const auto lobby = moduleMarvessaLobby::lobbyLogic();
    const auto popup = lobby ? lobby->lobbyCommonPopupLayer : nullptr;
    return popup ? popup->initParam["msg"].toText() : std::string();
}

bool CoreFixture::lobbyWasAsked(const std::string& operation) const {
    // An operation the lobby does not offer yet logs so; one it offers logs its start.
    return log_.contains("LobbyLogic:" + operation);
}

}  // namespace core_tests
