/*
 * Runs the visit to a game room for a compiled-in module, from connecting to returning to the
 * lobby. Both run and startGamesocket open the connection and then show the page; when the socket
 * reports that it is open, the enter request is sent. The socket calls back into this object as
 * its listener, and the ways out, whether an operation, a refusal or a closed connection, meet in
 * backToLobby. The room address comes from curSocketConfigList, which must be filled before the
 * connection is made.
 */
#include "app/BuiltInGameLogic.h"

#include <memory>
#include <utility>

#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace app {

using qor::Value;

// The operations capture a bare `this`, so they must not be called after this object is gone. The
// page's back button reaches judgeExitGame by its name.
BuiltInGameLogic::BuiltInGameLogic(Setup setup) : setup_(std::move(setup)) {
    defineOperation("onGameExit", [this](const Value&) { closeConnection(); });
    defineOperation("judgeExitGame", [this](const Value&) { backToLobby(); });
}

// The entry is only kept for gameConfig(); connecting does not read it.
void BuiltInGameLogic::setGameConfig(const Value& gameEntry) {
    gameConfig_ = gameEntry;
}

void BuiltInGameLogic::run(int) {
    connect();
    showPage();
}

void BuiltInGameLogic::startGamesocket() {
    connect();
    showPage();
}

// Any earlier connection is closed first, so a repeated start leaves one socket in gameSocket. It
// needs shared_from_this, so the object must already be owned by a shared_ptr, which rules out a
// call from the constructor.
void BuiltInGameLogic::connect() {
    closeConnection();
    const Value config = curSocketConfigList["SocketConfig"];
    if (!config.isTable()) {
        qorFW::echoError("%s: the launch record names no room server", setup_.moduleName);
        onConnectFailure();
        return;
    }
    const Value lobbySide = gBaseLogic ? gBaseLogic->socketConfig["socketType"] : Value();
    // The room uses the same socket type as the lobby, and "TcpSockets" when there is no
    // controller or its type is not a text.
    const std::string type = lobbySide.isText() ? lobbySide.asText() : "TcpSockets";
    gameSocket = qorFW::SocketWrapper::create(
        std::static_pointer_cast<qorFW::SocketListener>(shared_from_this()), type,
        Value::record({{"socketIp", config["socketIp"]}, {"socketPort", config["socketPort"]}}),
        "game");
    gameSocket->setNeedReConn(false);
    gameSocket->connect();
}

void BuiltInGameLogic::showPage() {
    qorFW::PageOptions options;
    options.pageType = qorFW::BasePage::PAGE_TYP_CCB;
    options.ccbFileName = "interfaces/" + setup_.pageName + ".ccbi";
    gamePage = qorFW::BasePage::create(shared_from_this(), setup_.pageName, setup_.moduleName,
                                       std::move(options));
    gamePage->enterScene();
}

void BuiltInGameLogic::onSocketOpen() {
    const auto lobby = gBaseLogic ? gBaseLogic->lobbyLogic : nullptr;
    Value request = Value::record({{"opcode", setup_.enterRequest}});
    // Without a lobby the request still goes out, with a nil player id.
    request["ply_guid_"] = lobby ? lobby->userData["ply_guid_"] : Value();
    request["server_id_"] = curSocketConfigList["currGameInfo"]["server_id_"];
    if (gameSocket) {
        // A stand-in room has no game to resume: a lost connection ends the visit.
        gameSocket->setNeedReConn(false);
        gameSocket->send(request);
    }
}

void BuiltInGameLogic::onConnectFailure() {
    BaseGameLogic::onConnectFailure();
    backToLobby();
}

void BuiltInGameLogic::onSocketClose() {
    qorFW::qorMessageBox("网络连接失败，请检查网络", "提示");
    backToLobby();
}

// Moving the pointer out empties gameSocket before close() runs, so a second call, even one made
// during close(), finds nothing to do. The empty timer function exists only to hold the last
// reference until it has fired.
void BuiltInGameLogic::closeConnection() {
    if (gameSocket) {
        // A listener call of the connection may be running: the wrapper goes on the next frame.
        const std::shared_ptr<qorFW::SocketWrapper> socket = std::move(gameSocket);
        socket->close();
        platform::Scheduler::shared().scheduleOnce([socket](double) {}, 0);
    }
}

void BuiltInGameLogic::backToLobby() {
    if (const auto lobby = gBaseLogic ? gBaseLogic->lobbyLogic : nullptr) {
        lobby->goBackToMain();
    }
}

}  // namespace app
