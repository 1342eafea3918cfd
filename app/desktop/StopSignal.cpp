// SPDX-License-Identifier: MIT
#include "StopSignal.h"

#include <signal.h>

namespace desktop {
namespace {

// Turns a signal into a flag the program polls; the flag is a volatile sig_atomic_t because a
// handler may portably write little else.
volatile sig_atomic_t g_requested = 0;

void onSignal(int number) {
    g_requested = 1;
    signal(number, SIG_DFL);  // the next one ends the program
}

void handle(int number) {
    struct sigaction current {};
    // A null new action only queries the current one.
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

}  // namespace

void StopSignal::install() {
    handle(SIGTERM);
    handle(SIGINT);
}

bool StopSignal::requested() { return g_requested != 0; }

}  // namespace desktop
