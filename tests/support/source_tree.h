// A file of the source tree as text, for fixtures and benchmarks that load the demo and test data.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#ifndef VORNA_SOURCE_DIR
#error "VORNA_SOURCE_DIR must name the source tree"
#endif

namespace vorna::testing {

inline std::string readSource(const std::string& relative) {
  std::ifstream in(std::string(VORNA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vorna::testing
