/*
 * Measures the texts of a layout document and reports those that leave their box or cover each
 * other. check walks the descriptions from the root; checkChildren builds each child by itself,
 * descends into it, checks its fit and collects its rectangle, then compares the rectangles of
 * those siblings. Built nodes are not attached to their parents, so the parent is passed along
 * wherever its size is needed. Problems go through report, which drops those the node's
 * description allows.
 */
#include "platform/layout/LayoutTextCheck.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/layout/LayoutDocumentParser.h"
#include "platform/layout/LayoutFiles.h"
#include "platform/layout/LayoutNodes.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {

// Measured sizes are sums of font advances: a hundredth of a point is rounding, not overflow.
constexpr double kSlack = 0.01;

// Rounds to tenths and drops a zero decimal: 12.34 gives "12.3" and 40 gives "40". A small
// negative such as -0.04 rounds to "-0", which is shown as "0".
std::string number(double value) {
    const double tenths = std::round(value * 10) / 10;
    std::string text = std::to_string(tenths);
    text.erase(text.find('.') + 2);
    if (text.ends_with(".0")) {
        text.erase(text.size() - 2);
    }
    return text == "-0" ? "0" : text;
}

std::string sizeText(const Size& size) {
    return number(size.width) + " x " + number(size.height);
}

std::string spanText(const Rect& rect) {
    return "x " + number(rect.minX()) + ".." + number(rect.maxX()) + ", y " + number(rect.minY()) +
           ".." + number(rect.maxY());
}

std::string quote(const std::string& text) {
    return "\"" + text + "\"";
}

std::string placeName(const std::string& path, const LayoutNode& description) {
    return description.name.empty() ? path : path + " (" + description.name + ")";
}

bool allows(const LayoutNode& description, LayoutRule rule) {
    return description.allowance && description.allowance->allows(rule);
}

bool hasArea(const Size& size) {
    return size.width > 0 && size.height > 0;
}

bool inside(const Rect& inner, const Rect& outer) {
    // The slack widens the outer rectangle on each side, so an edge at -0.005 still counts as
    // inside one that starts at 0.
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    // The shared stretch must exceed the slack on both axes. Spans 0..50 and 50..90 share 0 and
    // only touch; spans that lie apart give a negative stretch.
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > kSlack &&
           std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > kSlack;
}

// The rectangle, in its parent, where a visible node draws a text: a label's box or measured
// text, a button's title, an edit box's box (the typed text fills it).
std::optional<Rect> textRect(const Node& node) {
    if (!node.isVisible()) {
        return std::nullopt;
    }
    std::optional<Rect> rect;
    if (dynamic_cast<const Label*>(&node) != nullptr ||
        dynamic_cast<const LabelBMFont*>(&node) != nullptr ||
        dynamic_cast<const EditBox*>(&node) != nullptr) {
        rect = node.boundingBox();
    } else if (const auto* button = dynamic_cast<const ControlButton*>(&node)) {
        // The title's box is in the button's coordinates. The transform carries it into the
        // button's parent, where it can be compared with the button's siblings.
        const auto& title = *button->titleLabel();
        if (!title.string().empty()) {
            rect = button->nodeToParentTransform().applyToRect(title.boundingBox());
        }
    }
    // A text without area covers nothing and is left out of the overlap check.
    return rect && hasArea(rect->size) ? rect : std::nullopt;
}

