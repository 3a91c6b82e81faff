#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Writes real zip archives for tests with libzip, including entries no honest packer makes
// (names that climb out, absolute names, links).
class ZipBuilder {
  public:
    // A file entry; `unixMode`, when not 0, is recorded as the entry's Unix mode (type bits
    // included, e.g. S_IFLNK | 0777 for a link whose target is `content`).
    ZipBuilder& file(std::string name, std::string content, unsigned unixMode = 0);
    // A folder entry; its name ends with "/".
    ZipBuilder& folder(std::string name);

    // Writes the archive; false when libzip refused something.
    bool write(const std::string& path) const;

  private:
    struct Item {
        std::string name;
        std::string content;
        unsigned unixMode = 0;
        bool isFolder = false;
    };

    std::vector<Item> items_;
};

}  // namespace testing_support
