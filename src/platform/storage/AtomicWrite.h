#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Called once the temporary file is complete and synced, just before it replaces the old file;
// returning false leaves things as a crash at that moment would (tests use it).
using BeforeReplace = std::function<bool()>;

// Replaces the file at `path` with `bytes` so that a reader, even after a crash, finds either the
// old content or the new one: writes `path`.tmp with `mode`, syncs it, renames it over `path`
// and syncs the folder. A link at either name is replaced, never followed. False, with a log
// line, when any step fails; the old file is then untouched.
bool writeFileAtomically(const std::string& path, std::string_view bytes, mode_t mode,
                         const BeforeReplace& beforeReplace = {});

// The name of the temporary file writeFileAtomically uses for `path`.
std::string temporaryFileFor(const std::string& path);

}  // namespace platform
