#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where `path` really lies: an absolute, normal path with every link among its folders
// resolved. The last name is kept as written, so that a link there is judged by where it sits
// and not by what it points at. Empty for an empty path.
std::string realLocation(std::string_view path);

// Whether `path` really lies inside `folder` (both resolved as by realLocation); `orEqual`
// accepts the folder itself.
bool isWithinFolder(std::string_view path, std::string_view folder, bool orEqual);

// Splits a relative name that must stay inside the folder it is taken in into its names ("."
// and empty ones dropped); false when the name is empty, absolute or holds "..".
bool confinedParts(std::string_view name, std::vector<std::string>* parts);

// `path` without trailing slashes (the root stays "/").
std::string withoutTrailingSlash(std::string_view path);

}  // namespace platform
