#pragma once

namespace app {

// Registers the game modules the desktop client carries compiled in: their game logic, their
// page and their message schema file. Run at every start; a module's logic registered already
// stays, its page is registered again.
void registerBuiltInModules();

}  // namespace app
