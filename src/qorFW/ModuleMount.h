#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qorFW {

// Mounts an installed game module for its launch. The module's code package (a zip of data:
// its message schema, layout documents, pictures and sounds; no code runs from it) is checked
// against its installed token first, a slice of the MD5 a frame; only a package that passes is
// unpacked beside itself, and that folder joins the resource search folders.
class ModuleMount {
  public:
    using Done = std::function<void(bool mounted)>;

    // `code` is the installed code package (.../<package>/<package>.zip inside the writable
    // folder). `done` runs on a later frame, unless the owner has gone.
    static void mount(std::weak_ptr<const void> owner, const std::string& code,
                      const std::string& token, Done done);

    // The package name of a code package path: its file name without ".zip"; empty when the
    // path names no safe package.
    static std::string packageName(const std::string& code);
    // The folder a code package is unpacked into: its path without ".zip", and "/".
    static std::string mountFolder(const std::string& code);
};

}  // namespace qorFW
