#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "qorFW/BaseGameLogic.h"

namespace modules_test {

// A small game module compiled into the tests: its GameLogic opens the game connection to the
// room of its launch and, once the connection is open, says it entered the game. Its schema
// file comes with its code package.
class TinyGameLogic : public qorFW::BaseGameLogic {
  public:
    static constexpr const char* kModule = "moduleTinyGame";
    static constexpr const char* kSchemaFile = "schema/moduleTinyGame.json";
    static constexpr const char* kEnterRequest = "pt_cg_tiny_enter_req";

    // The schema file of the module, as its code package carries it.
    static std::string schemaText();
    // Registers the module, or another of that name made of the same logic and schema;
    // unregistered when the returned guard goes.
    static std::shared_ptr<void> registerModule(const std::string& name = kModule);
    // Every logic the module made, the latest last.
    static std::vector<std::weak_ptr<TinyGameLogic>>& made();

    TinyGameLogic();

    void setGameConfig(const qor::Value& gameEntry) override { config = gameEntry; }
    void run(int orientation) override;
    void startSocket(const qor::Value& socketConfig) override;

    void onSocketOpen() override;

    qor::Value config;
    int ranWith = -1;
    bool opened = false;
    bool exited = false;
};

}  // namespace modules_test
