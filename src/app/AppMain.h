#pragma once

namespace app {

// Starts the desktop build of the client; returns the process exit code.
int runDesktop(int argc, char** argv);

}  // namespace app
