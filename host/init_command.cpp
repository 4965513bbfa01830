// vorna-host init and load: the demo database made, and documents of one's own added to it.
#include <stdexcept>
#include <string>

#include "host/commands.h"
#include "host/demo_database.h"
#include "host/host.h"
#include "host/messages.h"

namespace vorna::host {

// Runs the two commands that write to a database, turning each exception caught here into a
// message and an exit code. Both follow one path: do the work in a try block, return through
// complain on a caught failure, and reach say and kExitPrinted only on success.
int init(const Options& o) {
  try {
    createDemoDatabase(o.database, o.force);
  } catch (const DemoDatabaseExists& e) {
    return complain(kExitUsage, e.what());
  } catch (const NotADatabaseToReplace& e) {
    return complain(kExitUsage, e.what());
  } catch (const std::exception& e) {
    // Handlers are tried in order, so this general one has to stay last or it would take the
    // specific refusals above, which exit with kExitUsage.
    return complain(kExitNoDatabase, "não foi possível criar o banco de demonstração: " + errorText(e));
  }
  say("banco de demonstração criado em " + describeDatabase(o.database));
  return kExitPrinted;
}

// Documents of the user's own added to a database made by init, all or nothing.
int load(const Options& o) {
  // An empty string means no objection; otherwise the text itself is the message, and no file is
  // loaded.
  if (std::string why = unopenableDatabase(o.database); !why.empty()) return complain(kExitNoDatabase, why);
  std::string user;
  try {
    user = hostUserName();
  } catch (const std::invalid_argument& e) {
    return complain(kExitUsage, e.what());
  }
  // Declared outside the try so that the counts are still in scope for the success message.
  LoadedDocuments loaded;
  try {
    loaded = loadDocumentFiles(o.database, o.files, user);
  } catch (const InputFileError& e) {
    return complain(kExitUsage, e.what());
  } catch (const DocumentFileError& e) {
    return complain(kExitFailed, std::string(e.what()) + "\nvorna-host: nada foi carregado (rollback)");
  } catch (const std::exception& e) {
    return complain(kExitNoDatabase, "não foi possível abrir " + describeDatabase(o.database) + ": " + errorText(e));
  }
  // Only exactly 1 takes the singular: 1 statement and 3 rows give "1 comando, 3 linhas", and 0
  // gives the plural.
  say(std::to_string(loaded.statements) + (loaded.statements == 1 ? " comando" : " comandos") + ", " +
      std::to_string(loaded.rows) + (loaded.rows == 1 ? " linha" : " linhas") + " carregados em " +
      describeDatabase(o.database));
  return kExitPrinted;
}

}  // namespace vorna::host
