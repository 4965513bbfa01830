/*
 * Routes each dialog to the windowed port when one is set, else to the console base, and records
 * messages and declined print confirmations on the way. Nothing here clears those records.
 */
#include "host/host_dialogs.h"

#include <iostream>

namespace vorna::host {

void HostDialogs::messageBox(std::string_view text, MessageIcon icon) {
  // Recorded before display, so the text is kept even if showing it throws.
  shown.emplace_back(text);
  if (windowed) windowed->messageBox(text, icon);
  else ConsoleDialogs::messageBox(text, icon);
}

void HostDialogs::systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  shown.emplace_back(text);
  if (windowed) windowed->systemMessageBox(text, caption, icon);
  else ConsoleDialogs::systemMessageBox(text, caption, icon);
}

std::string HostDialogs::inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) {
  return windowed ? windowed->inputBox(caption, prompt, defaultValue)
                  : ConsoleDialogs::inputBox(caption, prompt, defaultValue);
}

bool HostDialogs::executePrintDialog() {
  const bool confirmed = windowed ? windowed->executePrintDialog() : ConsoleDialogs::executePrintDialog();
  // Set but not reset here: a later "yes" leaves an earlier refusal standing.
  if (!confirmed) printDialogDeclined = true;
  return confirmed;
}

SetupAnswer HostDialogs::reportSetup(const SetupRequest& request) {
  return windowed ? windowed->reportSetup(request) : ConsoleDialogs::reportSetup(request);
}

HostDialogs& hostPort() {
  // Built on the first call; later callers share this object and its record.
  static HostDialogs port(ConsoleDialogs::Settings{}, std::cerr);
  return port;
}

}  // namespace vorna::host
