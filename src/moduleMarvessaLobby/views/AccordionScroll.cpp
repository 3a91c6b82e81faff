#include "moduleMarvessaLobby/views/AccordionScroll.h"

#include "platform/ui/ScrollView.h"

namespace moduleMarvessaLobby {

std::shared_ptr<platform::ScrollView> makeAccordionList(const platform::Size& size) {
    auto list = platform::ScrollView::create(size);
    list->setDirection(platform::ScrollDirection::Vertical);
    list->setClippingToBounds(true);
    list->setBounceable(true);
    return list;
}

AccordionScroll removeAccordionList(const std::shared_ptr<platform::ScrollView>& old) {
    if (!old) {
        return {};
    }
    const double offset = old->contentOffset().y;
    const AccordionScroll scroll{offset, offset + old->containerSize().height};
    old->removeFromParent();
    return scroll;
}

void restoreAccordionScroll(platform::ScrollView& list, double height, const AccordionScroll& old,
                            bool reset) {
    const double visible = list.viewSize().height;
    const bool atTop = reset || height < visible || height + old.offset < visible;
    list.setContentOffset({0, atTop ? visible - height : old.top - height});
}

}  // namespace moduleMarvessaLobby
