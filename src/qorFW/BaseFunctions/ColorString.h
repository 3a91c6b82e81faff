#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Node.h"

// Texts laid out in coloured runs: a wrapped text with highlighted phrases, and a row of words
// each in its own colour.
namespace qorFW {

// What formatColorString lays out; every field has its default.
struct ColorStringParam {
    std::string text;
    // Phrases to highlight, searched one after another through the text.
    std::vector<std::string> highLightText;
    std::string font = "Helvetica";
    double fontSize = 24;
    // The wrap width.
    double width = 450;
    platform::Color3B color{0, 0, 0};
    platform::Color3B highLightColor{255, 0, 0};
};

// A node of labels, one colour each, in lines no wider than the wrap width; "\r\n" breaks a
// line. Labels are tagged 1, 2, 3 ... in the order they are placed, anchored at the middle of
// their left edge. The node's anchor is its centre; its size is the text's width (at most the
// wrap width) by the height of its lines. A character wider than the wrap width takes a line
// of its own.
std::shared_ptr<platform::Node> formatColorString(const ColorStringParam& param = {});

struct ColorWord {
    std::string str;
    platform::Color3B color;
};

// What drawColorWord lays out.
struct ColorWordParam {
    platform::Size size;
    double fontsize = 0;
    std::vector<ColorWord> word;
};

// A layer of the words one after another, each in its colour, in the platform's default font;
// a line that would pass the box width goes on 25 lower at its left edge.
std::shared_ptr<platform::Layer> drawColorWord(const ColorWordParam& param);

}  // namespace qorFW
