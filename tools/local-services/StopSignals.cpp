/*
 * Turns SIGINT and SIGTERM into one flag that the program's loop polls; the handler only sets it.
 */
#include "StopSignals.h"

#include <atomic>
#include <csignal>

namespace local_services {
namespace {

std::atomic<bool> stopping{false};

void onSignal(int) {
    stopping = true;
}

}  // namespace

void stopOnSignals() {
    // std::signal returns the previous handling, so an inherited SIG_IGN shows here and stays in
    // force.
    if (std::signal(SIGINT, SIG_IGN) != SIG_IGN) {
        std::signal(SIGINT, onSignal);
    }
    std::signal(SIGTERM, onSignal);
}

bool stopRequested() {
    return stopping;
}

}  // namespace local_services
