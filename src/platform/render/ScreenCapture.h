#pragma once

#include <string>

#include "platform/render/Image.h"
#include "platform/scene/Geometry.h"

namespace platform {

class Node;

// Pictures of nodes and of the running scene, drawn by the installed renderer through a render
// texture. Without a renderer they are transparent (logged) and nothing is saved.

// The node and its subtree as they lie in their parent, on a transparent picture of `size`
// points (a pixel a point) whose lower-left corner is the parent's origin.
Image captureNode(Node& node, const Size& size);
// The running scene on the design surface (the window's size in points); transparent where
// the scene draws nothing.
Image captureScene();

// The same, written as PNG files; false, with a log line, when nothing could be saved.
bool saveNodeAsPng(Node& node, const Size& size, const std::string& path);
bool saveSceneAsPng(const std::string& path);

}  // namespace platform
