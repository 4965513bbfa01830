// The commands of vorna-host, one file each; main.cpp parses the command line and dispatches to them. Those which
// call the library share the run's lifetime (host/run.h).
//
// - help, selfcheck (help_command.cpp): the usage and the exports the library has; whether it loads and unloads.
// - init, load (init_command.cpp): the demo database made; documents of one's own added to it.
// - print (print_command.cpp), window (window_command.cpp), smoke (smoke_command.cpp).
#pragma once

#include "host/options.h"

namespace vorna::host {

int help(const Options& o);
int selfcheck(const Options& o);
int init(const Options& o);
int load(const Options& o);
int print(Options o);
int window(Options o);
int smoke(Options o);

}  // namespace vorna::host
