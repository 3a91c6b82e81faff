#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qorFW {

class BaseGameLogic;

// The game modules compiled into the client, by module name: the factory of each module's
// GameLogic and the module's message schema file (found through the search folders once the
// module's resources are in place). Downloaded packages bring data only; a module whose logic
// is not registered here cannot be launched.
class ModuleRegistry {
  public:
    using Factory = std::function<std::shared_ptr<BaseGameLogic>()>;

    // False, with a log line, for an empty name or factory, or a name registered already (the
    // first registration stays).
    bool registerModule(std::string name, Factory factory, std::string schemaFile);
    void unregisterModule(std::string_view name);
    bool has(std::string_view name) const;

    // A new GameLogic of the module; nullptr, with a log line, when the module is not
    // registered or its factory made nothing.
    std::shared_ptr<BaseGameLogic> createGameLogic(std::string_view name) const;
    // The module's schema file; nothing when the module is not registered.
    std::optional<std::string> schemaFile(std::string_view name) const;

    // The modules of the running client.
    static ModuleRegistry& shared();

  private:
    struct Module {
        Factory factory;
        std::string schemaFile;
    };

    std::map<std::string, Module, std::less<>> modules_;
};

}  // namespace qorFW
