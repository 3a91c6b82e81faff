#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Geometry.h"

namespace platform {

// The embedded web view over a rectangle of the screen. The desktop build shows no page: it
// records what was opened, and tests hand it the page's messages.
class WebView {
  public:
    // Receives each text message the page sends.
    using MessageHandler = std::function<void(const std::string& text)>;

    static WebView& shared();

    // Opens (or replaces) the page. `parameters` travel beside the address, as the page's
    // parameter text.
    void open(const Rect& rect, std::string address, std::string parameters,
              MessageHandler handler);
    // Closing a closed view does nothing.
    void close();

    bool isOpen() const { return open_; }
    const Rect& rect() const { return rect_; }
    const std::string& address() const { return address_; }
    const std::string& parameters() const { return parameters_; }

    // A message of the page; dropped when no page is open. The handler may close the view.
    void deliverPageMessage(const std::string& text);

  private:
    bool open_ = false;
    Rect rect_;
    std::string address_;
    std::string parameters_;
    MessageHandler handler_;
};

}  // namespace platform
