#include "moduleMarvessaLobby/ctrllers/TaskSceneController.h"

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/TaskShare.h"
#include "moduleMarvessaLobby/views/TaskScene.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

bool flagSet(std::string_view flag) {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isSet(flag);
}

std::int64_t number(const Value& task, const char* key) {
    return task[key].toNumber().asInteger();
}

}  // namespace

TaskSceneController::TaskSceneController(const std::string& pageName, const std::string& moduleName,
                                         const Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam) {}

void TaskSceneController::run() {
    registerEvents();
    const auto lobby = lobbyLogic();
    if (lobby && !flagSet("closeBindingPhone")) {
        if (gBaseLogic) {
            gBaseLogic->blockUI();
        }
        lobby->requestHttpBindingPhone();
    }
    getData(0);
    BaseCtrller::run();
}

void TaskSceneController::registerEvents() {
    addLogicEvent("MSG_SOCK_pt_lc_get_at_achieve_list_ack",
                  [](BaseCtrller& self, const Value& event) {
                      static_cast<TaskSceneController&>(self).onTaskList(event["message"]);
                  });
    addLogicEvent("MSG_SOCK_pt_lc_get_at_achieve_award_ack",
                  [](BaseCtrller& self, const Value& event) {
                      static_cast<TaskSceneController&>(self).onAward(event["message"]);
                  });
    addLogicEvent("MSG_get_bind_status", [](BaseCtrller& self, const Value& event) {
        static_cast<TaskSceneController&>(self).onBindStatus(event["message"]);
    });
    addLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not",
                  [](BaseCtrller& self, const Value&) {
                      if (const auto view = static_cast<TaskSceneController&>(self).taskView()) {
                          view->onInitView();
                      }
                  });
}

void TaskSceneController::getData(int kind) {
    if (kind != 0) {
        return;
    }
    if (gBaseLogic) {
        gBaseLogic->blockUI();
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->newTaskListReq(1);
    }
}

void TaskSceneController::onTaskList(const Value& message) {
    claimsSent_.clear();
    taskList = TaskList::build(message["vecItems_"], flagSet("closeShareTask"));
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    if (const auto view = taskView()) {
        view->updateScrollView(true);
    }
}

void TaskSceneController::onAward(const Value& message) {
    claimsSent_.clear();
    if (message["ret_"].toNumber() != Value(0)) {
        qorFW::qorMessageBox("领取出错啦", "提示");
        return;
    }
    const Value award = message["vecAwards_"][1];
    if (!award.isNil()) {
        if (const auto view = taskView()) {
            view->showReceiveAwardAni(award["item_num_"].toText());
        }
    }
    getData(0);
}

void TaskSceneController::onBindStatus(const Value& reply) {
    const Value ret = reply["ret"].toNumber();
    if (ret == Value(1)) {
        bind = true;
    } else if (ret != Value(0)) {
        qorFW::qorMessageBox("对不起,未成功获取账号绑定状态,请稍候再试!");
    }
}

void TaskSceneController::onPressAction(const Value& task) {
    if (TaskList::isDone(task)) {
        claim(task);
    } else if (TaskList::isShare(task)) {
        share(task);
    } else {
        startGame(task);
    }
}

void TaskSceneController::claim(const Value& task) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    if (!bind) {
        lobby->showTaskTips(Value::record({{"msg", kUnboundText}}));
        return;
    }
    const auto key = std::make_pair(number(task, "game_id_"), number(task, "index_"));
    if (!claimsSent_.insert(key).second) {
        return;
    }
    lobby->newTaskAwardReq(task["game_id_"], task["index_"]);
}

void TaskSceneController::share(const Value& task) {
    if (!gBaseLogic) {
        return;
    }
    gBaseLogic->blockUI();
    const Value items = TaskShare::shareItems(task, gBaseLogic->sharedData,
                                              app::SHARE_TIPS["DEFAULT"], app::SHARE_URL());
    if (gBaseLogic->KDPluginManager) {
        gBaseLogic->KDPluginManager->shareWithItems(items);
    }
}

void TaskSceneController::startGame(const Value& task) {
    // The removal ends this controller: what the start needs is taken first.
    const auto lobby = lobbyLogic();
    const Value gameId = task["game_id_"];
    if (const auto manager = gBaseLogic ? gBaseLogic->sceneManager : nullptr) {
        manager->removePopUp(TaskScene::kPageName);
    }
    if (lobby) {
        lobby->quickBeginMiniGame(gameId);
    }
}

std::shared_ptr<TaskScene> TaskSceneController::taskView() const {
    return std::dynamic_pointer_cast<TaskScene>(view.lock());
}

}  // namespace moduleMarvessaLobby
