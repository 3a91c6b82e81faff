#pragma once

#include <memory>
#include <string>

#include "platform/storage/Files.h"
#include "support/TempDir.h"

namespace platform {
class Preferences;
class ProtectedStorage;
}  // namespace platform

namespace testing_support {

// Makes a fresh temporary folder the client's writable folder for the life of a test: the
// shared preferences and protected storage bind to it on their next use. The file services
// (writable folder and search paths) and both stores are put back afterwards.
class WritableFolder {
  public:
    WritableFolder();
    ~WritableFolder();
    WritableFolder(const WritableFolder&) = delete;
    WritableFolder& operator=(const WritableFolder&) = delete;

    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

  private:
    TempDir dir_;
    platform::Files previousFiles_;
    std::shared_ptr<platform::Preferences> previousPreferences_;
    std::shared_ptr<platform::ProtectedStorage> previousProtected_;
};

}  // namespace testing_support
