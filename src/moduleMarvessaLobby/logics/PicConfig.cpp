/*
 * Fills the global animation table from a fixed list of sprite sheets. load walks the list, and
 * entryOf turns each row into the record stored under the row's name, so another animation needs
 * only another row.
 */
#include "moduleMarvessaLobby/logics/PicConfig.h"

#include <string_view>

#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

struct Sheet {
    std::string_view name;
    std::string_view strFile;
    int nDuration;
    int nWFrames;
    int nHFrames;
    int nTotal;
};

// In each row nTotal is nWFrames times nHFrames: loading_bar_ani has 1 by 5 frames, 5 in total,
// and ani_task 14 by 1, 14 in total. Keep the three in step when a sheet changes.
constexpr Sheet kSheets[] = {
    {"blockUI", "list_pic_loading.png", 100, 9, 1, 9},
    {"ani_denglu", "ani_denglu.png", 200, 3, 1, 3},
    {"ani_roulette", "ani_roulette_rotation.png", 100, 8, 1, 8},
    {"ani_dropCoin", "ani_dropCoin.png", 40, 6, 1, 6},
    {"ani_coin_drop", "lobby_coin_ANI.png", 100, 6, 1, 6},
    {"loading_bar_ani", "loading_bar_ani.png", 100, 1, 5, 5},
    {"ani_task", "ani_task.png", 100, 14, 1, 14},
};

qor::Value entryOf(const Sheet& sheet) {
    // The empty rectangle: the whole image holds the sheet.
    const qor::Value wholeImage =
        qor::Value::record({{"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}});
    return qor::Value::record({{"strFile", sheet.strFile},
                               {"nDuration", sheet.nDuration},
                               {"sRect", wholeImage},
                               {"nTotal", sheet.nTotal},
                               {"nWFrames", sheet.nWFrames},
                               {"nHFrames", sheet.nHFrames}});
}

}  // namespace

void PicConfig::load() {
    // A new table is made only when there is none yet; replacing an existing one would drop what
    // it holds.
    if (!pic_table_animation.isTable()) {
        pic_table_animation = qor::Value::table();
    }
    for (const auto& sheet : kSheets) {
        pic_table_animation.set(sheet.name, entryOf(sheet));
    }
}

}  // namespace moduleMarvessaLobby
