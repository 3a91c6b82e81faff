#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Value.h"

// Finding the records that the local lobby's answers are made of.
namespace local_services {

// The first of `answers` that names `opcode`; nil when none does. Changing it changes the answer.
qor::Value answerNamed(const std::vector<qor::Value>& answers, std::string_view opcode);
// The first scripted answer named `opcode` of the scenario's `request` entry; nil when none is.
qor::Value scriptedAnswer(const qor::Value& scenario, std::string_view request,
                          std::string_view opcode);
// A field of a record taken as a whole number; `fallback` when it is none.
std::int64_t wholeField(const qor::Value& record, std::string_view field,
                        std::int64_t fallback = 0);

}  // namespace local_services
