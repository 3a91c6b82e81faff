#include "qorFW/JsonLayoutReader.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {

JsonLayoutReader::JsonLayoutReader(const std::string& filePath) {
    const auto& files = platform::Files::shared();
    const auto path = files.fullPathFor(filePath);
    const auto text = path ? files.readFile(*path) : std::nullopt;
    if (!text) {
        echoError("%s", "JsonLayoutReader: cannot read " + filePath);
        return;
    }
    auto decoded = qor::fromJson(*text, qor::JsonMode::OwnFile);
    if (!decoded.ok) {
        echoError("%s", "JsonLayoutReader: " + filePath + " is not JSON: " + decoded.error);
        return;
    }
    jsonFile = std::move(decoded.value);
}

void JsonLayoutReader::read() {
    jsonNodeList = jsonFile["nodeList"];
}

}  // namespace qorFW