// The label an edit box shows its text or its placeholder in.
const Label* shownLabelOf(const EditBox& box) {
    for (const auto& child : box.children()) {
        if (const auto* label = dynamic_cast<const Label*>(child.get())) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

// The files are held by reference and must outlive the checker.
LayoutTextCheck::LayoutTextCheck(const Files& files, Report report)
    : files_(files), report_(std::move(report)) {}

void LayoutTextCheck::check(const LayoutDocument& document) const {
    const auto root = build(document.root);
    checkChildren(document.root, *root, "/root");
    // The root has no parent here, so a label as root is checked only against its own box. A
    // button or edit box as root still serves as the parent of its texts.
    checkFit(document.root, *root, nullptr, placeName("/root", document.root));
}

std::shared_ptr<Node> LayoutTextCheck::build(const LayoutNode& description) const {
    if (description.kind != LayoutNodeKind::Document) {
        auto node = makeLayoutNode(description);
        applyLayoutProperties(*node, description);
        return node;
    }
    // The other document's root, with this node's fields laid over it; its own texts are
    // checked with that document.
    const std::string name = layoutDocumentName(description.file);
    const auto path = files_.fullPathFor(name);
    const auto text = path ? files_.readFile(*path) : std::nullopt;
    const LayoutParse parse = text ? LayoutDocumentParser::parse(*text, name) : LayoutParse{};
    const LayoutNode& root = parse.document.root;
    std::shared_ptr<Node> node;
    // Only one level is followed. When the other document could not be parsed, or its root is
    // itself a sub-document, a plain node carries this description's fields, so the walk still has
    // a node to go on with.
    if (parse.ok && root.kind != LayoutNodeKind::Document) {
        node = makeLayoutNode(root);
        applyLayoutProperties(*node, root);
    } else {
        node = Node::create();
    }
    applyLayoutProperties(*node, description);
    return node;
}

void LayoutTextCheck::checkChildren(const LayoutNode& description, const Node& node,
                                    const std::string& path) const {
    // A scroll view holds its children in its container.
    const auto* view = dynamic_cast<const ScrollView*>(&node);
    const Node& holder = view != nullptr ? *view->container() : node;
    std::vector<PlacedText> texts;
    for (std::size_t i = 0; i < description.children.size(); ++i) {
        const LayoutNode& child = description.children[i];
        // Paths count children from 0, as in "/root/children/2/children/0". The node's name is
        // added only for the report, so it does not end up inside the paths of deeper nodes.
        const std::string childPath = path + "/children/" + std::to_string(i);
        const auto built = build(child);
        // A sub-document's node is still checked for fit and overlap among its siblings here; only
        // the descent into it is skipped.
        if (child.kind != LayoutNodeKind::Document) {
            checkChildren(child, *built, childPath);
        }
        const std::string where = placeName(childPath, child);
        checkFit(child, *built, &holder, where);
        if (const auto rect = textRect(*built)) {
            // The built node goes away at the end of this turn, so its rectangle is copied. The
            // pointer is to the description, which outlives the list.
            texts.push_back({where, *rect, &child});
        }
    }
    checkOverlaps(texts);
}

void LayoutTextCheck::checkFit(const LayoutNode& description, const Node& node, const Node* parent,
                               const std::string& where) const {
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        checkLabel(description, *label, parent, where);
    } else if (const auto* button = dynamic_cast<const ControlButton*>(&node)) {
        checkButtonTitles(description, *button, where);
    } else if (const auto* box = dynamic_cast<const EditBox*>(&node)) {
        if (const Label* shown = shownLabelOf(*box)) {
            // The edit box is the parent here, so the shown text is held to the edit box's own
            // size.
            checkLabel(description, *shown, box,
                       where + (box->text().empty() ? "/placeholder" : "/text"));
        }
    }
}

void LayoutTextCheck::checkButtonTitles(const LayoutNode& description, const ControlButton& button,
                                        const std::string& where) const {
    static constexpr std::array<const char*, 3> kStates = {"normal", "pressed", "disabled"};
    static constexpr std::array<ControlState, 3> kControlStates = {
        ControlState::Normal, ControlState::Pressed, ControlState::Disabled};
    // Each state's title where the button lays out the one it shows.
    const Label& shown = *button.titleLabel();
    // One index serves the state names, the control states and the description's titles, so all
    // three must keep the same order.
    for (std::size_t i = 0; i < kStates.size(); ++i) {
        if (!description.stateTitles[i]) {
            continue;
        }
        // A separate label is measured for each state, which leaves the button showing the title
        // it had.
        const auto title = Label::create(button.titleForState(kControlStates[i]), shown.fontName(),
                                         shown.fontSize());
        title->setAnchorPoint(shown.anchorPoint());
        title->setPosition(shown.position());
        checkLabel(description, *title, &button, where + "/titles/" + kStates[i]);
    }
}

void LayoutTextCheck::checkLabel(const LayoutNode& description, const Label& label,
                                 const Node* parent, const std::string& where) const {
    const Size& box = label.dimensions();
    const Size& text = label.measuredSize();
    // With a full box only the box counts: a text of 120 x 20 in a box of 100 x 20 is reported,
    // one of 100 x 20 passes. The return skips the parent check even when the text fits.
    if (hasArea(box)) {
        if (text.width > box.width + kSlack || text.height > box.height + kSlack) {
            report(description, LayoutRule::Overflow, where,
                   "the text " + quote(label.string()) + " takes " + sizeText(text) +
                       ", more than its box " + sizeText(box));
        }
        return;
    }
    if (parent == nullptr || !hasArea(parent->contentSize())) {
        return;
    }
    const Rect drawn = label.boundingBox();
    // Both rectangles are in the parent's coordinates, with its corner at 0,0. A text 80 wide,
    // centred at x 30 in a parent 100 wide, covers x -10..70 and is reported.
    const Rect bounds{{0, 0}, parent->contentSize()};
    if (hasArea(drawn.size) && !inside(drawn, bounds)) {
        report(description, LayoutRule::Overflow, where,
               "the text " + quote(label.string()) + " covers " + spanText(drawn) +
                   ", outside its parent's box " + spanText(bounds));
    }
}

void LayoutTextCheck::checkOverlaps(const std::vector<PlacedText>& texts) const {
    // Each pair is met once, with i before j: three texts give 0-1, 0-2, 1-2. The problem is filed
    // under the later text. The earlier one's allowance is tested here, the later one's in report.
    for (std::size_t j = 1; j < texts.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            // Either of the two may be the one whose place is fixed.
            if (overlap(texts[i].rect, texts[j].rect) &&
                !allows(*texts[i].description, LayoutRule::Overlap)) {
                report(*texts[j].description, LayoutRule::Overlap, texts[j].where,
                       "the text at " + spanText(texts[j].rect) + " overlaps the text of " +
                           texts[i].where + " at " + spanText(texts[i].rect));
            }
        }
    }
}

void LayoutTextCheck::report(const LayoutNode& description, LayoutRule rule,
                             const std::string& where, const std::string& problem) const {
    if (!allows(description, rule)) {
        report_(where, problem);
    }
}

}  // namespace platform
