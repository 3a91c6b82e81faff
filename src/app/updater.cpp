#include "app/updater.h"

namespace app {

bool PLUGIN_REVIEW = false;
qor::Value ONLINE_PARAM;
qor::Value StartUpdater;
bool updaterSuccOrFail = false;

void resetUpdaterGlobals() {
    PLUGIN_REVIEW = false;
    ONLINE_PARAM = qor::Value();
    StartUpdater = qor::Value::record(
        {{"LOGIN_STEP_DURA", qor::Value::table()}, {"DOWNLOADING", qor::Value::table()}});
    updaterSuccOrFail = false;
}

}  // namespace app
