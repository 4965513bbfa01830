// What vorna-host does with the library: loads it, hands it the connection, calls exports and ends each call the way
// the host of this system does (commit after a return or a silent stop, rollback after an error).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/dialogs.h"
#include "vorna/exports.h"

namespace vorna::host {

// Exit codes of vorna-host: each kind of ending has its own.
enum ExitCode {
  kExitPrinted = 0,        // the export returned (or the command succeeded)
  kExitFailed = 1,         // the export or the hand-over failed with an error; open work was rolled back
  kExitUsage = 2,          // bad command line
  kExitBadKeys = 3,        // --keys is missing or not a list of whole numbers
  kExitUnknownExport = 4,  // the library has no export of that name
  kExitNoDatabase = 5,     // the database file does not exist or cannot be opened / created
  kExitNoLibrary = 6,      // the library cannot be loaded
  kExitRefused = 7,        // the export showed a message and stopped (a refused document)
  kExitStopped = 8,        // the export stopped silently (e.g. a cancelled set-up dialog)
  kExitIncomplete = 9,     // the export returned, but the report refused some placements (outside the page)
};

struct ExportInfo {
  std::string name;
  int ordinal = 0;
  exports::Shape shape = exports::Shape::none;
  std::string window;  // the host window type of a window shape
  std::string routine = {};  // the routine the export forwards to, namespace-qualified
};
// The export table the host was built with (the same data file as the library's).
const std::vector<ExportInfo>& exportTable();
const ExportInfo* findExport(const std::string& name);

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A library loaded with dlopen; unloaded when destroyed. A path (a name with a '/') is loaded only when it is a
// regular file whose ELF headers (its load segments and its section header table) lie within the file, so that a
// FIFO, a device, a folder or a copy cut short is an error instead of a wait or a fault; a bare name is the loader's
// search.
class Library {
 public:
  explicit Library(const std::string& path);  // throws LoadError with why, in Portuguese, or the loader's message
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  void* find(const std::string& name) const;  // nullptr when absent
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  void* handle_ = nullptr;
};

// The host's dialogs port: the console's answers (from the command line) and a record of the messages shown, so
// that the host can tell a refused document from a silent stop. Published to the library as vorna_host_dialogs.
// While `windowed` is set (a run with --ui qt), every dialog goes to it instead of the console; the record stays.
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

// How the host's end of a call's work went: both empty when it went through.
struct EndOfWork {
  std::string commitFailed;    // why the COMMIT failed (what it held was then rolled back)
  std::string rollbackFailed;  // why the ROLLBACK failed (the database drops the work when the connection closes)
};

// Ends the work open on a connection: commits it when keep is set, else rolls it back. Never throws: a COMMIT that
// fails is followed by a ROLLBACK, so nothing of it stays half stored, and what failed is told in Portuguese.
// endWork is the same over any commit and rollback (so that their failures can be tried).
EndOfWork endOpenWork(Connection& connection, bool keep) noexcept;
EndOfWork endWork(const std::function<void()>& commit, const std::function<void()>& rollback, bool keep) noexcept;

// An error as the host tells it, in Portuguese: a database error by its ORA code with what it means for the common
// ones (another process holds a lock, the connection to the server is lost), an allocation that failed as such.
std::string errorText(const std::exception& error);

enum class Ending { returned, refused, stopped, failed };
struct Outcome {
  Ending ending = Ending::returned;
  std::string message;  // the message shown (refused) or the error (failed)
  bool databaseError = false;
  bool exportReturned = false;  // failed: the export itself returned (or stopped); the host's COMMIT after it failed
  std::string rollbackFailed;   // failed: why the ROLLBACK after the error failed too ("" when it went through)
  bool printerNotReady = false;  // failed: the report's printer could not take it, found before anything was numbered
};

// Runs one export call and ends it as the host does: after a return or a silent stop it commits what is still open
// on the connection, after an error it rolls back. Messages shown during the call decide refused vs stopped. Never
// throws: a COMMIT that fails makes the call failed (what it held rolled back), a ROLLBACK that fails is told.
Outcome runExport(const std::function<void()>& call, Connection& connection, HostDialogs& dialogs);

// The host program's last line of defence: runs a command and gives its exit code; any exception that leaves it
// becomes exit 1 with a Portuguese message on err naming what failed (the silent abort: exit 8, "interrompido sem
// mensagem"). By then the command's connection is closed, which drops what it had not committed.
int exitCodeOf(const std::function<int()>& command, std::ostream& err) noexcept;

// Writes the host's connection parameters into vorna.vorna_session ("*BDE*" rows, in order), as the host does
// before DBSync. No secret is written.
void writeSessionParams(Connection& connection, const std::string& databasePath);

// Replaces the list of VORNA.CLAUSULA_IN under `key` (the documents to print) with the keys.
void putDocumentKeys(Connection& connection, const std::vector<long long>& keys, int key = 0);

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
class HeldPrinters {
 public:
  HeldPrinters() = default;
  HeldPrinters(const HeldPrinters&) = delete;
  HeldPrinters& operator=(const HeldPrinters&) = delete;
  ~HeldPrinters();
  void hold(int fd) { fds_.push_back(fd); }

 private:
  std::vector<int> fds_;
};

// Whether the printer the run's stream goes to can take it now, before anything is numbered: "" when it can (or when
// only the layout knows where it prints), else why not, naming the option or setting. A FIFO must have a reader (it
// is then held open in held), a device must open for writing, a queue named by --printer must be known to the
// spooler (lp found, `lpstat -p NAME`), a spooler command must be found (PrinterSink::notReady).
std::string unreadyPrinter(const std::string& output, const std::string& printer, HeldPrinters& held);

// Default library path: libvorna.so in the parent of the host executable's directory (the build tree's layout),
// else "libvorna.so" for the loader's search.
std::string defaultLibraryPath();

}  // namespace vorna::host
