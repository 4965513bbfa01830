// The files and folders a run reads and writes on a user's word: every path checked before anything is numbered, and
// every file read with a limit.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/options.h"
#include "platform/report/rdprint.h"

namespace vorna {
struct SpoolerAnswers;
}

namespace vorna::host {

// How much the host reads of a file a user names. The certificate's memo is a window's observation text, which no
// column stores and the forms print a few hundred characters of (the longest, across forms): 64 KiB holds far more
// than any form prints. A settings file or a smoke table is a few kilobytes.
constexpr std::size_t kMemoFileLimit = 64 * 1024;
constexpr std::size_t kSettingsFileLimit = 1024 * 1024;
constexpr std::size_t kTableFileLimit = 1024 * 1024;

// Reads the regular file at path into text, at most limit bytes: "" when it did, else why not, in Portuguese ("o
// arquivo não existe", "não é um arquivo comum (é uma pasta)", "é maior que o limite de N bytes" ...). What is not a
// regular file (a folder, a FIFO, a device such as /dev/zero) is refused before anything is read, and no read waits
// on a FIFO or goes past limit + 1 bytes: a file that grows while it is read is refused as well.
std::string readRegularFile(const std::string& path, std::size_t limit, std::string& text);

// The whole of the file an option names; InputFileError "OPTION PATH: why" when readRegularFile refuses it.
std::string readTextFile(const std::string& path, const std::string& option, std::size_t limit);

// What a file's type is, for a message: "uma pasta", "um FIFO", "um dispositivo de caracteres" ...
// (st_mode of stat or lstat).
std::string fileTypeText(unsigned mode);

// Whether writing to path would write over the database file or one of the engine's files beside it (its journal,
// its write-ahead log and index), also through links; returns the file it would overwrite, or "".
std::string overwritesDatabase(const std::string& path, const std::string& databasePath);

// Whether path is a settings file the library can read, every line that is not blank or a comment being NAME=value:
// "" when it is, else why not (not a regular file, larger than kSettingsFileLimit, a bad line by its number, never
// its text).
std::string unreadableSettings(const std::string& path);

// Whether the host may send a printer stream to path: "" when nothing is there yet, or an existing regular file, FIFO
// or character device is (a printer may be a device, and a FIFO feeds one); else why not (a folder, a block device,
// a socket). Links are followed: they say where the stream goes.
std::string unusableOutputFile(const std::string& path);

// Makes the preview folder when it is missing and checks that files can be written in it: "" when the run may use
// it, else why not (also when something other than a folder is there).
std::string unusablePreviewFolder(const std::string& dir);

// Whether a setting names a path a run may write to that is the database, its journal or a link to them, or that
// cannot take what goes there (as --output and --preview are checked): "" when none does, else
// "SETTING PATH: why". The printer's settings (files, device, ports, preview folder) as the library reads them, the
// duplicata text files and the standalone invoices' Nota.txt. previewGiven: the command line names the preview
// folder, so VORNA_PREVIEW_DIR is not used. The settings' values must have been checked (invalidSetting).
std::string unusableSettingPath(const std::string& databasePath, bool previewGiven);

// Printer paths held open for a run: a FIFO the stream goes to stays open for writing while the run lasts, so its
// reader neither misses a report nor sees the stream end between two of them.
// files(): every file and folder the run writes, opened before anything is numbered (openRunPlaces), which the host
// hands to the library on its report components (PrinterSettings::runFiles): the library writes there and nowhere
// else. Kept while any component holds it; a file it made and nothing was written to goes with it.
class HeldPrinters {
 public:
  HeldPrinters() = default;
  HeldPrinters(const HeldPrinters&) = delete;
  HeldPrinters& operator=(const HeldPrinters&) = delete;
  ~HeldPrinters();
  void hold(int fd) { fds_.push_back(fd); }
  const std::shared_ptr<RunFiles>& files() const { return files_; }

 private:
  std::vector<int> fds_;
  std::shared_ptr<RunFiles> files_ = std::make_shared<RunFiles>();
};

// The spooler's answers of this run (SpoolerAnswers): the host's checks and every printer component it makes share
// them, so that each queue is asked about once a run.
const std::shared_ptr<SpoolerAnswers>& runSpoolerAnswers();

// Whether the printer the run's stream goes to can take it now, before anything is numbered: "" when it can (or when
// only the layout knows where it prints), else why not, naming the option or setting. A FIFO must have a reader (it
// is then held open in held), a device must open for writing, a queue named by --printer must be one the spooler
// takes jobs on now (lp found; the scheduler answering, the queue there and accepting jobs), a spooler command must
// be found (PrinterSink::notReady). textFile: the export writes a printer text file, which goes to the device "PRN"
// (its device there and opening, or the spooler when VORNA_PRN_SPOOLER says so): a --printer that is no port and no
// path is refused for it, as the layouts that print to a port refuse it.
std::string unreadyPrinter(const std::string& output, const std::string& printer, HeldPrinters& held,
                           bool textFile = false);

// Opens every place the run may write, into held.files(), before anything is numbered: the output (--output, else
// VORNA_PRINTER_FILE); without one, the printer's device (--printer as a path or a port, else VORNA_PRINTER_DEVICE,
// else every port's device that is there: the layout picks the port); the preview folder (--preview, else
// VORNA_PREVIEW_DIR, else the current folder); with textFiles (the export prints a printer text file) the text
// files (VORNA_DUPLICATA_FILE, Kelmor's Dup.txt, Nota.txt in VORNA_NOTA_TEXT_DIR), opened for reading too. Each with
// openRunFile/openRunFolder: never through a link at its name, its folder there and not open to others' writing
// without the sticky bit, what it opened checked by its descriptor and compared by device and inode with the
// database and the engine's files beside it. "" when all could be opened, else the first "OPTION PATH: why" (or
// the setting's). A port's device that is missing or does not open is not an error here (the layout may never
// pick it): the library is told why when it does. A link at a port's name is.
std::string openRunPlaces(const std::string& output, const std::string& preview, const std::string& printer,
                          const std::string& database, bool textFiles, HeldPrinters& held);

// Every place a print run writes, checked before anything is opened or numbered, in this order: --output, --preview
// and --printer not over the database (overwritesDatabase); the output and a printer named by a path able to take a
// stream (unusableOutputFile), the preview folder usable (unusablePreviewFolder); the settings' paths
// (unusableSettingPath); the printer ready (unreadyPrinter, a FIFO then held open in held); then every one opened
// for the run (openRunPlaces). "" when every one can take what goes there, else the first "OPTION PATH: why" (or
// the setting's).
std::string unusableRunPlaces(const std::string& output, const std::string& preview, const std::string& printer,
                              const std::string& database, HeldPrinters& held, bool textFiles = false);

}  // namespace vorna::host
