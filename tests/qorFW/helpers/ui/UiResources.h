#pragma once

#include <string>
#include <vector>

#include "platform/scene/Geometry.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/scene/Sprite.h"
#include "support/TempDir.h"

namespace ui_testing {

// Image files of given sizes in a temporary folder, found by their resource names (as through
// the search paths) for the life of the object.
class UiResources {
  public:
    UiResources();
    ~UiResources();
    UiResources(const UiResources&) = delete;
    UiResources& operator=(const UiResources&) = delete;

    // Writes a PNG of that size (its header is all the engine reads) under the name.
    void addImage(const std::string& name, unsigned width, unsigned height);
    // Writes a file of that content under the name.
    void addFile(const std::string& name, const std::string& content = {});
    std::string path(const std::string& name) const { return dir_.file(name); }

  private:
    testing_support::TempDir dir_;
};

// What one draw into a render texture drew: the node and, for a sprite, its picture, blend
// factors, scale and position at that moment.
struct DrawnNode {
    const platform::RenderTexture* target = nullptr;
    const platform::Node* node = nullptr;
    std::string picture;
    platform::BlendFunc blend;
    double scaleX = 1;
    double scaleY = 1;
    platform::Vec2 position;
};

// A renderer that draws nothing and keeps every draw into a render texture, installed on the
// director for the life of the object.
class RecordingRenderer final : public platform::SceneRenderer {
  public:
    void drawFrame(const platform::Director&) override {}
    void drawInto(platform::RenderTexture& target, platform::Node& node) override;

    std::vector<DrawnNode> draws;
};

class InstalledRenderer {
  public:
    InstalledRenderer();
    ~InstalledRenderer();
    InstalledRenderer(const InstalledRenderer&) = delete;
    InstalledRenderer& operator=(const InstalledRenderer&) = delete;

    RecordingRenderer& operator*() { return *renderer_; }
    RecordingRenderer* operator->() { return renderer_.get(); }

  private:
    std::shared_ptr<RecordingRenderer> renderer_;
};

}  // namespace ui_testing
