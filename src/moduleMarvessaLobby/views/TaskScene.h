#pragma once

#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/TaskList.h"
#include "moduleMarvessaLobby/views/PopupShrinkClose.h"
#include "qorFW/BaseView.h"

namespace platform {
class ScrollView;
}  // namespace platform

namespace moduleMarvessaLobby {

class TaskSceneController;

// The task popup: the task groups as an accordion in a scrolling list, each open group showing
// its task rows under its header.
class TaskScene : public qorFW::BaseView {
  public:
    static constexpr const char* kPageName = "TaskScene";
    // How long the award picture stays.
    static constexpr double kAwardShown = 3;

    TaskScene(std::string pageName, std::string moduleName, qor::Value initParam);

    void onInitView() override;
    void onRemovePage() override;
    void updateScrollView(bool reset);
    void showReceiveAwardAni(const std::string& amount);
    void onPressClose();
    void onPressBack();

    std::vector<bool> isTaskListOpen;
    std::shared_ptr<platform::ScrollView> list() const { return list_.lock(); }

  private:
    struct Block {
        std::shared_ptr<platform::Node> node;
        // Distance of the node's top from the list's top.
        double top = 0;
    };

    std::shared_ptr<TaskSceneController> taskCtrller() const;
    // Adds the blocks of one group below `stack` and returns the new stack height.
    double addGroup(std::size_t index, const TaskList::Group& group, double width, double stack,
                    std::vector<Block>& blocks);
    std::shared_ptr<platform::Node> header(std::size_t index, const TaskList::Group& group);
    std::shared_ptr<platform::Node> row(const qor::Value& task, bool last);
    void toggle(std::size_t index);
    void getShareData();

    std::weak_ptr<platform::ScrollView> list_;
    PopupShrinkClose closer_{kPageName};
};

}  // namespace moduleMarvessaLobby
