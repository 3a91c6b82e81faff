#include "ResourceFolder.h"

#include <filesystem>
#include <fstream>

#include "platform/storage/Files.h"

namespace ui_test {

ResourceFolder::ResourceFolder() {
    auto& files = platform::Files::shared();
    const auto others = files.searchPaths();
    for (const auto& folder : others) {
        files.removeSearchPath(folder);
    }
    files.addSearchPath(folder_.path());
}

void ResourceFolder::write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = std::filesystem::path(path()) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ResourceFolder::writePng(const std::string& name, unsigned width, unsigned height) const {
    std::string bytes = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n',
                         0,      0,   0,   13,  'I',  'H',  'D',    'R'};
    for (const unsigned v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((v >> shift) & 0xff));
        }
    }
    bytes += std::string("\x08\x06\x00\x00\x00\x00\x00\x00\x00", 9);
    write(name, bytes);
}

}  // namespace ui_test
