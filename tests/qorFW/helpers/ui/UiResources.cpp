#include "UiResources.h"

#include <filesystem>
#include <fstream>

#include "platform/scene/Director.h"
#include "platform/scene/ResourceResolver.h"

namespace ui_testing {
namespace {

std::vector<unsigned char> pngHeader(unsigned width, unsigned height) {
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (const unsigned v : {width, height}) {
        bytes.push_back(static_cast<unsigned char>(v >> 24));
        bytes.push_back(static_cast<unsigned char>(v >> 16));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
        bytes.push_back(static_cast<unsigned char>(v));
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

}  // namespace

UiResources::UiResources() {
    platform::ResourceResolver::install([this](std::string_view name) {
        const std::string file = dir_.file(std::string(name));
        return !name.empty() && std::filesystem::is_regular_file(file) ? file : std::string();
    });
}

UiResources::~UiResources() {
    platform::ResourceResolver::install(nullptr);
}

void UiResources::addImage(const std::string& name, unsigned width, unsigned height) {
    const std::filesystem::path file = dir_.file(name);
    std::filesystem::create_directories(file.parent_path());
    const auto bytes = pngHeader(width, height);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void UiResources::addFile(const std::string& name, const std::string& content) {
    const std::filesystem::path file = dir_.file(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void RecordingRenderer::drawInto(platform::RenderTexture& target, platform::Node& node) {
    DrawnNode drawn{&target, &node, {}, {}, node.scaleX(), node.scaleY(), node.position()};
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&node)) {
        drawn.picture = sprite->pictureName();
        drawn.blend = sprite->blendFunc();
    }
    draws.push_back(drawn);
}

InstalledRenderer::InstalledRenderer() : renderer_(std::make_shared<RecordingRenderer>()) {
    platform::Director::shared().setRenderer(renderer_);
}

InstalledRenderer::~InstalledRenderer() {
    platform::Director::shared().setRenderer(nullptr);
}

}  // namespace ui_testing
