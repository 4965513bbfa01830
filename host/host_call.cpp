/*
 * Builds the printer component for a call: environment settings come first, and each non-empty
 * output, printer or preview value of the setup overrides its counterpart.
 */
#include "host/host_call.h"

#include "host/paths.h"

namespace vorna::host {

std::unique_ptr<TRDprint> makePrinter(const PrintSetup& setup, Dialogs* dialogs) {
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  if (!setup.output.empty()) settings.outputFile = setup.output;
  if (!setup.printer.empty()) settings.printer = setup.printer;
  if (!setup.preview.empty()) settings.previewDir = setup.preview;
  settings.runFiles = setup.runFiles;
  settings.spooler = runSpoolerAnswers();  // the queue the host checked is not asked about again
  auto printer = std::make_unique<TRDprint>(settings);
  // With setup.preview empty the preview stays off, whatever previewDir the environment settings
  // hold.
  printer->OpcoesPreview.Preview = !setup.preview.empty();
  printer->Dialogs = dialogs;
  return printer;
}

}  // namespace vorna::host
