#include "qorFW/BaseFunctions/ScreenShot.h"

#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {

bool createScreenShotElement(platform::Node& node, const std::string& path,
                             std::string_view format) {
    echoError(
        "createScreenShotElement: saving a picture of a node is not available yet (%s, %s, "
        "%s)",
        node.name(), path, format);
    return false;
}

}  // namespace qorFW
