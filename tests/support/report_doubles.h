// What the layout tests put in place of the host's printer, preview and server clock, and how a run ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna::testing {

// Keeps every printed stream in memory.
class MemorySink : public PrinterSink {
 public:
  std::string describe() const override { return "memory"; }
  void send(std::string_view bytes) override { streams.emplace_back(bytes); }
  std::vector<std::string> streams;
};

// A preview that keeps nothing and never asks to print.
class NullPreview : public PreviewTarget {
 public:
  bool show(const PageModel&, int) override { return false; }
};

// The server's clock stands still in tests, so that the printed departure time is known.
class FixedServerClock : public ServerClock {
 public:
  TDateTime now() const override { return EncodeDate(2026, 12, 15) + EncodeTime(8, 30, 0, 0); }
};

enum class RunEnd { returned, aborted, failed };

}  // namespace vorna::testing
