#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "qorFW/HandlerPool.h"

namespace qorFW {

class BaseView;
class PageLogic;

// The base of every page's controller: what the screen asks of its logic and how it reacts to
// the logic's events. A controller registers its listeners in run(); they are all removed when
// its page goes.
class BaseCtrller : public platform::EventDispatcher,
                    public std::enable_shared_from_this<BaseCtrller> {
  public:
    BaseCtrller(std::string pageName, std::string moduleName, qor::Value initParam);
    ~BaseCtrller() override;

    std::string pageName;
    std::string moduleName;
    qor::Value initParam;
    // Set by the page.
    std::weak_ptr<BaseView> view;
    std::weak_ptr<PageLogic> logic;
    // True while the page is up: after its run, until its removal.
    bool running = false;
    // The handles the logic returned for this controller's listeners.
    HandlerPool handlerPool;

    // Registers the listeners and sends the first requests; overrides call the base.
    virtual void run() {}
    // After a scene page has run; popup pages never call it.
    virtual void onEnter() {}
    // Removes every listener of the pool from the page's logic; the pool keeps its entries.
    void removeAllEvent();

  protected:
    using LogicListener = std::function<void(BaseCtrller& self, const qor::Value& event)>;
    // logic:addLogicEvent(eventName, listener, self), with a listener that does nothing once
    // this controller has gone.
    void addLogicEvent(std::string eventName, LogicListener listener);
};

}  // namespace qorFW
