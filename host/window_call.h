// How the host calls a window export (a window request), the one path of `vorna-host window` and of the smoke run's
// window rows.
#pragma once

#include "host/host.h"

namespace vorna::host {

class UiSession;

// Calls a window export with Modal and, when it returned, runs while its windows show, committing what is open when
// the export returns and each time a window closes; with smoke each window closes once it has shown.
Outcome runWindowRequest(void* symbol, Connection& connection, UiSession& ui, bool modal, bool smoke);

}  // namespace vorna::host
