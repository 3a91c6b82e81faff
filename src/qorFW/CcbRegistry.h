#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qorFW {

class LayoutOwner;

// The registry `ccb`: a layout's document-controller name to the view built from it, through
// which the layout binder hands a document's members and callbacks to that view. Views are held
// weakly, and a page's removal takes its own entry out, so that a removed view is never bound.
class CcbRegistry {
  public:
    // A later view under the same name replaces the entry.
    void set(std::string name, const std::shared_ptr<LayoutOwner>& view);
    // nullptr for an empty or unregistered name, or a view that has gone.
    std::shared_ptr<LayoutOwner> get(std::string_view name) const;
    // Takes the entry out only when it is that very view.
    void remove(std::string_view name, const LayoutOwner& view);
    void clear() { entries_.clear(); }

  private:
    std::map<std::string, std::weak_ptr<LayoutOwner>, std::less<>> entries_;
};

// The registry of the run.
extern CcbRegistry ccb;

}  // namespace qorFW
