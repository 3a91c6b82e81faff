#include "platform/window/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/core/Log.h"
#include "platform/device/NotificationCenter.h"
#include "platform/render/FrameMapping.h"
#include "platform/render/Image.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/scene/Director.h"
#include "platform/time/Clock.h"
#include "platform/ui/EditBox.h"

namespace platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// The window takes at most this share of the screen's usable height and width.
constexpr double kScreenShare = 0.9;

// The design size scaled down, never up, to fit the screen.
SDL_Point fittedSize() {
    SDL_Rect usable{0, 0, 0, 0};
    double scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min({1.0, usable.w * kScreenShare / Director::kDesignWidth,
                          usable.h * kScreenShare / Director::kDesignHeight});
    }
    return {static_cast<int>(std::lround(Director::kDesignWidth * scale)),
            static_cast<int>(std::lround(Director::kDesignHeight * scale))};
}

// Where the frame sits in an area of the window: as large as fits with its shape kept,
// centred. The whole area when the two have the same size.
struct Placement {
    double scale = 1;
    Vec2 offset;

    static Placement of(const Size& frame, const Size& area) {
        if (frame.width <= 0 || frame.height <= 0 || area.width <= 0 || area.height <= 0) {
            return {};
        }
        const double scale = std::min(area.width / frame.width, area.height / frame.height);
        return {scale,
                {(area.width - frame.width * scale) / 2, (area.height - frame.height * scale) / 2}};
    }

    SDL_Rect rect(const Size& frame) const {
        return {static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
                static_cast<int>(std::lround(frame.width * scale)),
                static_cast<int>(std::lround(frame.height * scale))};
    }
};

Size rounded(const Size& size) {
    return {std::round(size.width), std::round(size.height)};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The frame scaled into the surface, the rest black.
void presentFitted(const Image& frame, SDL_Surface* surface) {
    // SDL only reads the frame's pixels through this surface.
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(frame.data()), frame.width(), frame.height(), 32,
        frame.width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!picture) {
        return;
    }
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    const Size frameSize{1.0 * frame.width(), 1.0 * frame.height()};
    SDL_Rect at = Placement::of(frameSize, {1.0 * surface->w, 1.0 * surface->h}).rect(frameSize);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_BlitScaled(picture.get(), nullptr, surface, &at);
}

}  // namespace

struct DesktopWindow::Handles {
    SDL_Window* window = nullptr;

    ~Handles() {
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    // The window's size in points and its surface's in pixels.
    Size points() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return {1.0 * width, 1.0 * height};
    }
    SDL_Surface* surface() const { return SDL_GetWindowSurface(window); }
};

std::unique_ptr<DesktopWindow> DesktopWindow::open(std::shared_ptr<SoftwareRenderer> renderer,
                                                   const std::string& title) {
    if (!renderer) {
        Log::error("no window: no renderer given");
        return nullptr;
    }
    // The frame is drawn on the processor: the window's own pixel buffer takes it as it is,
    // without SDL trying out an OpenGL context first.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("no window: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    const SDL_Point size = fittedSize();
    handles->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_SHOWN);
    if (handles->window == nullptr || handles->surface() == nullptr) {
        Log::error(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(
        new DesktopWindow(std::move(handles), std::move(renderer)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<Handles> handles,
                             std::shared_ptr<SoftwareRenderer> renderer)
    : handles_(std::move(handles)),
      renderer_(std::move(renderer)),
      lastFrame_(Clock::current().monotonic()) {
    takeFrameSize();
    Director::shared().setRenderer(renderer_);
}

DesktopWindow::~DesktopWindow() {
    auto& director = Director::shared();
    if (director.renderer() == renderer_) {
        director.setRenderer(nullptr);
    }
}

void DesktopWindow::run() {
    const Clock& clock = Clock::current();
    double due = clock.monotonic();
    while (!Director::shared().isEnded()) {
        frame();
        due += kFrameSeconds;
        const double now = clock.monotonic();
        if (due > now) {
            SDL_Delay(static_cast<Uint32>((due - now) * 1000));
        } else {
            due = now;
        }
    }
}

void DesktopWindow::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Director::shared().runGuarded("an input event", [this, &event] { handle(event); });
    }
    const double now = Clock::current().monotonic();
    const double dt = std::max(0.0, now - lastFrame_);
    lastFrame_ = now;
    Director::shared().mainLoop(dt);
    followFrameSize();
    if (!minimized_) {
        present();
    }
}

Vec2 DesktopWindow::designPoint(const Vec2& windowPoint) const {
    const auto& director = Director::shared();
    const Placement at = Placement::of(director.frameSize(), handles_->points());
    return FrameMapping::of(director).frameToDesign(
        {(windowPoint.x - at.offset.x) / at.scale, (windowPoint.y - at.offset.y) / at.scale});
}

Vec2 DesktopWindow::windowPoint(const Vec2& designPoint) const {
    const auto& director = Director::shared();
    const Placement at = Placement::of(director.frameSize(), handles_->points());
    const Vec2 pixel = FrameMapping::of(director).designToFramePoint(designPoint);
    return {at.offset.x + pixel.x * at.scale, at.offset.y + pixel.y * at.scale};
}

void DesktopWindow::handle(const SDL_Event& event) {
    auto& director = Director::shared();
    auto& touches = director.touchDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            director.end();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_TEXTINPUT:
            // Typed text goes to the box being edited, as a phone's keyboard hands it.
            if (const auto box = EditBox::editingBox()) {
                box->insertText(event.text.text);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                touches.touchBegan(designPoint({1.0 * event.button.x, 1.0 * event.button.y}));
            }
            break;
        case SDL_MOUSEMOTION:
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0 && touches.isTouchDown()) {
                touches.touchMoved(designPoint({1.0 * event.motion.x, 1.0 * event.motion.y}));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && touches.isTouchDown()) {
                touches.touchEnded(designPoint({1.0 * event.button.x, 1.0 * event.button.y}));
            }
            break;
        default:
            break;
    }
}

