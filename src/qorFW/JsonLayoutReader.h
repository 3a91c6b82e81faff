#pragma once

#include <string>

#include "platform/core/Value.h"

namespace qorFW {

// A second way to read a layout, offered to game modules: a JSON description whose `nodeList`
// lists the nodes.
class JsonLayoutReader {
  public:
    // Reads the whole file through the search folders and decodes it; a file that is missing
    // or is not JSON leaves jsonFile nil, with a log line.
    explicit JsonLayoutReader(const std::string& filePath);

    // jsonNodeList = jsonFile.nodeList.
    void read();

    qor::Value jsonFile;
    qor::Value jsonNodeList;
};

}  // namespace qorFW
