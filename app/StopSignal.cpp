#include "app/StopSignal.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
// A closed terminal (SIGHUP) is a stop like the others; SIGQUIT keeps its core dump.
struct sigaction previousInt {};
struct sigaction previousTerm {};
struct sigaction previousHangUp {};

extern "C" void onStopSignal(int signal)
{
    stopSignal = signal;
}

void install(int signal, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Once is a request; the second Ctrl+C gets the default and ends a stuck run.
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, &previous);
}

} // namespace

StopSignal::StopSignal(bool interrupts) : _interrupts(interrupts)
{
    stopSignal = 0;
    install(SIGHUP, previousHangUp);
    if (_interrupts) {
        install(SIGINT, previousInt);
        install(SIGTERM, previousTerm);
    }
}

StopSignal::~StopSignal()
{
    sigaction(SIGHUP, &previousHangUp, nullptr);
    if (_interrupts) {
        sigaction(SIGINT, &previousInt, nullptr);
        sigaction(SIGTERM, &previousTerm, nullptr);
    }
}

int StopSignal::received()
{
    return stopSignal;
}

} // namespace app
