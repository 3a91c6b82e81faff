/*
 * Maps a module and page name to the factories that build the page's view and controller.
 * Registration fills two separate maps, so a page may have one without the other, and the make
 * methods look the pair up and run the factory found.
 */
#include "qorFW/PageRegistry.h"

#include "qorFW/BaseCtrller.h"
#include "qorFW/BaseView.h"

namespace qorFW {

PageRegistry& PageRegistry::shared() {
    // Built on the first call and kept until the program ends.
    static PageRegistry registry;
    return registry;
}

void PageRegistry::registerView(std::string moduleName, std::string pageName, ViewFactory factory) {
    views_[{std::move(moduleName), std::move(pageName)}] = std::move(factory);
}

void PageRegistry::registerCtrller(std::string moduleName, std::string pageName,
                                   CtrllerFactory factory) {
    ctrllers_[{std::move(moduleName), std::move(pageName)}] = std::move(factory);
}

bool PageRegistry::hasView(const std::string& moduleName, const std::string& pageName) const {
    return views_.contains({moduleName, pageName});
}

std::shared_ptr<BaseView> PageRegistry::makeView(const std::string& moduleName,
                                                 const std::string& pageName,
                                                 const qor::Value& initParam) const {
    const auto it = views_.find({moduleName, pageName});
    // An empty factory would throw when called, so it is treated like a missing one, although
    // hasView() still answers true for it. The factory takes the page name first, while the key
    // starts with the module.
    return it != views_.end() && it->second ? it->second(pageName, moduleName, initParam) : nullptr;
}

std::shared_ptr<BaseCtrller> PageRegistry::makeCtrller(const std::string& moduleName,
                                                       const std::string& pageName,
                                                       const qor::Value& initParam) const {
    const auto it = ctrllers_.find({moduleName, pageName});
    return it != ctrllers_.end() && it->second ? it->second(pageName, moduleName, initParam)
                                               : nullptr;
}

void PageRegistry::clear() {
    views_.clear();
    ctrllers_.clear();
}

}  // namespace qorFW
