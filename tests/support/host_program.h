// Runs vorna-host (the program at VORNA_HOST_PATH) with its arguments, its output discarded; gives its exit code
// (-1 when it did not exit normally).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#ifndef VORNA_HOST_PATH
#error "VORNA_HOST_PATH must name the vorna-host program"
#endif

namespace vorna::testing {

inline int runHost(const std::string& args) {
  const std::string command = std::string(VORNA_HOST_PATH) + " " + args + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace vorna::testing
