#include "qorFW/SafePathNames.h"

#include <algorithm>
#include <cctype>

namespace qorFW {

bool isSafePathComponent(std::string_view name) {
    const auto allowed = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
    };
    const bool onlyDots = std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; });
    return !name.empty() && !onlyDots && std::all_of(name.begin(), name.end(), allowed);
}

}  // namespace qorFW
