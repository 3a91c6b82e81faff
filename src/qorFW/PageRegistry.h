#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"

namespace qorFW {

class BaseCtrller;
class BaseView;

// The view and controller classes of every page, registered by module and page name: what
// `<module>.views.<page>` and `<module>.ctrllers.<page>` name.
class PageRegistry {
  public:
    using ViewFactory = std::function<std::shared_ptr<BaseView>(
        const std::string& pageName, const std::string& moduleName, const qor::Value& initParam)>;
    using CtrllerFactory = std::function<std::shared_ptr<BaseCtrller>(
        const std::string& pageName, const std::string& moduleName, const qor::Value& initParam)>;

    static PageRegistry& shared();

    // A later registration of the same module and page replaces the earlier one.
    void registerView(std::string moduleName, std::string pageName, ViewFactory factory);
    void registerCtrller(std::string moduleName, std::string pageName, CtrllerFactory factory);
    // Registers both classes, each made with (pageName, moduleName, initParam).
    template <class View, class Ctrller>
    void registerPage(const std::string& moduleName, const std::string& pageName) {
        registerView(
            moduleName, pageName,
            [](const std::string& page, const std::string& module, const qor::Value& param) {
                return std::make_shared<View>(page, module, param);
            });
        registerCtrller(
            moduleName, pageName,
            [](const std::string& page, const std::string& module, const qor::Value& param) {
                return std::make_shared<Ctrller>(page, module, param);
            });
    }

    // Whether a view class is registered for that module and page.
    bool hasView(const std::string& moduleName, const std::string& pageName) const;
    // nullptr when the class is not registered.
    std::shared_ptr<BaseView> makeView(const std::string& moduleName, const std::string& pageName,
                                       const qor::Value& initParam) const;
    std::shared_ptr<BaseCtrller> makeCtrller(const std::string& moduleName,
                                             const std::string& pageName,
                                             const qor::Value& initParam) const;
    void clear();

  private:
    using Key = std::pair<std::string, std::string>;

    std::map<Key, ViewFactory> views_;
    std::map<Key, CtrllerFactory> ctrllers_;
};

}  // namespace qorFW
