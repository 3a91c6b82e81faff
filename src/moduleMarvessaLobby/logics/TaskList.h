#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The daily tasks of the list answer, grouped by game, and what a task row shows.
class TaskList {
  public:
    // A task's place in its group, top band first.
    enum class State { Claimable, OneStepLeft, Other, Claimed };

    // One run of consecutive tasks of one game, in display order.
    struct Group {
        std::vector<qor::Value> tasks;
        std::int64_t completedNum = 0;
        std::int64_t gameId = 0;
    };

    // What a row's action button looks like.
    struct ButtonLook {
        std::string normal;
        std::string pressed;
        // Empty when the layout's own title picture stays; hidden for a claimable task.
        std::string title;
        bool titleShown = true;
        bool giftShown = false;
        bool enabled = true;
    };

    // The groups of `vecItems`; with `closeShareTask` the first share group is dropped.
    static std::vector<Group> build(const qor::Value& vecItems, bool closeShareTask);

    // Ordering and the claim test read the plain numbers.
    static State state(const qor::Value& task);
    static bool isDone(const qor::Value& task);
    static bool isShare(const qor::Value& task);
    // The row's numbers: set-bit counts for an apprentice task; a done task shows its target.
    static std::int64_t shownProgress(const qor::Value& task);
    static std::int64_t shownTarget(const qor::Value& task);
    static std::string title(const qor::Value& task);
    // The description up to and including its first "奖励", and the award text after the icon.
    static std::string descriptionHead(const qor::Value& task);
    static std::string awardText(const qor::Value& task);
    static ButtonLook buttonLook(const qor::Value& task);
};

}  // namespace moduleMarvessaLobby
