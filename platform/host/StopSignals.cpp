/*
 * Turns SIGINT and SIGTERM into a flag that the run polls, because a signal handler may do very
 * little safely beyond setting one.
 */
#include "platform/host/StopSignals.h"

namespace tov {
namespace {

volatile std::sig_atomic_t g_stopAsked = 0;

extern "C" void askToStop(int) {
    g_stopAsked = 1;
}

void handle(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    // Lets system calls that the signal interrupts resume where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

}  // namespace

StopSignals::StopSignals() {
    g_stopAsked = 0;
    handle(SIGINT, _previousInt);
    handle(SIGTERM, _previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &_previousInt, nullptr);
    sigaction(SIGTERM, &_previousTerm, nullptr);
}

bool StopSignals::takeRequest() {
    if (!g_stopAsked) return false;
    g_stopAsked = 0;
    return true;
}

}  // namespace tov
