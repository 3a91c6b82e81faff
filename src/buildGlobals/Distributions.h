#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"

namespace app {

// Read and write access to the distribution flags. A flag is tested in one of two ways, and
// each reader says which: isSet (present and not false: true, any text, any number with 0
// included, a list) or isTrue (the boolean true only). Flags that the host sets hold texts, so
// numeric flags are read with number(), which converts.
class Distributions {
  public:
    Distributions() : table_(qor::Value::table()) {}
    explicit Distributions(qor::Value table) : table_(std::move(table)) {}

    bool isSet(std::string_view flag) const { return table_[flag].isSet(); }
    bool isTrue(std::string_view flag) const { return table_[flag].isTrue(); }
    bool has(std::string_view flag) const { return !table_[flag].isNil(); }

    // A number, or a text that reads as one; nothing otherwise.
    std::optional<double> number(std::string_view flag) const;
    // A text, or the text of a number; nothing for other kinds and absent flags.
    std::optional<std::string> text(std::string_view flag) const;
    // A list flag (a table); nil when the flag is absent or not a list.
    qor::Value list(std::string_view flag) const;

    // Setting nil removes the flag.
    void set(std::string_view flag, qor::Value value) { table_[flag] = std::move(value); }

    // The shared table itself, for dumps and for handing on.
    const qor::Value& table() const { return table_; }

  private:
    qor::Value table_;
};

}  // namespace app
