/*
 * Keeps the state of one shared web view: open records the page and its handler,
 * deliverPageMessage passes text to that handler, and close drops it.
 */
#include "platform/ui/WebView.h"

#include "platform/core/Log.h"

namespace platform {

WebView& WebView::shared() {
    static WebView view;
    return view;
}

void WebView::open(const Rect& rect, std::string address, std::string parameters,
                   MessageHandler handler) {
    open_ = true;
    rect_ = rect;
    address_ = std::move(address);
    parameters_ = std::move(parameters);
    handler_ = std::move(handler);
    Log::info("web view opened: " + address_);
}

void WebView::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    // The address, parameters and rectangle stay readable after closing.
    handler_ = nullptr;
    Log::info("web view closed: " + address_);
}

void WebView::deliverPageMessage(const std::string& text) {
    if (!open_ || !handler_) {
        return;
    }
    // Calling a copy lets the handler close or reopen the view, which changes handler_ during the
    // call.
    const auto handler = handler_;
    handler(text);
}

}  // namespace platform
