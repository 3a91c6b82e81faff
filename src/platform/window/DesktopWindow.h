#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Geometry.h"

union SDL_Event;

namespace platform {

class SoftwareRenderer;

// The desktop build's window (SDL2). It shows the running scene every frame, the design size
// scaled to fit the screen; the left mouse button is the touch, mapped to design points;
// Escape is the back key; closing the window ends the director's run; minimising and restoring
// it post "APP_ENTER_BACKGROUND" and "APP_ENTER_FOREGROUND" to the notification centre.
// The window follows the director's frame size (an orientation switch turns it); until it has
// caught up, the frame is shown scaled into it with black bars.
// One window at a time; frame() and run() belong to the main thread and are not to be called
// from inside a callback of the frame loop.
class DesktopWindow {
  public:
    // Opens the window, installs the renderer on the director and makes the window's pixels
    // the director's frame size. nullptr, with a log line, when no display can be opened.
    static std::unique_ptr<DesktopWindow> open(std::shared_ptr<SoftwareRenderer> renderer,
                                               const std::string& title);

    // Closes the window and takes the renderer off the director.
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Frames until the director ends, at most 60 a second, timed by the installed clock.
    void run();
    // One frame: the window's events, then Director::mainLoop with the time since the last
    // frame, then the window resized to a frame size that changed, then the picture on the
    // screen (not while minimised).
    void frame();

    // Window points count from the window's top-left corner.
    Vec2 designPoint(const Vec2& windowPoint) const;
    Vec2 windowPoint(const Vec2& designPoint) const;
    bool isMinimized() const { return minimized_; }

  private:
    struct Handles;
    DesktopWindow(std::unique_ptr<Handles> handles, std::shared_ptr<SoftwareRenderer> renderer);

    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleSizeChange(const Size& reported);
    void takeFrameSize();
    void followFrameSize();
    void askWindowSize(const Size& size);
    void present();

    std::unique_ptr<Handles> handles_;
    std::shared_ptr<SoftwareRenderer> renderer_;
    bool minimized_ = false;
    double lastFrame_ = 0;
    // The size the window was last asked for, in pixels (the window is made without high
    // pixel density, so its points are its pixels).
    Size requested_;
    // Sizes asked for before it: X may answer an earlier request after a later one was made,
    // and such an answer is not the player's resize.
    std::vector<Size> superseded_;
};

}  // namespace platform
