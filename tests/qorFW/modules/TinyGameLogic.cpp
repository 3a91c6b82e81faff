/*
 * Registers a small game logic under a module name and drives it from launch to its first packet.
 * The registry's factory makes each logic and notes it weakly in the shared list, so the list
 * keeps none alive. run stores the orientation and starts the socket from the stored game config,
 * so setGameConfig has to come first; the open call then sends the enter request.
 */
#include "qorFW/modules/TinyGameLogic.h"

#include "qorFW/ModuleRegistry.h"
#include "qorFW/SocketWrapper.h"

namespace modules_test {

std::string TinyGameLogic::schemaText() {
    return R"({
    "packetDefine": {
        "pt_cg_tiny_enter_req": [
            {"name": "opcode", "option": "required", "type": "short"},
            {"name": "seat_", "option": "required", "type": "int"}
        ]
    },
    "opcodeDefine": {"pt_cg_tiny_enter_req": 20001}
})";
}

std::shared_ptr<void> TinyGameLogic::registerModule(const std::string& name) {
    qorFW::ModuleRegistry::shared().registerModule(
        name,
        [] {
            auto logic = std::make_shared<TinyGameLogic>();
            made().push_back(logic);
            return logic;
        },
        kSchemaFile);
    // A shared_ptr made from null with a deleter still runs that deleter when its last copy goes.
    return std::shared_ptr<void>(nullptr, [name](void*) {
        qorFW::ModuleRegistry::shared().unregisterModule(name);
        made().clear();
    });
}

std::vector<std::weak_ptr<TinyGameLogic>>& TinyGameLogic::made() {
    static std::vector<std::weak_ptr<TinyGameLogic>> logics;
    return logics;
}

TinyGameLogic::TinyGameLogic() {
    defineOperation("onGameExit", [this](const qor::Value&) {
        exited = true;
        if (gameSocket) {
            gameSocket->close();
            gameSocket = nullptr;
        }
    });
}

void TinyGameLogic::run(int orientation) {
    ranWith = orientation;
    startSocket(config["SocketConfig"]);
}

void TinyGameLogic::startSocket(const qor::Value& socketConfig) {
    // weak_from_this yields a usable pointer just for a logic already owned by a shared_ptr, as
    // the factory's make_shared ensures.
    gameSocket = qorFW::SocketWrapper::create(weak_from_this(), "TcpSockets", socketConfig, "game");
    gameSocket->connect();
}

void TinyGameLogic::onSocketOpen() {
    opened = true;
    gameSocket->send(qor::Value::record({{"opcode", kEnterRequest}, {"seat_", 3}}));
}

}  // namespace modules_test
