/*
 * A recursive descent parser that goes through the text once, with pos_ as the shared read
 * position. read() handles the outer frame, and table() calls entryKey() and value() for its
 * entries, where value() may come back to table() for nesting. The inner methods report trouble by
 * setting error_, which stops the loops of the enclosing tables, while read() turns trouble into a
 * failed result through fail().
 */
#include "support/TableFileReader.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace testing_support {
namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    TableFileRead read() {
        TableFileRead result;
        result.name = name();
        if (!expect('=')) {
            return fail("no = after the name");
        }
        result.value = table();
        skipSpace();
        // The space is part of the seven characters compared, so "return" directly before a line
        // end is refused.
        if (text_.substr(pos_, 7) != "return ") {
            return fail("no return");
        }
        pos_ += 7;
        if (name() != result.name) {
            return fail("return names another table");
        }
        skipSpace();
        // White space may follow the returned name, but nothing else may.
        if (!error_.empty() || pos_ != text_.size()) {
            return fail(error_.empty() ? "text after return" : error_);
        }
        result.ok = true;
        return result;
    }

  private:
    // Starts from a fresh result, so a failed read hands out neither the name nor a partly filled
    // table. The byte offset counts from 0 and tells where reading stopped, which can lie after
    // the cause.
    TableFileRead fail(const std::string& why) {
        TableFileRead result;
        result.error = why + " at byte " + std::to_string(pos_);
        return result;
    }

    void skipSpace() {
        // The cast matters for bytes from 0x80 up: where char is signed they would be negative,
        // which std::isspace does not allow.
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])) != 0) {
            ++pos_;
        }
    }

    // White space is skipped even when the answer is false, but the character is consumed only on
    // a match, so a caller can go on to try something else.
    bool expect(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Returns an empty string when no name character follows; it does not report that as an error.
    std::string name() {
        skipSpace();
        const size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) != 0 || text_[pos_] == '_')) {
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    // A comma is required after the last entry as well: "{ a=1, }" is read, "{ a=1 }" ends with
    // "no , after a value". "{}" gives an empty table.
    qor::Value table() {
        qor::Value t = qor::Value::table();
        if (!expect('{')) {
            error_ = "no {";
            return t;
        }
        while (error_.empty() && !expect('}')) {
            const qor::Value key = entryKey();
            if (!expect('=')) {
                error_ = "no = after a key";
                break;
            }
            t.set(key, value());
            if (!expect(',')) {
                error_ = "no , after a value";
            }
        }
        return t;
    }

    // A bare name and a quoted key give the same text key, so a=1 and ["a"]=1 mean the same entry,
    // while [1] gives a number key.
    qor::Value entryKey() {
        if (!expect('[')) {
            return qor::Value(name());
        }
        skipSpace();
        qor::Value key = text_[pos_] == '"' ? quoted() : number();
        if (!expect(']')) {
            error_ = "no ]";
        }
        return key;
    }

    // The first character picks the form. Whatever is not a table, text or boolean goes to
    // number(), so a word such as nil is reported as "not a number".
    qor::Value value() {
        skipSpace();
        if (pos_ >= text_.size()) {
            error_ = "no value";
            return {};
        }
        const char c = text_[pos_];
        if (c == '{') {
            return table();
        }
        if (c == '"') {
            return quoted();
        }
        if (c == 't' || c == 'f') {
            const std::string word = name();
            if (word != "true" && word != "false") {
                error_ = "unknown word " + word;
            }
            return qor::Value(word == "true");
        }
        return number();
    }

    qor::Value number() {
        // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
        const std::string rest(text_.substr(pos_));
        char* end = nullptr;
        const double d = std::strtod(rest.c_str(), &end);
        const size_t used = static_cast<size_t>(end - rest.c_str());
        if (used == 0) {
            error_ = "not a number";
            return {};
        }
        pos_ += used;
        // Division by zero is how infinities and NaN are spelled here: 1/0 gives infinity, -1/0
        // minus infinity and 0/0 NaN.
        if (text_.substr(pos_, 2) == "/0") {
            pos_ += 2;
            return d == 0 ? qor::Value(std::numeric_limits<double>::quiet_NaN())
                          : qor::Value(d > 0 ? std::numeric_limits<double>::infinity()
                                             : -std::numeric_limits<double>::infinity());
        }
        // The spelling decides the type: 12 becomes an integer, 12.0 and 1e3 become doubles.
        // Parsing the integer again with strtoll keeps digits that a double would lose above 2^53.
        const std::string literal = rest.substr(0, used);
        if (literal.find_first_of(".eE") == std::string::npos) {
            return qor::Value(
                static_cast<std::int64_t>(std::strtoll(literal.c_str(), nullptr, 10)));
        }
        return qor::Value(d);
    }

    // Must be called with pos_ on the opening quote, which is stepped over unchecked.
    qor::Value quoted() {
        std::string out;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\n') {
                error_ = "line end inside a text";
                return {};
            }
            // Characters without a meaning of their own stand for themselves after a backslash,
            // which covers the quote, the backslash and an escaped line end.
            if (c == '\\' && pos_ < text_.size()) {
                c = text_[pos_++];
                if (c == 'n') {
                    c = '\n';
                } else if (c == 'r') {
                    c = '\r';
                } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                    // A decimal code takes at most three digits, so \0651 is read as code 65, "A",
                    // followed by the digit 1.
                    int code = c - '0';
                    for (int i = 0; i < 2 && pos_ < text_.size() &&
                                    std::isdigit(static_cast<unsigned char>(text_[pos_])) != 0;
                         ++i) {
                        code = code * 10 + (text_[pos_++] - '0');
                    }
                    c = static_cast<char>(code);
                }
            }
            out.push_back(c);
        }
        ++pos_;
        return qor::Value(out);
    }

    // A view, not a copy: the caller's text must outlive the Reader, as it does within
    // readTableFile().
    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

TableFileRead readTableFile(std::string_view text) {
    return Reader(text).read();
}

}  // namespace testing_support
