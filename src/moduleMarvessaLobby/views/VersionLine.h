#pragma once

#include <string>

namespace moduleMarvessaLobby {

// "v", the app's version name, "." and the script version, followed by the name of the test or
// mirror environment when one is in use.
std::string appVersionLine();

}  // namespace moduleMarvessaLobby
