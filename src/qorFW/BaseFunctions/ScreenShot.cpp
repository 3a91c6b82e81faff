#include "qorFW/BaseFunctions/ScreenShot.h"

#include "platform/render/ImageFile.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/Director.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {

bool createScreenShotElement(platform::Node& node, const std::string& path,
                             std::string_view format) {
    if (!platform::Director::shared().renderer()) {
        echoError("createScreenShotElement: no renderer to draw %s", node.name());
        return false;
    }
    const platform::Size size = node.contentSize();
    const platform::Vec2 position = node.position();
    // Placed over the picture for the drawing (a centred anchor lands on its centre), then put
    // back where it was.
    const platform::Vec2 anchor = node.anchorPoint();
    node.setPosition({anchor.x * size.width, anchor.y * size.height});
    const platform::Image picture = platform::captureNode(node, size);
    node.setPosition(position);
    return format == "png" ? platform::writePng(picture, path) : platform::writeJpeg(picture, path);
}

}  // namespace qorFW
