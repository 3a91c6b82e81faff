/*
 * Looks up records by opcode, in a list of answers or in the scenario, and reads whole numbers
 * from them.
 */
#include "LobbyAnswerRecords.h"

namespace local_services {

using qor::Value;

Value answerNamed(const std::vector<Value>& answers, std::string_view opcode) {
    for (const auto& answer : answers) {
        if (answer["opcode"].toText() == opcode) {
            return answer;
        }
    }
    return {};
}

Value scriptedAnswer(const Value& scenario, std::string_view request, std::string_view opcode) {
    const Value list = scenario["requests"][request]["answers"];
    // Value lists count from 1, so the last entry is at length() itself.
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (Value(list[i])["opcode"].toText() == opcode) {
            return list[i];
        }
    }
    return {};
}

std::int64_t wholeField(const Value& record, std::string_view field, std::int64_t fallback) {
    // A value that does not convert to an integer gives the fallback; it is not rounded.
    const Value number = record[field].toNumber();
    return number.isInteger() ? number.asInteger() : fallback;
}

}  // namespace local_services
