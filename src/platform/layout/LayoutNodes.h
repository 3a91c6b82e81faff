#pragma once

#include <memory>

#include "platform/layout/LayoutDocument.h"
#include "platform/scene/Node.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// Makes the node a description stands for, with the properties of its kind, but without its
// common properties, children or sub-document. nullptr for a Document node, which the reader
// builds from the other document.
std::shared_ptr<Node> makeLayoutNode(const LayoutNode& description);

// Gives the node the common properties the description sets: name, tag, position, anchor,
// size, scale, rotation, visibility, opacity and colour (the z-order goes with addChild).
// The size is the view size of a scroll or table view, the preferred size of a nine-slice
// sprite, button, slider or edit box, the dimensions of a label, and for a sprite the size of
// the placeholder drawn when its picture is missing (a picture keeps its own size).
void applyLayoutProperties(Node& node, const LayoutNode& description);

// The picture an image names: the whole of a resource image, or a cached frame (its sheet is
// read into the frame cache first when the frame is not there yet). nullptr, with a log line,
// when there is none.
SpriteFramePtr layoutSpriteFrame(const LayoutImage& image);

}  // namespace platform