void DesktopWindow::handleKey(const SDL_Event& event) {
    const auto box = EditBox::editingBox();
    const SDL_Keycode key = event.key.keysym.sym;
    if (box && key == SDLK_BACKSPACE) {
        box->deleteBackward();
    } else if (box && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        box->pressReturn();
    } else if (key == SDLK_ESCAPE && event.key.repeat == 0) {
        Director::shared().keypadDispatcher().keyPressed(KeyCode::Back);
    }
}

void DesktopWindow::handleWindowEvent(const SDL_Event& event) {
    auto& notices = NotificationCenter::shared();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Director::shared().end();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) {
                minimized_ = true;
                notices.postNotification(NotificationCenter::kAppEnterBackground);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (minimized_) {
                minimized_ = false;
                notices.postNotification(NotificationCenter::kAppEnterForeground);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            handleSizeChange({1.0 * event.window.data1, 1.0 * event.window.data2});
            break;
        default:
            break;
    }
}

// The size asked for: the window has caught up. A size asked for earlier: a late answer (or a
// window manager that kept the old size), which leaves the frame as it is; the frame is shown
// scaled until the window reports the size asked for. Any other: the player resized the
// window, and the frame takes its size.
void DesktopWindow::handleSizeChange(const Size& reported) {
    const bool stale =
        std::find(superseded_.begin(), superseded_.end(), reported) != superseded_.end();
    if (reported == requested_ || stale) {
        return;
    }
    superseded_.clear();
    takeFrameSize();
}

void DesktopWindow::takeFrameSize() {
    if (const SDL_Surface* surface = handles_->surface()) {
        requested_ = {1.0 * surface->w, 1.0 * surface->h};
        Director::shared().setFrameSize(requested_);
    }
}

void DesktopWindow::followFrameSize() {
    const Size frame = rounded(Director::shared().frameSize());
    if (frame != requested_) {
        askWindowSize(frame);
    }
}

void DesktopWindow::askWindowSize(const Size& size) {
    if (std::find(superseded_.begin(), superseded_.end(), requested_) == superseded_.end()) {
        superseded_.push_back(requested_);
    }
    std::erase(superseded_, size);
    requested_ = size;
    SDL_Window* window = handles_->window;
    SDL_SetWindowSize(window, static_cast<int>(size.width), static_cast<int>(size.height));
    // Centred again, as it opened: turned in place, a landscape window would stick out of the
    // screen's side.
    const int centred =
        SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(0, SDL_GetWindowDisplayIndex(window)));
    SDL_SetWindowPosition(window, centred, centred);
}

void DesktopWindow::present() {
    SDL_Surface* surface = handles_->surface();
    const Image& frame = renderer_->frame();
    if (surface == nullptr || frame.isEmpty()) {
        return;
    }
    if (frame.width() == surface->w && frame.height() == surface->h) {
        // The frame is opaque, so its premultiplied colours are the colours themselves.
        SDL_ConvertPixels(frame.width(), frame.height(), SDL_PIXELFORMAT_RGBA32, frame.data(),
                          frame.width() * 4, surface->format->format, surface->pixels,
                          surface->pitch);
    } else {
        presentFitted(frame, surface);
    }
    SDL_UpdateWindowSurface(handles_->window);
}

}  // namespace platform
