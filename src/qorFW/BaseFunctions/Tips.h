#pragma once

#include <string_view>

namespace qorFW {

// A banner with the text that slides down from the top edge of the screen in 0.3 s, stays
// 1.5 s, slides back up and goes: into the root node of the current page's view (at z-order
// 9999, so that it goes with the page) with onPageRoot, else into the current page's scene.
// Nothing without a current page.
void qorShowTip(std::string_view text, bool onPageRoot = false);

}  // namespace qorFW
