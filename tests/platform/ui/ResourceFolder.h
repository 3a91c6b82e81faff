#pragma once

#include <string>
#include <string_view>

#include "support/WritableFolder.h"

namespace ui_test {

// A fresh folder that is the client's only resource search folder for the life of a test:
// layout documents and images written into it are found as the client finds them.
class ResourceFolder {
  public:
    ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::string& path() const { return folder_.path(); }
    // Writes a file under the folder (its folders made as needed).
    void write(const std::string& name, std::string_view bytes) const;
    // The first bytes of a PNG image of that size: enough for its size to be read.
    void writePng(const std::string& name, unsigned width, unsigned height) const;

  private:
    testing_support::WritableFolder folder_;
};

}  // namespace ui_test
