#pragma once

#include <memory>
#include <string>

namespace platform {
class Node;
}

namespace moduleMarvessaLobby {

// The lobby popups' way out: the root shrinks to 5 % in 0.1 s, then the popup of that page name
// is removed. Once started, further requests do nothing.
class PopupShrinkClose {
  public:
    explicit PopupShrinkClose(std::string pageName) : pageName_(std::move(pageName)) {}

    void close(const std::shared_ptr<platform::Node>& root);
    bool closing() const { return closing_; }

  private:
    std::string pageName_;
    bool closing_ = false;
};

}  // namespace moduleMarvessaLobby
