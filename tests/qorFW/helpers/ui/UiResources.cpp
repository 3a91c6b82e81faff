/*
 * Answers resource lookups from files in a temporary folder and records draws through a renderer
 * placed on the shared director. Both installations last as long as their object; the destructors
 * reset them to null instead of bringing back an earlier one, so two overlapping objects of one
 * kind would disturb each other.
 */
#include "UiResources.h"

#include <filesystem>
#include <fstream>

#include "platform/scene/Director.h"
#include "platform/scene/ResourceResolver.h"
#include "support/PngHeader.h"

namespace ui_testing {

UiResources::UiResources() {
    platform::ResourceResolver::install([this](std::string_view name) {
        const std::string file = dir_.file(std::string(name));
        // Missing files, folders and empty names give an empty string.
        return !name.empty() && std::filesystem::is_regular_file(file) ? file : std::string();
    });
}

UiResources::~UiResources() {
    // The installed lambda holds this object, so it must go before dir_ is destroyed.
    platform::ResourceResolver::install(nullptr);
}

void UiResources::addImage(const std::string& name, unsigned width, unsigned height) {
    const std::filesystem::path file = dir_.file(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << testing_support::pngHeader(width, height);
}

void UiResources::addFile(const std::string& name, const std::string& content) {
    const std::filesystem::path file = dir_.file(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

void RecordingRenderer::drawInto(platform::RenderTexture& target, platform::Node& node) {
    DrawnNode drawn{&target, &node, {}, {}, node.scaleX(), node.scaleY(), node.position()};
    // Other nodes keep an empty picture name and the default blend.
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
