/*
 * Runs the client's desktop entry inside the test process against a web peer and a lobby peer,
 * then gives tests ways to wait, look at the screen and touch it. Setup goes in one direction:
 * canned answers are registered, the settings and host configuration are written from them, and
 * only then does the app's entry run. After that, progress comes from the pump on the virtual
 * clock, and the helpers read the app's state through the global gBaseLogic and its scene manager.
 * That state and the platform singletons outlive a fixture, so the constructor and destructor
 * reset them around each test.
 */
#include "scenario/ScenarioFixture.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "app/StageReset.h"
#include "app/main_entry.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/device/Device.h"
#include "platform/device/PluginProxy.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/LocalSettings.h"

namespace scenario_tests {
namespace {

// The opcode is set after the fields, so it wins over an "opcode" passed among them.
Value nested(std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value r = Value::record(fields);
    r["opcode"] = 999;
    return r;
}

Value item(std::int64_t index, std::int64_t num) {
    return nested({{"index_", index}, {"num_", num}, {"name_", ""}, {"url_", ""}});
}

// Searches depth first for a visible label containing the text as a substring. A hidden child is
// skipped with its whole subtree, so text under a hidden panel does not count. The starting node's
// own visibility matters only if it is a label.
bool holdsText(const platform::Node& node, std::string_view text) {
    const auto* label = dynamic_cast<const platform::Label*>(&node);
    if (label != nullptr && label->isVisible() && label->string().find(text) != std::string::npos) {
        return true;
    }
    for (const auto& child : node.children()) {
        if (child->isVisible() && holdsText(*child, text)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Value opcodeRecord(std::string_view opcode,
                   std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value r = Value::record(fields);
    r["opcode"] = opcode;
    return r;
}

// host_ is built from folder_, which works because folder_ is declared earlier in the class and so
// is constructed first. Keep that order in the header.
ScenarioTest::ScenarioTest() : host_(folder_.file("host")) {
    app::resetStage(app::StageReset::Everything);
    platform::Device::shared().reset();
    platform::Files::shared().makeFolder(host_);
}

// This body runs before the members are destroyed, so the peers, pump and log capture still exist
// while the stage is torn down.
ScenarioTest::~ScenarioTest() {
    app::resetStage(app::StageReset::Everything);
    platform::PluginProxy::install(nullptr);
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    platform::Device::shared().reset();
    platform::Director::shared().reset();
    app::installSettings({});
}

// The order matters: writeSettings reads the port of the peer that serveLobby creates, and the
// entry must find the settings and the host search path already in place.
void ScenarioTest::start(const Start& options) {
    serveWeb(options);
    serveLobby(options);
    app::installSettings({"--settings=" + writeSettings()});
    writeHostConfig(options);
    platform::Files::shared().addSearchPath(host_, true);
    // The entry receives the folder that contains the resource root: "/a/res" gives "/a". A
    // trailing slash would change this, as the parent of "/a/res/" is "/a/res".
    app::main(std::filesystem::path(QOR_RESOURCE_ROOT).parent_path().string());
}

void ScenarioTest::serveWeb(const Start& options) {
    web_.reply("/official/web/get/online/param", 200, options.onlineParams, "application/json");
    // The adjacent literals join into one JSON array with a single game. Its game_id 108 equals
    // mainPushGameID in the default onlineParams, so change the two together.
    web_.reply("/official/web/get/smallgame/showlist", 200,
               R"([{"game_id":108,"gameType":0,"game_module":"moduleMiniForest",)"
               R"("game_name":"森林派对","displayName":"森林派对","version":"1","order":1,)"
               R"("version_files":{}}])",
               "application/json");
    web_.reply("/official/web/get/activity/notice", 200, R"({"ret":0,"data":[]})",
               "application/json");
}

void ScenarioTest::serveLobby(const Start& options) {
    lobby_ = std::make_unique<testing_support::LobbyPeer>(options.lobbyKind);
    // The poller dereferences lobby_ each time it is polled, so the peer has to be created before
    // this.
    pump_.addPoller([this] { lobby_->poll(); });
    // Copied out so that the handler holds its own int. It answers later, while the pump runs,
    // when a temporary options object may be gone.
    const int ret = options.ticketRet;
    lobby_->onRequest(
        "pt_cl_verify_ticket_req",
        [ret](const Value& request) { return std::vector<Value>{ticketAnswer(request, ret)}; },
        0.1);
    lobby_->onRequest("pt_cl_get_relief_times_req",
                      {opcodeRecord("pt_lc_get_relief_times_ack", {{"times_", 3}})});
}

// A non-zero ret yields a record with only ret_ and the opcode, without player data. With zero,
// the answer echoes the ply_guid_ of the request, so it fits whichever player logged in.
Value ScenarioTest::ticketAnswer(const Value& request, int ret) {
    if (ret != 0) {
        return opcodeRecord("pt_lc_verity_ticket_ack", {{"ret_", ret}});
    }
    Value items = Value::table();
    // The coins appear twice in the answer, here as item 0 and below as money_. Both use kCoins,
    // which keeps them equal.
    items.push(item(0, kCoins));
    items.push(item(56, kVouchers));
    return opcodeRecord(
        "pt_lc_verity_ticket_ack",
        {{"ret_", 0},
         {"ply_lobby_data_", nested({{"ply_guid_", request["ply_guid_"]},
                                     {"nickname_", kNickname},
                                     {"sex_", 1},
                                     {"money_", kCoins},
                                     {"gift_", 0},
                                     {"param_2_", 0}})},
         {"ply_status_", nested({{"ply_status_", 0}, {"game_id_", 0}, {"game_server_id_", 0}})},
         {"ply_items_", items},
         {"ply_login_award2_", nested({{"today_", 0}, {"login_award_", Value::table()}})},
         {"ply_vip_",
          nested({{"level_", 0}, {"status_", 0}, {"remain_due_days_", 0}, {"login_award_", 0}})}});
}

std::string ScenarioTest::writeSettings() const {
    const std::string path = folder_.file("settings.json");
    testing_support::writeLocalSettings(path, web_.url("/"), lobby_->portText());
    return path;
}

// Each flag becomes a key and string pair, so the default gives
// <key>noFirstAutoLogin</key><string>0</string>. Names and values are inserted verbatim and must
// already be valid XML text.
void ScenarioTest::writeHostConfig(const Start& options) const {
    std::string flags;
    for (const auto& [key, value] : options.hostFlags) {
        flags += "<key>" + key + "</key><string>" + value + "</string>";
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before start runs the app. The folder must exist, which the constructor sees to.
    std::ofstream(host_ + "/config.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>config</key><dict>"
        << flags << "</dict></dict></plist>\n";
}

bool ScenarioTest::waitFor(const std::function<bool()>& done, std::string_view what,
                           double virtualSeconds) {
    return pump_.until(done, what, virtualSeconds);
}

// Paths are compared whole, so a request for a longer path with the same beginning is not counted.
std::size_t ScenarioTest::webRequestCount(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : web_.requests()) {
        count += request.path == path ? 1 : 0;
    }
    return count;
}

void ScenarioTest::routeByQuery(const std::string& path, const std::string& key,
                                std::map<std::string, std::string> bodies) {
    // The handler takes ownership of the bodies because it outlives this call. With bodies {"1":
    // "[]"}, a query value of 1 gets 200 with "[]" and a value of 2 gets 404 with an empty body.
    web_.route(
        path, [key, bodies = std::move(bodies)](const testing_support::HttpPeerRequest& request) {
            const auto found = bodies.find(request.queryValue(key));
            return found == bodies.end() ? jsonReply(404, "") : jsonReply(200, found->second);
        });
}

testing_support::HttpPeerReply ScenarioTest::jsonReply(int status, std::string body, bool hold) {
    testing_support::HttpPeerReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "application/json";
    reply.hold = hold;
    return reply;
}

// Dereferences without a check, so call it only once the lobby logic exists.
moduleMarvessaLobby::LobbyLogic& ScenarioTest::lobby() const {
    return *moduleMarvessaLobby::lobbyLogic();
}

// Gives nullptr while the base logic or its scene manager is absent, so it can be polled during
// startup.
std::shared_ptr<qorFW::BasePage> ScenarioTest::currentPage() const {
    return gBaseLogic && gBaseLogic->sceneManager ? gBaseLogic->sceneManager->currentPage : nullptr;
}

std::string ScenarioTest::currentPageName() const {
    const auto page = currentPage();
    return page ? page->pageName : std::string("<none>");
}

std::shared_ptr<qorFW::BasePage> ScenarioTest::popup(std::string_view name) const {
    return gBaseLogic && gBaseLogic->sceneManager
               ? gBaseLogic->sceneManager->popUp(std::string(name))
               : nullptr;
}

std::shared_ptr<qorFW::BasePage> ScenarioTest::openedPopup(std::string_view name) {
    if (!waitFor([this, name] { return popup(name) != nullptr; }, name)) {
        return nullptr;
    }
    // One virtual second lets the entrance play. The popup is then looked up again, so one that
    // closed meanwhile gives nullptr.
    run(1);
    return popup(name);
}

// A popup that never opened also satisfies this, so wait for it with openedPopup first when its
// closing is the point of the test.
bool ScenarioTest::popupClosed(std::string_view name) {
    return waitFor([this, name] { return popup(name) == nullptr; }, name);
}

bool ScenarioTest::commonPopupSays(std::string_view text, double virtualSeconds) {
    return waitFor(
        [this, text] {
            // Looked up afresh on each check, so the text may arrive late or in a popup that
            // replaced an earlier one.
            const auto page = popup("LobbyCommonPopupLayer");
            return page && page->view && treeHasText(*page->view->rootNode, text);
        },
        text, virtualSeconds);
}

bool ScenarioTest::inLobby() const {
    return gBaseLogic && gBaseLogic->currentState == Value(qorFW::BaseLogic::stateInLobby);
}

std::string ScenarioTest::memberText(std::string_view member) const {
    const auto page = currentPage();
    const auto node = page && page->view ? page->view->member(std::string(member)) : nullptr;
    const auto label = std::dynamic_pointer_cast<platform::Label>(node);
    return label ? label->string() : std::string("<none>");
}

bool ScenarioTest::treeHasText(const platform::Node& node, std::string_view text) {
    return holdsText(node, text);
}

std::shared_ptr<platform::Node> ScenarioTest::waitMask() const {
    if (!gBaseLogic || !gBaseLogic->sceneManager || !gBaseLogic->sceneManager->inBlockUI) {
        return nullptr;
    }
    return gBaseLogic->sceneManager->blockUILayer();
}

// Only direct children of nd_login are considered, and the caption matches as a substring. When
// several buttons contain it, the first one is returned.
std::shared_ptr<platform::Node> ScenarioTest::sessionButton(std::string_view caption) const {
    const auto choice = popup("LoginSelectedLayer");
    const auto group = choice && choice->view ? choice->view->member("nd_login") : nullptr;
    if (!group) {
        return nullptr;
    }
    for (const auto& child : group->children()) {
        if (std::dynamic_pointer_cast<platform::ControlButton>(child) &&
            treeHasText(*child, caption)) {
            return child;
        }
    }
    return nullptr;
}

// The centre is taken in the node's own space and converted to world space: a 100 by 40 node is
// touched at its local (50, 20). The dispatcher gets only that point, not the node, so what
// responds depends on what lies there.
void ScenarioTest::tap(const platform::Node& node) {
    const auto centre =
        node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(centre);
    touches.touchEnded(centre);
}

bool ScenarioTest::memberShown(const qorFW::BaseView& view, std::string_view member) {
    const auto node = view.member(member);
    return node && node->isVisible();
}

std::string ScenarioTest::memberLabel(const qorFW::BaseView& view, std::string_view member) {
    const auto node = std::dynamic_pointer_cast<platform::Label>(view.member(member));
    return node ? node->string() : std::string("<none>");
}

// False also covers a missing member or one that is not a button, so it does not by itself prove
// that a disabled button is there.
bool ScenarioTest::memberEnabled(const qorFW::BaseView& view, std::string_view button) {
    const auto node = std::dynamic_pointer_cast<platform::ControlButton>(view.member(button));
    return node && node->isEnabled();
}

// The member must exist, since the lookup result is dereferenced unchecked.
void ScenarioTest::pressMember(const qorFW::BaseView& view, std::string_view member) {
    tap(*view.member(member));
}

void ScenarioTest::retype(platform::EditBox& box, const std::string& text) {
    // Emptied before editing starts, so that the new text does not join an earlier entry.
    box.setText({});
    box.beginEditing();
    box.insertText(text);
    box.endEditing();
}

std::size_t ScenarioTest::logCount(std::string_view text) const {
    std::size_t count = 0;
    const std::string all = log_.text();
    // Counts occurrences, so a line holding the text twice adds two. The search resumes one
    // character further on, which includes overlaps: "aa" is found twice in "aaa".
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace scenario_tests
