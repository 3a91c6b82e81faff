#pragma once

#include <memory>

#include "qorFW/PageLogic.h"

namespace qorFW {

class UpdateManager;

// What the loading page in its update mode reaches of its logic, the updater of the app's
// entry: the update machine that the updater drives, and the end of the app.
class UpdaterLogic : public PageLogic {
  public:
    std::shared_ptr<UpdateManager> updateManager;

    // Ends the app.
    virtual void exit() = 0;
};

}  // namespace qorFW
