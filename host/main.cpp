// vorna-host: the host program that loads libvorna.so and drives it as the host of this system does. This file
// parses the command line and dispatches to the commands (one file each, host/commands.h); the run's lifetime that
// those which call the library share is host/run.h.
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/windows/published_windows.h"

// What the library finds in the host program (dlsym on the main program): the host's dialogs port and its open
// windows.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::host {
namespace {
int command(int argc, char** argv) {
  Options options;
  try {
    options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const BadKeysError& e) {
    return complain(kExitBadKeys, e.what());
  } catch (const InputFileError& e) {
    return complain(kExitUsage, e.what());
  } catch (const UsageError& e) {
    std::cerr << "vorna-host: " << e.what() << "\n" << usageText();
    return kExitUsage;
  }
  switch (options.command) {
    case Command::help: return help(options);
    case Command::selfcheck: return selfcheck(options);
    case Command::init: return init(options);
    case Command::load: return load(options);
    case Command::print: return print(options);
    case Command::window: return window(options);
    case Command::smoke: return smoke(options);
  }
  return kExitUsage;
}
}  // namespace
}  // namespace vorna::host

// Whatever a command did not expect ends here, as exit 1 with its message: never a signal.
int main(int argc, char** argv) {
  // A printer that goes away mid-stream (a FIFO's reader, a port) is a write that fails and a report that failed, told
  // with its documents, not SIGPIPE. A handler rather than SIG_IGN: the commands the host starts get the default back.
  struct sigaction pipe {};
  pipe.sa_handler = [](int) {};
  sigemptyset(&pipe.sa_mask);
  sigaction(SIGPIPE, &pipe, nullptr);
  return vorna::host::exitCodeOf([&] { return vorna::host::command(argc, argv); }, std::cerr);
}

