#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small file and folder operations. Everything that writes, moves or removes stays inside the
// writable folder (the platform's file services refuse anything else, with a log line).
namespace qorFW {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
// Removes the file (a link as a link); a missing path leaves nothing behind. True when nothing is
// left there.
bool removeFile(const std::string& path);
// Moves a file to the new path, replacing a file already there; both paths inside the writable
// folder.
bool renameFile(const std::string& from, const std::string& to);
// True when the folder exists, or could be made (one level: its parent must exist).
bool checkDirOK(const std::string& path);
bool checkDirExists(const std::string& path);
// Removes a folder with everything in it, logging every entry. Links are removed as links and
// never followed; only folders strictly inside the writable folder are removed, never the
// writable folder itself. True when the folder is gone.
bool rmDir(const std::string& path);

// The letters and digits after the last "." when they run to the end of the path.
std::optional<std::string> getFileExtension(std::string_view path);
// The letters and digits after the last "." of the address that is followed by one; "cn" (a host
// name's end) is read as "jpg".
std::optional<std::string> getUrlExtension(std::string_view url);
// Each byte as two upper-case hexadecimal digits.
std::string hex(std::string_view text);
// False for an address beginning with "http"; else whether the path names an existing file,
// found through the resource search folders.
bool isLocalFile(std::string_view path);
// A picture name from a web reply is local only when it is relative, has no ".." part and
// isLocalFile finds it; any other name is an address.
bool isLocalReplyPicture(std::string_view name);

}  // namespace qorFW
