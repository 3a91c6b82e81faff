#include "qorFW/ResourceManager.h"

#include "qorFW/BaseFunctions/Logging.h"

namespace qor {
std::shared_ptr<qorFW::ResourceManager> resourceManager;
}  // namespace qor

namespace qorFW {

void ResourceManager::imgFileDown(std::string_view address, bool, ImageDone, ImageFail) {
    echoError("ResourceManager:imgFileDown is not available yet (%s)", address);
}

}  // namespace qorFW
