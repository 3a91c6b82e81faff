#include "qorFW/RecordText.h"

namespace qorFW {

std::string fieldText(const qor::Value& field) {
    return field.isText() || field.isNumber() ? field.toText() : std::string();
}

}  // namespace qorFW
