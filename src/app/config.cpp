#include "app/config.h"

namespace app {

int DEBUG = 0;
int PLUGIN_ENV = 0;
std::string PUBLIC_KEY = "placeholder0key17";
std::string superLogFile;
bool CONFIG_USE_SOUND = true;

}  // namespace app
