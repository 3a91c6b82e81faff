#pragma once

#include <string>

namespace platform {

// Unpacks the zip at `zipPath` under the existing folder `folder`. Every entry is checked before
// anything is written: a name that is absolute or climbs out of the folder, or an entry that is
// a link or another special file, refuses the whole archive. While unpacking, no link already
// in the folder is followed. Files are written with mode 0644, whatever the archive says.
// False, with a log line, on any refusal or failure.
bool unzipInto(const std::string& zipPath, const std::string& folder);

}  // namespace platform
