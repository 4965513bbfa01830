// What the probe library's exports throw: the routine that ran and the arguments it received, so that a test on the
// host side can check that the generated export forwarded them unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorna::probe {

struct ProbeCall {
  std::string routine;
  std::vector<std::uintptr_t> arguments;
};

}  // namespace vorna::probe
