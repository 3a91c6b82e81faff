#pragma once

namespace app {

// Starts the desktop build of the client; returns the process exit code. "--help" prints the
// switches and gives 0; an unknown switch is reported with them and gives 2, starting nothing.
int runDesktop(int argc, char** argv);

}  // namespace app
