#include "buildGlobals/Distributions.h"

namespace app {

std::optional<double> Distributions::number(std::string_view flag) const {
    const qor::Value value = table_[flag].toNumber();
    if (value.isNil()) {
        return std::nullopt;
    }
    return value.asNumber();
}

std::optional<std::string> Distributions::text(std::string_view flag) const {
    const qor::Value value = table_[flag];
    if (!value.isText() && !value.isNumber()) {
        return std::nullopt;
    }
    return value.toText();
}

qor::Value Distributions::list(std::string_view flag) const {
    const qor::Value value = table_[flag];
    return value.isTable() ? value : qor::Value();
}

}  // namespace app
