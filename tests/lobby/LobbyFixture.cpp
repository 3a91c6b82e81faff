/*
 * Builds and tears down the client that the lobby tests run against, with a scripted peer in place
 * of the lobby server. Construction resets the process-wide state, creates the application
 * controller and the lobby logic, and points the socket configuration at the peer. Tests then fill
 * the player record, log in and step the pump, which also polls the peer, until a condition holds.
 * What the peer received and what the event listener heard is read back through small query
 * helpers. Destruction undoes it in an order that keeps the lobby logic alive until its listeners
 * and socket are gone.
 */
#include "lobby/LobbyFixture.h"

#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "platform/device/Device.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/PageRegistry.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace lobby_tests {

Value record(const std::string& opcode,
             std::initializer_list<std::pair<std::string_view, Value>> fields) {
    Value r = Value::record(fields);
    // Set after the fields, so the opcode given here wins over a field of the same name.
    r["opcode"] = opcode;
    return r;
}

Value nested(std::initializer_list<std::pair<std::string_view, Value>> fields) {
    return Value::record(fields);
}

// A ret of 0 accepts the login, and the refusal test passes -1. The seat status and the award day
// are parameters because the login takes different paths on them; the rest is fixed data that
// tests compare against, such as money_ 5000.
Value ticketAnswer(int ret, int seated, int today) {
    return record(
        "pt_lc_verity_ticket_ack",
        {{"ret_", ret},
         {"ply_lobby_data_", nested({{"ply_guid_", 10086},
                                     {"nickname_", "小明"},
                                     {"sex_", 1},
                                     {"money_", 5000},
                                     {"gift_", 3},
                                     {"param_2_", 0}})},
         {"ply_status_",
          nested({{"ply_status_", seated}, {"game_id_", 108}, {"game_server_id_", 7}})},
         {"ply_items_", Value::array({nested({{"index_", 0}, {"num_", 5000}}),
                                      nested({{"index_", 1}, {"num_", 2}})})},
         {"ply_login_award2_", nested({{"today_", today}, {"login_award_", Value::table()}})},
         {"ply_vip_", nested({{"level_", 3}, {"status_", 1}, {"remain_due_days_", 5}})}});
}

LobbyTest::LobbyTest() {
    // Device, distribution flags and configuration are shared by the whole process, so whatever an
    // earlier test left in them is cleared before anything reads them.
    platform::Device::shared().reset();
    app::resetDistribution();
    app::loadConfig();
    platform::Files::shared().addSearchPath(std::string(QOR_RESOURCE_ROOT) + "/baseRes/");
    // EXPECT and not ASSERT, since googletest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(qorFW::PacketDefine::shared().reload());
    pump_.addPoller([this] { peer_.poll(); });
    gBaseLogic = std::make_shared<qorFW::BaseLogic>();
    // The plugin manager takes the controller as its argument, so the controller has to exist
    // first.
    gBaseLogic->KDPluginManager = std::make_shared<qorFW::KDPluginManager>(gBaseLogic);
    gBaseLogic->KDPluginManager->distributions = app::Distributions(app::distributionDefaults());
    gBaseLogic->packageName = "com.qorvath.lobby";
    gBaseLogic->socketConfig =
        Value::record({{"socketType", "TcpSockets"}, {"lobbySocketConfig", peer_.socketConfig()}});
    lobby_ = std::make_shared<LobbyLogic>();
    gBaseLogic->lobbyLogic = lobby_;
    // The default answer to a ticket. A test registers its own answer for the same request before
    // it logs in.
    peer_.onRequest("pt_cl_verify_ticket_req", {ticketAnswer()});
}

