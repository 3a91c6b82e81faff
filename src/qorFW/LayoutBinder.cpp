#include "qorFW/LayoutBinder.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/layout/LayoutReader.h"
#include "platform/layout/LayoutReaderProxy.h"
#include "platform/layout/TimelineManager.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/CcbRegistry.h"
#include "qorFW/LayoutOwner.h"

namespace qorFW {
namespace {

using platform::ControlEvents;
using platform::Node;

// Registers the target's function on a control; the call does nothing once the target went.
void registerCallback(const platform::LayoutReaderProxy& proxy, const std::shared_ptr<Node>& node,
                      ControlEvents events, const std::shared_ptr<LayoutOwner>& target,
                      LayoutOwner::Callback function) {
    const std::weak_ptr<LayoutOwner> weak = target;
    proxy.registerControlHandler(
        node, events,
        [weak, function = std::move(function)](platform::Control& sender, ControlEvents event,
                                               const std::optional<platform::Vec2>&) {
            if (weak.lock()) {
                function(&sender, event);
            }
        });
}

void bindOwner(const platform::LayoutReader& reader, const platform::LayoutReaderProxy& proxy,
               const std::shared_ptr<LayoutOwner>& owner) {
    const auto& names = reader.ownerCallbackNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& events = reader.ownerCallbackControlEvents()[i];
        if (!events) {
            continue;
        }
        auto function = owner->callback(names[i]);
        if (!function) {
            echoInfo("Warning: owner lacks the function %s (owner callback)", names[i]);
            continue;
        }
        registerCallback(proxy, reader.ownerCallbackNodes()[i], *events, owner,
                         std::move(function));
    }
    const auto& members = reader.ownerMemberNames();
    for (std::size_t i = 0; i < members.size(); ++i) {
        owner->setMember(members[i], reader.ownerMemberNodes()[i]);
    }
}

void bindDocument(platform::TimelineManager& manager, const platform::LayoutReaderProxy& proxy,
                  const std::shared_ptr<LayoutOwner>& document) {
    const auto& names = manager.documentCallbackNames();
    const auto nodes = manager.documentCallbackNodes();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& events = manager.documentCallbackControlEvents()[i];
        if (!events) {
            continue;
        }
        auto function = document->callback(names[i]);
        if (!function) {
            echoInfo("Warning: %s lacks the function %s (document callback)",
                     manager.documentControllerName(), names[i]);
            continue;
        }
        registerCallback(proxy, nodes[i], *events, document, std::move(function));
    }
    const auto& members = manager.documentMemberNames();
    const auto memberNodes = manager.documentMemberNodes();
    for (std::size_t i = 0; i < members.size(); ++i) {
        document->setMember(members[i], memberNodes[i]);
    }
}

// "kind:name": the kind before the first colon, the function's name after it.
std::optional<std::pair<int, std::string>> splitTimelineCallback(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    int kind = 0;
    const auto digits = text.substr(0, colon);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), kind);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return std::make_pair(kind, std::string(text.substr(colon + 1)));
}

// Sets the calls of the timeline callbacks: kind 1 the document object's, kind 2 the owner's.
void bindTimelineCalls(platform::TimelineManager& manager,
                       const std::shared_ptr<LayoutOwner>& document,
                       const std::shared_ptr<LayoutOwner>& owner) {
    for (const auto& text : manager.timelineCallbackNames()) {
        const auto parsed = splitTimelineCallback(text);
        if (!parsed) {
            continue;
        }
        const auto& target = parsed->first == 1 ? document : parsed->first == 2 ? owner : nullptr;
        auto function = target ? target->callback(parsed->second) : LayoutOwner::Callback{};
        if (!function) {
            continue;
        }
        const std::weak_ptr<LayoutOwner> weak = target;
        manager.setTimelineCall(text, [weak, function = std::move(function)] {
            if (weak.lock()) {
                function(nullptr, 0);
            }
        });
    }
}

}  // namespace

std::shared_ptr<Node> loadLayoutFile(std::string_view path,
                                     const platform::LayoutReaderProxy* proxy,
                                     const std::shared_ptr<LayoutOwner>& owner) {
    if (proxy == nullptr) {
        return nullptr;
    }
    const auto reader = proxy->createReader();
    auto root = reader->load(path);
    if (!root) {
        return nullptr;
    }
    if (owner) {
        bindOwner(*reader, *proxy, owner);
    }
    for (const auto& manager : reader->animationManagers()) {
        const auto document = ccb.get(manager->documentControllerName());
        if (document) {
            document->mAnimationManager = manager;
            bindDocument(*manager, *proxy, document);
        }
        bindTimelineCalls(*manager, document, owner);
        if (manager->autoPlayTimelineId() != -1) {
            manager->runTimeline(manager->autoPlayTimelineId(), 0);
        }
    }
    return root;
}

std::shared_ptr<Node> loadLayoutFile(std::string_view path,
                                     const std::shared_ptr<LayoutOwner>& owner) {
    const platform::LayoutReaderProxy proxy;
    return loadLayoutFile(path, &proxy, owner);
}

}  // namespace qorFW
