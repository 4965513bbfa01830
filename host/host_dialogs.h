// The host's dialogs port, published to the library as vorna_host_dialogs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/port/dialogs.h"

namespace vorna::host {

// The console's answers (from the command line) and a record of the messages shown, so that the host can tell a
// refused document from a silent stop. While `windowed` is set (a run with --ui qt), every dialog goes to it instead
// of the console; the record stays.
class HostDialogs : public ConsoleDialogs {
 public:
  using ConsoleDialogs::ConsoleDialogs;
  void messageBox(std::string_view text, MessageIcon icon) override;
  void systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override;
  std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) override;
  bool executePrintDialog() override;
  SetupAnswer reportSetup(const SetupRequest& request) override;
  std::vector<std::string> shown;
  bool printDialogDeclined = false;  // a print confirmation was answered "no" since the call began
  Dialogs* windowed = nullptr;  // not owned
};
HostDialogs& hostPort();

}  // namespace vorna::host