LobbyTest::~LobbyTest() {
    // The handlers capture the fixture by this pointer, so they are taken off the lobby logic
    // before the fixture's members go away.
    for (const auto& [name, handle] : pool_.entries()) {
        lobby_->removeEventListener(handle);
    }
    lobby_->closeSocket();
    // The game logic and the popups are dropped while the global controller still exists. The
    // check covers a test that has already released it.
    if (gBaseLogic) {
        gBaseLogic->gameLogic.reset();
        gBaseLogic->sceneManager->forceRemovePopUps();
    }
    gBaseLogic.reset();
    // The fixture holds its own reference, so the lobby logic outlives the controller released
    // just above.
    lobby_.reset();
    qorFW::SocketWrapper::setLobbySide({});
    qorFW::ccb.clear();
    qorFW::PageRegistry::shared().clear();
    pic_table_animation = Value();
    audio_sounds_table = Value();
    platform::Director::shared().reset();
    platform::Device::shared().reset();
    app::resetDistribution();
}

// Has to run before a login, because the ticket request is filled from this record.
void LobbyTest::session() {
    Value& user = lobby_->userData;
    user["ply_guid_"] = kGuid;
    user["ply_nickname_"] = "小明";
    user["ply_ticket_"] = kTicket;
    user["ply_sex"] = 1;
    user["ply_age"] = 18;
}

// A failed ASSERT leaves just this helper, not the test that called it.
void LobbyTest::enterLobbyScene() {
    lobby_->showLobbyScene();
    frames(3);
    ASSERT_TRUE(gBaseLogic->sceneManager->currentPage);
    ASSERT_FALSE(gBaseLogic->sceneManager->inTransition);
}

// Suits accepted tickets alone: a refused one leaves userHasLogined false, and the wait would run
// out and fail.
void LobbyTest::login() {
    lobby_->startLobbySocket(peer_.socketConfig());
    ASSERT_TRUE(waitFor([this] { return lobby_->userHasLogined; }, "the ticket login"));
}

bool LobbyTest::waitFor(const std::function<bool()>& done, std::string_view what, double seconds) {
    return pump_.until(done, what, seconds);
}

// The count runs from the start of the test, not from this call, so the wait for a request
// repeated by a second login passes 2.
bool LobbyTest::waitForRequest(const std::string& opcode, std::size_t count) {
    return waitFor([this, &opcode, count] { return peer_.count(opcode) >= count; }, opcode);
}

void LobbyTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        pump_.step();
    }
}

std::vector<std::string> LobbyTest::requestsFrom(std::size_t from) const {
    const auto names = peer_.receivedNames();
    // A position at or past the end gives an empty list in place of an iterator beyond the end:
    // with 7 names, 7 gives none and 5 gives the last two.
    return from < names.size() ? std::vector<std::string>(names.begin() + from, names.end())
                               : std::vector<std::string>();
}

Value LobbyTest::received(std::string_view opcode) const {
    for (const auto& r : peer_.received()) {
        if (r.record["opcode"].asText() == opcode) {
            return r.record;
        }
    }
    // With no match the result is a nil Value, so a later field comparison fails in the test's own
    // check.
    return {};
}

std::shared_ptr<qorFW::BasePage> LobbyTest::popup(std::string_view name) const {
    return gBaseLogic->sceneManager->popUp(name);
}

void LobbyTest::listen(const std::string& name) {
    // The handle goes into pool_, from which the destructor removes the listener.
    lobby_->addLogicEvent(
        name, [this](const Value& event) { events_.push_back(event); }, pool_);
}

std::vector<Value> LobbyTest::heard(const std::string& name) const {
    std::vector<Value> found;
    for (const auto& event : events_) {
        if (event["name"].asText() == name) {
            found.push_back(event);
        }
    }
    return found;
}

// Searches depth first and stops at the first label whose whole text is equal; a part of a longer
// text does not count. Visibility is not looked at, so a hidden label matches as well.
bool LobbyTest::treeHasText(const platform::Node& node, std::string_view text) {
    if (const auto* label = dynamic_cast<const platform::Label*>(&node);
        label && label->string() == text) {
        return true;
    }
    for (const auto& child : node.children()) {
        if (treeHasText(*child, text)) {
            return true;
        }
    }
    return false;
}

}  // namespace lobby_tests
