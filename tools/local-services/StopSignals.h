#pragma once

// The local services stop on SIGTERM, and on SIGINT unless they were started with SIGINT
// ignored: a shell starts a background job so, and the desktop run stops its services itself
// once the client has ended, so that a Ctrl-C reaches the client first.
namespace local_services {

void stopOnSignals();
// A stopping signal has come.
bool stopRequested();

}  // namespace local_services
