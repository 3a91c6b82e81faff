/*
 * Swaps the shared file services and both stores for the life of the object, keeping the earlier
 * ones as members.
 */
#include "support/WritableFolder.h"

#include "platform/storage/Preferences.h"
#include "platform/storage/ProtectedStorage.h"

namespace testing_support {

WritableFolder::WritableFolder()
    : previousFiles_(platform::Files::shared()),
      previousPreferences_(platform::Preferences::installShared(nullptr)),
      previousProtected_(platform::ProtectedStorage::installShared(nullptr)) {
    platform::Files::shared().setWritablePath(dir_.path());
}

// The folder member is destroyed after this body, so it outlasts the restoring.
WritableFolder::~WritableFolder() {
    platform::Preferences::installShared(previousPreferences_);
    platform::ProtectedStorage::installShared(previousProtected_);
    platform::Files::shared() = previousFiles_;
}

}  // namespace testing_support
