#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "moduleMarvessaLobby/logics/TaskList.h"
#include "platform/core/Value.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class TaskScene;

// The task popup's controller: asks the bind status and the task list, groups the list, and
// runs a row's action (claim, share or game start).
class TaskSceneController : public qorFW::BaseCtrller {
  public:
    static constexpr const char* kUnboundText =
        "您未绑定手机，为了保证您的帐户安全，请绑定手机，丰富大奖等着您！";

    TaskSceneController(const std::string& pageName, const std::string& moduleName,
                        const qor::Value& initParam);

    void run() override;
    // 0 raises the wait mask and asks the list again; any other argument does nothing.
    void getData(int kind);
    // The action button of a task row.
    void onPressAction(const qor::Value& task);

    std::vector<TaskList::Group> taskList;
    bool bind = false;

  private:
    void registerEvents();
    void onTaskList(const qor::Value& message);
    void onAward(const qor::Value& message);
    void onBindStatus(const qor::Value& reply);
    void claim(const qor::Value& task);
    void share(const qor::Value& task);
    void startGame(const qor::Value& task);
    std::shared_ptr<TaskScene> taskView() const;

    // The claims sent since the last list or claim answer, by {game_id_, index_}.
    std::set<std::pair<std::int64_t, std::int64_t>> claimsSent_;
};

}  // namespace moduleMarvessaLobby
