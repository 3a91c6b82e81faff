#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"

namespace moduleMarvessaLobby {

// A creation-page slider: a layout node whose child tagged 0 is its knob, children tagged 1..n
// its stop markers and 11..10+n its stop labels (a value label tagged 1, a unit label tagged 2).
// It keeps the knob's selected stop and, while a drag listener is set, moves the knob with a
// touch that begins on it. Held by std::shared_ptr: the knob's listener holds it weakly.
class PaiJuSlider : public std::enable_shared_from_this<PaiJuSlider> {
  public:
    static constexpr int kKnobTag = 0;
    static constexpr int kLabelTagBase = 10;

    // Called with the stop to select, as a tap on its marker would.
    using StopSelected = std::function<void(int stop)>;

    PaiJuSlider(const std::shared_ptr<platform::Node>& node, int stops);

    std::shared_ptr<platform::Node> node() const { return node_.lock(); }
    std::shared_ptr<platform::Node> knob() const;
    std::shared_ptr<platform::Node> marker(int stop) const;
    int stopCount() const { return stops_; }
    int selected() const { return selected_; }
    bool isKnob(const platform::Node* node) const;

    // Puts the knob on the stop and gives its label the selected look, the others the normal one.
    void select(int stop);
    // Fills a stop's label, value and unit side by side and centred.
    void setLabel(int stop, const std::string& value, const std::string& unit = {});
    void setShown(bool shown) const;

    // Drags the knob: it follows the finger between the first and last stop, selecting a stop it
    // comes within snapping distance of, and settles on the nearest neighbour when released.
    void setDragListener(StopSelected onStop);
    void removeDragListener() const;

  private:
    std::vector<double> stopXs() const;
    std::shared_ptr<platform::Node> label(int stop) const;
    void styleLabel(int stop, bool chosen) const;
    void onDrag(bool released, const platform::Vec2& world, const StopSelected& onStop);

    std::weak_ptr<platform::Node> node_;
    int stops_;
    int selected_ = 1;
};

}  // namespace moduleMarvessaLobby
