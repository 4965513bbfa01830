/*
 * Runs one export call against a database connection and turns what comes of it into an outcome, a
 * message and an exit code. runExport makes the call, sorts the exception it ended with, then has
 * endOpenWork commit or roll back what was left open; report words that outcome and picks the
 * code. exitCodeOf wraps a whole command and catches what escapes it. Failures at the end of the
 * work travel as text, where empty means nothing to report, so fallback texts keep a real failure
 * from looking like none.
 */
#include "host/host.h"

#include <iostream>
#include <new>

#include "host/messages.h"
#include "platform/port/abort.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

std::string errorText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "memória insuficiente";
  // The dynamic type decides, so a caller holding a plain std::exception still gets the database's
  // wording.
  if (const auto* db = dynamic_cast<const EDBEngineError*>(&error)) {
    // The ORA text is the database's own; what it means comes first where a person meets it.
    switch (db->oracleCode()) {
      case 54: return "outro processo ou estação segura um bloqueio no banco de dados (" + db->oracleMessage() + ")";
      case 3113:
      case 3114: return "a conexão com o servidor de banco de dados foi perdida (" + db->oracleMessage() + ")";
    }
    return inPortuguese(db->oracleMessage());
  }
  return inPortuguese(error.what());
}

namespace {
// The message of the exception being handled (the silent abort has none of its own). Throws only when no text can
// be made at all (no memory); callers fall back to a fixed one.
std::string currentErrorText() {
  // Rethrows the current exception to sort it by type, so this may be called only from inside a
  // catch handler; with none active, a bare throw ends the program.
  try {
    throw;
  } catch (const Abort&) {
    return "interrompido sem mensagem";
  } catch (const std::exception& e) {
    return errorText(e);
  } catch (...) {
    return "erro desconhecido";
  }
}
}  // namespace

// With keep, a commit that succeeds ends the matter; without keep, or after a failed commit, the
// work is rolled back. A commit that throws followed by a rollback that works gives commitFailed a
// text and leaves rollbackFailed empty.
EndOfWork endWork(const std::function<void()>& commit, const std::function<void()>& rollback, bool keep) noexcept {
  EndOfWork end;
  bool commitFailed = false;
  if (keep) {
    try {
      commit();
      return end;
    } catch (...) {
      // Remembered apart from the text, because making the text can itself fail for lack of
      // memory.
      commitFailed = true;
      try {
        end.commitFailed = currentErrorText();
      } catch (...) {
      }
    }
  }
  // After a failed COMMIT too: the engine may still hold the work, and the next statement must not add to it.
  try {
    rollback();
  } catch (...) {
    try {
      end.rollbackFailed = currentErrorText();
      if (end.rollbackFailed.empty()) end.rollbackFailed = "erro desconhecido";
    } catch (...) {
    }
  }
  try {
    // Tried again after the rollback: an empty commitFailed would tell the caller that the work
    // was stored.
    if (commitFailed && end.commitFailed.empty()) end.commitFailed = "erro desconhecido";
  } catch (...) {
  }
  return end;
}

EndOfWork endOpenWork(Connection& connection, bool keep) noexcept {
  return endWork(
      [&] {
        // Commits only when the engine or the connection reports an open transaction; an export
        // that already ended its own work leaves nothing to do.
        if (connection.engineTransactionOpen() || connection.inTransaction()) connection.commit();
      },
      [&] { connection.rollback(); }, keep);
}

Outcome runExport(const std::function<void()>& call, Connection& connection, HostDialogs& dialogs) {
  // Cleared first, because an Abort is judged below by whether a dialog was shown; one left from
  // an earlier call would turn a silent stop into a refusal.
  dialogs.shown.clear();
  dialogs.printDialogDeclined = false;
  Outcome outcome;
  auto failedWith = [&](std::string message, bool databaseError) {
    outcome.ending = Ending::failed;
    outcome.message = std::move(message);
    outcome.databaseError = databaseError;
  };
  try {
    call();
  } catch (const Abort&) {
    // The last dialog shown becomes the reason for the refusal.
    outcome.ending = dialogs.shown.empty() ? Ending::stopped : Ending::refused;
    if (!dialogs.shown.empty()) outcome.message = dialogs.shown.back();
  } catch (const EPrinterNotReady& e) {
    failedWith(errorText(e), false);
    outcome.printerNotReady = true;
  } catch (const std::bad_alloc& e) {
    failedWith(errorText(e), false);
  } catch (const EDBEngineError& e) {
    failedWith(errorText(e), true);
  } catch (const EDatabaseError& e) {
    failedWith(errorText(e), true);
  } catch (const std::exception& e) {
    failedWith(errorText(e), false);
  } catch (...) {
    failedWith("erro desconhecido", false);
  }
  // Refused and stopped count as kept, like a normal return: what the export left open is
  // committed. Only a failure rolls it back.
  const EndOfWork end = endOpenWork(connection, outcome.ending != Ending::failed);
  if (!end.commitFailed.empty()) {
    // Overrides a returned, refused or stopped ending, since the work was not stored;
    // exportReturned marks that the failure came after the call.
    outcome.ending = Ending::failed;
    outcome.message = "a confirmação (COMMIT) do que ficou aberto depois do export falhou: " + end.commitFailed;
    outcome.databaseError = true;
    outcome.exportReturned = true;
  }
  outcome.rollbackFailed = end.rollbackFailed;
  return outcome;
}

int exitCodeOf(const std::function<int()>& command, std::ostream& err) noexcept {
  int code = kExitFailed;
  const char* kind = "erro: ";
  std::string text;
  try {
    return command();
  } catch (...) {
    try {
      try {
        // The inner rethrow only chooses the code and prefix; the exception stays current in the
        // outer handler, where currentErrorText rethrows it for the text.
        throw;
      } catch (const Abort&) {
        code = kExitStopped;
        kind = "";
      } catch (const std::bad_alloc&) {
        kind = "";
      } catch (const EDatabaseError&) {
        kind = "erro do banco de dados: ";
      } catch (...) {
      }
      text = currentErrorText();
    } catch (...) {
      text.clear();  // no memory for the message: the fixed texts below still go out
    }
  }
  try {
    // An empty text means that not even the message could be built, so a literal that needs no
    // allocation is written.
    err << "vorna-host: " << kind << (text.empty() ? "memória insuficiente" : text.c_str()) << "\n";
    if (code == kExitFailed) err << "vorna-host: o que não foi confirmado foi desfeito (rollback)\n";
    err.flush();
  } catch (...) {
  }
  return code;
}

std::string rolledBack(const std::string& rollbackFailed) {
  if (rollbackFailed.empty()) return "o que não foi confirmado foi desfeito (rollback)";
  return "o desfazer (rollback) também falhou: " + rollbackFailed +
         "; o banco de dados descarta o que não foi confirmado quando a conexão se fecha";
}

// Refused and stopped are told through say, as success is, and differ only in the code; a failure
// goes through complain with the fate of the rollback added.
int report(const Outcome& outcome, const std::string& what) {
  switch (outcome.ending) {
    case Ending::returned: say(what + ": concluído"); return kExitPrinted;
    case Ending::refused: say(what + ": recusado: " + outcome.message); return kExitRefused;
    case Ending::stopped: say(what + ": interrompido sem mensagem"); return kExitStopped;
    case Ending::failed: return complain(kExitFailed, what + ": falhou: " + outcome.message + "\nvorna-host: " +
                                                          rolledBack(outcome.rollbackFailed));
  }
  return kExitFailed;
}

}  // namespace vorna::host
