#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout/LayoutDocument.h"
#include "platform/scene/Node.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// The timelines of one loaded document, and what the document hands its document object (the
// object registered under its document-controller name): members, callbacks and the calls of
// its timeline callbacks. Running a timeline first gives each animated property its first key
// frame (moving there within the tween duration), then plays the key frames; properties that
// only other timelines animate go back to the values the document gave them. Nodes are held
// weakly: a node that went is simply no longer animated. While a timeline runs, its actions
// keep the manager alive.
class TimelineManager : public std::enable_shared_from_this<TimelineManager> {
  public:
    // The tag of the actions a timeline runs on its nodes.
    static constexpr int kActionTag = 0x7153;

    using Call = std::function<void()>;

    TimelineManager(std::string controllerName, std::vector<LayoutTimeline> timelines,
                    int autoPlayId);

    // ---- filled by the reader
    void setRootNode(const std::shared_ptr<Node>& root) { root_ = root; }
    // Keeps the node's present values of the track's property as its base values.
    void addTrack(const std::shared_ptr<Node>& node, const LayoutTrack& track);
    void addDocumentMember(std::string name, const std::shared_ptr<Node>& node);
    void addDocumentCallback(std::string name, const std::shared_ptr<Node>& node,
                             std::optional<ControlEvents> events);

    // ---- what the binder reads
    const std::string& documentControllerName() const { return controller_; }
    std::shared_ptr<Node> rootNode() const { return root_.lock(); }
    const std::vector<std::string>& documentCallbackNames() const { return callbackNames_; }
    // Nodes that went are nullptr.
    std::vector<std::shared_ptr<Node>> documentCallbackNodes() const;
    const std::vector<std::optional<ControlEvents>>& documentCallbackControlEvents() const {
        return callbackEvents_;
    }
    const std::vector<std::string>& documentMemberNames() const { return memberNames_; }
    std::vector<std::shared_ptr<Node>> documentMemberNodes() const;
    // Each "kind:name" text of the timelines' callback key frames, once, in document order.
    const std::vector<std::string>& timelineCallbackNames() const { return timelineCalls_; }
    // -1 for none.
    int autoPlayTimelineId() const { return autoPlay_; }

    // The call made when a timeline reaches a callback key frame of that text; an empty call
    // removes it. A key frame without a call only writes a log line.
    void setTimelineCall(std::string_view callbackName, Call call);

    // ---- running
    // False, with a log line, for an unknown timeline. May be called from a timeline callback.
    bool runTimeline(int id, double tweenDuration);
    bool runTimeline(std::string_view name, double tweenDuration);
    // The timeline that runs, or -1.
    int runningTimelineId() const { return running_; }

  private:
    struct Track {
        std::weak_ptr<Node> node;
        LayoutTrack track;
        // The values the document gave the node.
        LayoutKeyFrame base;
        SpriteFramePtr baseFrame;
    };

    const LayoutTimeline* timelineById(int id) const;
    void stopAll();
    void resetOthers(int id);
    void playTrack(Node& node, const LayoutTrack& track, double tweenDuration);
    void playCallbacks(Node& root, const LayoutTimeline& timeline, double tweenDuration);
    void fire(const std::string& callbackName);
    // The node's present value of the property, as a key frame.
    static LayoutKeyFrame valuesOf(const Node& node, LayoutProperty property);

    std::string controller_;
    std::vector<LayoutTimeline> timelines_;
    int autoPlay_ = -1;
    int running_ = -1;
    std::weak_ptr<Node> root_;
    std::vector<Track> tracks_;
    std::vector<std::string> memberNames_;
    std::vector<std::weak_ptr<Node>> memberNodes_;
    std::vector<std::string> callbackNames_;
    std::vector<std::weak_ptr<Node>> callbackNodes_;
    std::vector<std::optional<ControlEvents>> callbackEvents_;
    std::vector<std::string> timelineCalls_;
    std::map<std::string, Call, std::less<>> calls_;
    // Counts the runs, so that the end of an earlier run does not end a later one.
    unsigned runs_ = 0;
};

}  // namespace platform
