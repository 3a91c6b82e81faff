#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

// Splitting, trimming, placeholder filling and delimited-text readers. Texts are byte strings
// holding UTF-8; positions count bytes from 1. Separators and parts match literally.
namespace qorFW {

// The fields between runs of separator characters (each byte of `separators` separates on its
// own); empty fields never appear.
std::vector<std::string> split(std::string_view text, std::string_view separators = "/");
// The pieces between successive occurrences of the separator, empty ones kept; an empty
// separator gives the whole text as the one piece.
std::vector<std::string> StringSplit(std::string_view text, std::string_view separator);
// The text without leading and trailing blanks, tabs, line feeds, vertical tabs, form feeds and
// carriage returns.
std::string trim(std::string_view text);

// The template with every "{name}" replaced by the value's text form percent-encoded (every byte
// but letters, digits and "-", ".", "_", "~" as "%" and two upper-case hexadecimal digits), name
// by name in list order. A name without a value, and a placeholder not in the list, stay as
// written. Signatures are computed over the raw values before they are filled in.
std::string supplant(std::string_view templateText, const std::vector<std::string>& names,
                     const qor::Value& values);
// The percent-encoding supplant uses.
std::string percentEncode(std::string_view text);

// The position of the last byte of the part's last occurrence and the text after it; 0 and the
// whole text when the part does not occur or is empty.
std::pair<std::int64_t, std::string> string_last_of(std::string_view text, std::string_view part);

// The n-th character (from 1), its size read from its lead byte (252 and above 6 bytes, 248: 5,
// 240: 4, 224: 3, 192: 2, else 1); nothing when the text has fewer than n characters or n < 1.
std::optional<std::string> getCharFromStrByIndex(std::string_view text, std::int64_t n);

// Readers of records of numbers out of texts such as 1,2,3|4,5,6. The list readers give an empty
// list for the text "0"; without keys they give the pieces as texts. A field that is not a number
// leaves its key unset; fields beyond the last key are ignored.
qor::Value anystr(std::string_view text);
qor::Value anystr(const std::vector<std::string>& keys, std::string_view text);
qor::Value anystr1(std::string_view text);
qor::Value anystr1(const std::vector<std::string>& keys, std::string_view text);
qor::Value anyKey(const std::vector<std::string>& keys, std::string_view text);
qor::Value anyKey1(const std::vector<std::string>& keys, std::string_view text);
// An empty separator reads the whole text into the first key.
qor::Value anyKeyformkey(const std::vector<std::string>& keys, std::string_view text,
                         std::string_view separator);

// Cuts a text at markers "#" + two characters into records {str, id}: the text before each
// marker with the marker's number, then the rest of the text with id -1. Prints the list.
qor::Value anystrface(std::string_view text);

}  // namespace qorFW
