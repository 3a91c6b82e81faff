/*
 * Keeps a map from module name to factory and schema file, filled by registration and read by the
 * lookups. These take a string_view and, thanks to the map's transparent comparison, search
 * without building a temporary string. Callers get the factory's product or a copy of the schema
 * name, not references into the map.
 */
#include "qorFW/ModuleRegistry.h"

#include "platform/core/Log.h"
#include "qorFW/BaseGameLogic.h"

namespace qorFW {

bool ModuleRegistry::registerModule(std::string name, Factory factory, std::string schemaFile) {
    if (name.empty() || !factory) {
        platform::Log::error("module registry: a module needs a name and a factory");
        return false;
    }
    // Without this check emplace would keep the old entry, yet the call would still report
    // success.
    if (has(name)) {
        platform::Log::error("module registry: " + name + " is registered already");
        return false;
    }
    modules_.emplace(std::move(name), Module{std::move(factory), std::move(schemaFile)});
    return true;
}

void ModuleRegistry::unregisterModule(std::string_view name) {
    const auto found = modules_.find(name);
    if (found != modules_.end()) {
        modules_.erase(found);
    }
}

bool ModuleRegistry::has(std::string_view name) const {
    return modules_.find(name) != modules_.end();
}

std::shared_ptr<BaseGameLogic> ModuleRegistry::createGameLogic(std::string_view name) const {
    const auto found = modules_.find(name);
    if (found == modules_.end()) {
        platform::Log::error("module registry: no game logic for " + std::string(name));
        return nullptr;
    }
    // A copy, so that the factory may change the registry while it runs.
    const Factory factory = found->second.factory;
    // The factory may have unregistered this very name, so found must not be used after this call.
    auto logic = factory();
    if (!logic) {
        platform::Log::error("module registry: " + std::string(name) + " made no game logic");
    }
    return logic;
}

// A module registered with an empty file name gives an empty string, which differs from nullopt.
std::optional<std::string> ModuleRegistry::schemaFile(std::string_view name) const {
    const auto found = modules_.find(name);
    if (found == modules_.end()) {
        return std::nullopt;
    }
    return found->second.schemaFile;
}

ModuleRegistry& ModuleRegistry::shared() {
    static ModuleRegistry registry;
    return registry;
}

}  // namespace qorFW
