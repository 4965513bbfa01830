// How vorna-host ends each call of the library the way the host of this system does (commit after a return or a
// silent stop, rollback after an error), and the exit codes its commands end with. The library it loads
// (host/library.h), its dialogs port (host/host_dialogs.h) and what it writes on the connection before a call
// (host/session.h) come with this header.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/host_dialogs.h"
#include "host/library.h"
#include "host/session.h"
#include "platform/db/db.h"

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

// What became of the work a failure left open: rolled back, or why the rollback failed too.
std::string rolledBack(const std::string& rollbackFailed);

// Tells how a call ended, "WHAT: concluído" and so on (say, complain), and gives the exit code of that ending.
int report(const Outcome& outcome, const std::string& what);

}  // namespace vorna::host
