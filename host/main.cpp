// vorna-host: the host program that loads libvorna.so and drives it as the host of this system does.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/options.h"
#include "host/smoke.h"
#include "host/ui_session.h"
#include "host/windows.h"
#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "platform/report/preview_files.h"
#include "platform/report/rdprint.h"
#include "vorna/host_windows.h"

// What the library finds in the host program (dlsym on the main program): the host's dialogs port and its open
// windows.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::host {
namespace {

// Everything the host says goes through these two, in Portuguese (see host/messages.h).
void say(const std::string& text) { std::cout << "vorna-host: " << inPortuguese(text) << std::endl; }
int complain(int code, const std::string& text) {
  std::cerr << "vorna-host: " << inPortuguese(text) << std::endl;
  return code;
}

std::string libraryPath(const Options& o) { return o.library.empty() ? defaultLibraryPath() : o.library; }

// Calls LibExit when the library has it, so that it may be unloaded.
void releaseLibrary(const Library& library) {
  if (auto* libExit = reinterpret_cast<exports::None*>(library.find("LibExit"))) libExit();
}

int help(const Options& o) {
  std::cout << usageText()
            << "\ncódigos de saída: 0 impresso, 1 falhou (desfeito), 2 uso, 3 chaves inválidas, 4 export desconhecido,\n"
               "                  5 banco de dados ausente, 6 biblioteca não carregável, 7 recusado com mensagem,\n"
               "                  8 interrompido sem mensagem, 9 impresso com posições recusadas pelo relatório\n";
  std::string path = libraryPath(o);
  try {
    Library library(path);
    std::cout << "\nexports de " << path << ":\n";
    for (const ExportInfo& e : exportTable()) {
      if (!library.find(e.name)) continue;
      std::cout << "  " << e.name << "  (ordinal " << e.ordinal << ", " << exports::shapeName(e.shape);
      if (e.shape == exports::Shape::window) std::cout << " " << e.window;
      std::cout << ")\n";
    }
    releaseLibrary(library);
  } catch (const LoadError& e) {
    std::cout << "\n" << inPortuguese(e.what()) << "\n";
  }
  return kExitPrinted;
}

int selfcheck(const Options& o) {
  std::string path = libraryPath(o);
  try {
    Library library(path);
    for (const ExportInfo& e : exportTable())
      if (!library.find(e.name)) return complain(kExitNoLibrary, path + " não tem o export " + e.name);
    releaseLibrary(library);
  } catch (const LoadError& e) {
    return complain(kExitNoLibrary, e.what());
  }
  say(path + " carrega e descarrega");
  return kExitPrinted;
}

int init(const Options& o) {
  try {
    createDemoDatabase(o.database, o.force);
  } catch (const DemoDatabaseExists& e) {
    return complain(kExitUsage, e.what());
  } catch (const NotADatabaseToReplace& e) {
    return complain(kExitUsage, e.what());
  } catch (const std::exception& e) {
    return complain(kExitNoDatabase, "não foi possível criar o banco de demonstração: " + errorText(e));
  }
  say("banco de demonstração criado em " + describeDatabase(o.database));
  return kExitPrinted;
}

// Documents of the user's own added to a database made by init, all or nothing.
int load(const Options& o) {
  if (std::string why = unopenableDatabase(o.database); !why.empty()) return complain(kExitNoDatabase, why);
  std::string user;
  try {
    user = hostUserName();
  } catch (const std::invalid_argument& e) {
    return complain(kExitUsage, e.what());
  }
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
  say(std::to_string(loaded.statements) + (loaded.statements == 1 ? " comando" : " comandos") + ", " +
      std::to_string(loaded.rows) + (loaded.rows == 1 ? " linha" : " linhas") + " carregados em " +
      describeDatabase(o.database));
  return kExitPrinted;
}

// What became of the work a failure left open.
std::string rolledBack(const std::string& rollbackFailed) {
  if (rollbackFailed.empty()) return "o que não foi confirmado foi desfeito (rollback)";
  return "o desfazer (rollback) também falhou: " + rollbackFailed +
         "; o banco de dados descarta o que não foi confirmado quando a conexão se fecha";
}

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

// What a command that calls the library holds while it runs. Members go in reverse order: the library is unloaded
// before the database closes, the windows' application last. A command that stops on an error it did not expect
// still rolls back and calls LibExit before the library is unloaded (what the library cached on the connection is
// its own).
struct HostRun {
  ~HostRun() {
    if (handedOver && library && demo.connection) {
      endOpenWork(*demo.connection, false);
      try {
        releaseLibrary(*library);
      } catch (...) {
      }
    }
    hostPort().windowed = nullptr;  // the session's Qt dialogs go with it
  }
  std::unique_ptr<UiSession> ui;
  DemoDatabase demo;
  std::unique_ptr<Library> library;
  void* symbol = nullptr;
  bool handedOver = false;  // DBSync was called and LibExit not yet
};

// The settings file named to the library (it reads the file itself): 0 when it can be read (or none is named), else
// the exit code.
int nameSettingsFile(const Options& o) {
  if (!o.settings.empty()) {
    std::string why = unreadableSettings(o.settings);
    if (!why.empty()) return complain(kExitUsage, "--settings " + o.settings + ": " + why);
    setenv("VORNA_SETTINGS", o.settings.c_str(), 1);
  } else if (const char* named = std::getenv("VORNA_SETTINGS"); named && *named) {
    std::string why = unreadableSettings(named);
    if (!why.empty()) return complain(kExitUsage, std::string("VORNA_SETTINGS ") + named + ": " + why);
  }
  return kExitPrinted;
}

// The settings file named to the library, every setting's value checked, and the console's answers the command line
// left out taken from the settings. 0 when ready, else the exit code.
int readSettings(Options& o) {
  if (int code = nameSettingsFile(o)) return code;
  if (std::string why = invalidSetting(); !why.empty()) return complain(kExitUsage, why);
  try {
    answersFromSettings(o);
  } catch (const UsageError& e) {
    return complain(kExitUsage, e.what());
  }
  return kExitPrinted;
}

// The settings, the windows (--ui) and the database, opened as the host's user. 0 when ready, else the exit code.
int openDatabase(const Options& o, const std::string& database, HostRun& run) {
  if (std::string why = unopenableDatabase(database); !why.empty()) return complain(kExitNoDatabase, why);
  if (int code = nameSettingsFile(o)) return code;
  // Before the library loads: it looks for a Qt application when it shows a window.
  try {
    run.ui = std::make_unique<UiSession>(o.ui);
  } catch (const std::exception& e) {
    return complain(kExitUsage, e.what());
  }
  const ConsoleDialogs::Settings answers = hostAnswers(o);
  hostPort().settings = answers;
  hostPort().windowed = run.ui->dialogs(answers, o.smoke);

  std::string user;
  try {
    user = hostUserName();
  } catch (const std::invalid_argument& e) {
    return complain(kExitUsage, e.what());
  }
  try {
    run.demo = openDemoDatabase(database, user);
  } catch (const std::exception& e) {
    return complain(kExitNoDatabase, "não foi possível abrir " + describeDatabase(database) + ": " + errorText(e));
  }
  return kExitPrinted;
}

// Loads the library, finds the export (none for smoke, which finds each itself) and hands the library the connection
// (then the session's company).
int handOver(const Options& o, const ExportInfo* info, const std::string& database, HostRun& run) {
  std::string path = libraryPath(o);
  try {
    run.library = std::make_unique<Library>(path);
  } catch (const LoadError& e) {
    return complain(kExitNoLibrary, e.what());
  }
  // Every symbol the host calls: a library without one is not one the host can drive, whatever export is asked for.
  auto* dbSync = reinterpret_cast<exports::Connection*>(run.library->find("DBSync"));
  for (const char* needed : {"DBSync", "LibExit"})
    if (!run.library->find(needed)) return complain(kExitNoLibrary, path + " não tem o export " + needed);
  run.symbol = info ? run.library->find(info->name) : nullptr;
  if (!run.symbol && o.command != Command::smoke) {
    releaseLibrary(*run.library);
    return complain(kExitUnknownExport, "a biblioteca não tem o export " + o.exportName + " (veja vorna-host --help)");
  }
  Connection& connection = *run.demo.connection;
  run.handedOver = true;
  Outcome outcome = runExport(
      [&] {
        writeSessionParams(connection, database);
        dbSync(0, reinterpret_cast<std::uintptr_t>(&connection), 0);
        if (o.company) setSessionCompany(connection, o.company);
      },
      connection, hostPort());
  if (outcome.ending != Ending::returned) {
    int code = report(outcome, "DBSync");
    run.handedOver = false;
    releaseLibrary(*run.library);
    run.demo = DemoDatabase{};
    return code == kExitPrinted ? kExitFailed : code;
  }
  return kExitPrinted;
}

// Calls LibExit and closes the database; the code the command ends with.
int finish(HostRun& run, int code) {
  run.handedOver = false;
  Outcome exit = runExport([&] { releaseLibrary(*run.library); }, *run.demo.connection, hostPort());
  if (exit.ending == Ending::failed)
    code = complain(kExitFailed, "LibExit: " + exit.message + "\nvorna-host: " + rolledBack(exit.rollbackFailed));
  run.demo = DemoDatabase{};
  run.library.reset();
  return code;
}

int print(Options o) {
  const ExportInfo* info = findExport(o.exportName);
  // Slip numbers are the bank's: the user says where they start, they are never guessed.
  if (info && info->shape == exports::Shape::slip && !o.firstSlip)
    return complain(kExitUsage, o.exportName + " precisa de --first-slip N (o número do primeiro boleto)");
  std::string database = o.database.empty() ? defaultDatabasePath() : o.database;
  if (std::string why = unopenableDatabase(database); !why.empty()) return complain(kExitNoDatabase, why);
  if (int code = readSettings(o)) return code;
  // A printer text file goes to the printer as it is: there is nothing to preview in its place.
  static constexpr const char* kTextFiles[] = {
#define VORNA_TEXT_FILE(name) #name,
#include "vorna/vorna_export_table_text_files.inc"
#undef VORNA_TEXT_FILE
  };
  for (const char* textFile : kTextFiles)
    if (!o.preview.empty() && o.exportName == textFile)
      return complain(kExitUsage, o.exportName + " imprime um arquivo de texto para a impressora, que não se visualiza: "
                                  "use --output FILE ou --printer NAME, sem --preview");
  // Before anything is opened: a printer stream or a preview written over the database would destroy it.
  const std::pair<const char*, std::string> targets[] = {
      {"--output", o.output}, {"--preview", o.preview}, {"--printer", o.printer}};
  for (const auto& [option, path] : targets) {
    std::string file = path.empty() ? "" : overwritesDatabase(path, database);
    if (!file.empty())
      return complain(kExitUsage, std::string(option) + " " + path + " escreveria sobre o banco de dados (" + file + ")");
  }
  // Before anything is numbered or marked: a stream or a preview that cannot be written would leave documents marked
  // printed with nothing to show for them. A printer named by a path is checked as a file; a queue's name is not.
  // An output that does not exist yet is the sink's to make.
  if (!o.output.empty()) {
    std::string why = unusableOutputFile(o.output);
    if (!why.empty()) return complain(kExitUsage, "--output " + o.output + ": " + why);
  }
  if (o.printer.find('/') != std::string::npos) {
    std::string why = unusableOutputFile(o.printer);
    if (!why.empty()) return complain(kExitUsage, "--printer " + o.printer + ": " + why);
  }
  if (!o.preview.empty()) {
    std::string why = unusablePreviewFolder(o.preview);
    if (!why.empty()) return complain(kExitUsage, "--preview " + o.preview + ": " + why);
  }
  if (std::string why = unusableSettingPath(database, !o.preview.empty()); !why.empty()) return complain(kExitUsage, why);
  HeldPrinters held;  // a FIFO the stream goes to stays open for writing until the run ends
  if (std::string why = unreadyPrinter(o.output, o.printer, held); !why.empty()) return complain(kExitUsage, why);
  HostRun run;
  if (int code = openDatabase(o, database, run)) return code;
  std::unique_ptr<Connection>& connection = run.demo.connection;
  if (info) {
    std::vector<long long> missing;
    try {
      missing = missingDocuments(*info, *connection, o.keys);
    } catch (const std::exception& e) {
      return complain(kExitFailed, "não foi possível conferir as chaves: " + errorText(e));
    }
    if (!missing.empty()) {
      std::string list;
      for (long long key : missing) list += (list.empty() ? "" : ", ") + std::to_string(key);
      return complain(kExitBadKeys, std::string(missing.size() == 1 ? "nenhum documento com a chave "
                                                                      : "nenhum documento com as chaves ") +
                                        list + " (" + info->window + ")");
    }
  }
  // The folder shows this run only: an earlier run's pages (by the preview's own names, nothing else) go first.
  if (!o.preview.empty()) {
    try {
      removePreviewFiles(o.preview);
    } catch (const std::exception& e) {
      return complain(kExitUsage, "--preview " + o.preview + ": " + e.what());
    }
  }
  if (int code = handOver(o, info, database, run)) return code;

  int code = kExitPrinted;
  bool previewed = false;  // a layout may switch its report to preview itself (the Kelmor certificate)
  try {
    PrintSetup setup{o.preview, o.output,        o.printer,     o.mode,    o.next,
                     o.keys,    o.ruralProperty, o.certificate, o.current, documentKeyOf(*info), o.firstSlip};
    putDocumentKeys(*connection, o.keys, setup.documentKey);
    HostCall call = prepareCall(*info, run.symbol, *connection, setup);
    // The export starts with no transaction of the host's open: the key list is committed first.
    if (const EndOfWork keys = endOpenWork(*connection, true); !keys.commitFailed.empty())
      throw std::runtime_error("a lista de documentos não pôde ser confirmada (COMMIT): " + keys.commitFailed);
    run.ui->watchWindows(nullptr, o.smoke);
    const Outcome outcome = runExport(call.run, *connection, hostPort());
    code = report(outcome, o.exportName);
    // The printer the report was set up for could not take it, found before the run numbered anything.
    if (outcome.printerNotReady) code = kExitUsage;
    // The layouts return when the print confirmation is declined, with nothing printed or written: a stop, not a print.
    if (code == kExitPrinted && hostPort().printDialogDeclined) {
      say("impressão não confirmada (--print-dialog no): nada foi impresso");
      code = kExitStopped;
    }
    run.ui->watchWindows(nullptr, false);
    for (const std::string& line : call.describe()) say(line);
    for (const std::string& line : call.describe()) previewed = previewed || line.find("visualizado") != std::string::npos;
    for (const std::string& line : describeAfterRun(call, *connection, o.keys, outcome)) say(line);
    if (code == kExitPrinted && call.incomplete && call.incomplete()) code = kExitIncomplete;
  } catch (const std::exception& e) {
    const EndOfWork end = endOpenWork(*connection, false);
    code = complain(kExitFailed, o.exportName + ": " + errorText(e) + "\nvorna-host: " + rolledBack(end.rollbackFailed));
  }
  code = finish(run, code);
  // The previews' font caches live in the system's cairo and fontconfig for the rest of the process; a preview
  // window draws its sheets the same way. Qt uses fontconfig too, so its application goes first.
  const bool windowed = run.ui->windowed();
  run.ui.reset();
  if (!o.preview.empty() || windowed) releasePictureCaches();
  else if (previewed) releasePictureCaches();
  return code;
}

// A window export: called with Modal as given; the program then runs while any of the library's windows shows,
// committing what is open when the export returns and each time a window closes.
int window(Options o) {
  const ExportInfo* info = findExport(o.exportName);
  if (info && info->shape != exports::Shape::window_request)
    return complain(kExitUsage, o.exportName + " não abre uma janela (use vorna-host print)");
  if (int code = readSettings(o)) return code;
  std::string database = o.database.empty() ? defaultDatabasePath() : o.database;
  HostRun run;
  if (int code = openDatabase(o, database, run)) return code;
  if (int code = handOver(o, info, database, run)) return code;
  int code = report(runWindowRequest(run.symbol, *run.demo.connection, *run.ui, o.modal, o.smoke), o.exportName);
  return finish(run, code);
}

// The output folder of a smoke run, absolute: the one named (made when missing) or a new temporary one.
std::string smokeFolder(const Options& o) {
  namespace fs = std::filesystem;
  if (!o.out.empty()) {
    struct stat st {};
    if (::stat(o.out.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
      throw UsageError("não é uma pasta (é " + fileTypeText(st.st_mode) + ")");
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) throw UsageError("não foi possível criar a pasta: " + systemErrorText(ec.value()));
    return fs::absolute(o.out).lexically_normal().string();
  }
  std::string pattern = (fs::temp_directory_path() / "vorna-smoke-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("não foi possível criar uma pasta temporária: " + systemErrorText(errno));
  return pattern;
}

// Runs in the output folder while it lives: the printer text files layouts write at fixed places land there.
struct WorkingFolder {
  explicit WorkingFolder(const std::string& folder) : before(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(before, ec);
  }
  std::filesystem::path before;
};

// Every export of the library once, as the table of expected endings says (host/smoke.h).
int smoke(Options o) {
  namespace fs = std::filesystem;
  std::vector<SmokeRow> rows;
  try {
    if (o.table.empty()) {
      rows = parseSmokeTable(builtInSmokeTable(), "shell/exports.table");
    } else {
      rows = parseSmokeTable(readTextFile(o.table, "--table", kTableFileLimit), o.table);
    }
  } catch (const UsageError& e) {
    return complain(kExitUsage, e.what());
  } catch (const SmokeTableError& e) {
    return complain(kExitUsage, e.what());
  }
  std::vector<std::string> problems = tableProblems(rows, exportTable());
  for (const std::string& name : o.only) {
    bool found = false;
    for (const SmokeRow& row : rows) found = found || row.exportName == name;
    if (!found) return complain(kExitUsage, "--only: a tabela do smoke não tem linha para " + name);
  }
  auto chosen = [&](const SmokeRow& row) {
    return o.only.empty() || std::find(o.only.begin(), o.only.end(), row.exportName) != o.only.end();
  };
  // Every row is read before anything runs: a faulty row is the table's fault, not its export's.
  std::vector<Options> options(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const ExportInfo* info = findExport(rows[k].exportName);
    if (!info || !chosen(rows[k])) continue;
    try {
      options[k] = rowOptions(rows[k], *info);
    } catch (const UsageError& e) {
      return complain(kExitUsage, (o.table.empty() ? "shell/exports.table" : o.table) + ", " + e.what());
    }
  }
  std::string out;
  try {
    out = smokeFolder(o);
  } catch (const std::exception& e) {
    return complain(kExitUsage, "--out " + o.out + ": " + errorText(e));
  }
  // Paths stay right once the run moves into the output folder.
  o.library = libraryPath(o);
  if (o.library.find('/') != std::string::npos) o.library = fs::absolute(o.library).string();
  if (!o.settings.empty()) o.settings = fs::absolute(o.settings).string();
  std::string database = o.database;
  if (database.empty()) {
    database = (fs::path(out) / "demo.db").string();
    try {
      createDemoDatabase(database, true);
    } catch (const NotADatabaseToReplace& e) {
      return complain(kExitUsage, "--out " + out + ": " + e.what());
    } catch (const std::exception& e) {
      return complain(kExitNoDatabase, "não foi possível criar o banco de demonstração: " + errorText(e));
    }
  } else if (!isServerDatabase(database)) {
    database = fs::absolute(database).string();
  }
  say("smoke: saídas em " + out + ", banco " + describeDatabase(database));
  // Every printer component of the run writes its file; a spooler reached all the same fails the call visibly.
  setenv("VORNA_SPOOLER", "false", 1);
  setenv("VORNA_REPORT_SPOOLER", "false", 1);

  std::unique_ptr<WorkingFolder> folder;
  try {
    folder = std::make_unique<WorkingFolder>(out);
  } catch (const std::exception& e) {
    return complain(kExitUsage, "--out " + out + ": " + errorText(e));
  }
  HostRun run;
  if (int code = openDatabase(o, database, run)) return code;
  if (int code = handOver(o, nullptr, database, run)) return code;
  Connection& connection = *run.demo.connection;

  std::vector<std::string> unexpected;
  int called = 0;
  auto tell = [&](const SmokeRow& row, const SmokeResult& result) {
    ++called;
    if (endedAsExpected(row, result)) {
      say(row.exportName + ": " + describe(result));
    } else {
      say(row.exportName + ": " + describe(result) + " (esperado: " + describeExpected(row) + ")");
      unexpected.push_back(row.exportName);
    }
  };
  // Window exports last: once the windows' application runs, previews would open windows instead of files.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const SmokeRow& row = rows[k];
      const ExportInfo* info = findExport(row.exportName);
      if (!info || !chosen(row) || row.exportName == "DBSync" || row.exportName == "LibExit") continue;
      const bool windowRequest = info->shape == exports::Shape::window_request;
      if (windowRequest != (pass == 1)) continue;
      void* symbol = run.library->find(row.exportName);
      if (!symbol) {
        tell(row, {SmokeEnding::failed, "a biblioteca não tem o export " + row.exportName});
        continue;
      }
      if (!windowRequest) {
        tell(row, runPrintRow(row, options[k], *info, symbol, connection, out));
        continue;
      }
      try {
        if (!run.ui->windowed()) {
          // No person watches: without a display the windows show offscreen.
          if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
          run.ui = std::make_unique<UiSession>("qt");
        }
        hostPort().settings = hostAnswers(options[k]);
        hostPort().windowed = run.ui->dialogs(hostPort().settings, true);
        setSessionCompany(connection, options[k].company);
      } catch (const std::exception& e) {
        tell(row, {SmokeEnding::failed, e.what()});
        continue;
      }
      tell(row, smokeResult(runWindowRequest(symbol, connection, *run.ui, options[k].modal, true), SmokeEnding::shown));
    }
  }
  int code = finish(run, kExitPrinted);
  run.ui.reset();
  releasePictureCaches();
  folder.reset();
  for (const std::string& problem : problems) say("smoke: " + problem);
  if (code != kExitPrinted) return code;
  if (unexpected.empty() && problems.empty()) {
    say("smoke: " + std::to_string(called) + " exports chamados, todos terminaram como esperado");
    return kExitPrinted;
  }
  std::string list;
  for (const std::string& name : unexpected) list += (list.empty() ? "" : ", ") + name;
  if (!unexpected.empty())
    say("smoke: " + std::to_string(unexpected.size()) + " de " + std::to_string(called) +
        " não terminaram como esperado: " + list);
  if (!problems.empty()) say("smoke: a tabela do smoke não confere com a tabela de exports");
  return kExitFailed;
}

}  // namespace
}  // namespace vorna::host

namespace vorna::host {
namespace {
int command(int argc, char** argv) {
  Options options;
  try {
    options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const BadKeysError& e) {
    return complain(kExitBadKeys, e.what());
  } catch (const InputFileError& e) {
    return complain(kExitUsage, e.what());
  } catch (const UsageError& e) {
    std::cerr << "vorna-host: " << e.what() << "\n" << usageText();
    return kExitUsage;
  }
  switch (options.command) {
    case Command::help: return help(options);
    case Command::selfcheck: return selfcheck(options);
    case Command::init: return init(options);
    case Command::load: return load(options);
    case Command::print: return print(options);
    case Command::window: return window(options);
    case Command::smoke: return smoke(options);
  }
  return kExitUsage;
}
}  // namespace
}  // namespace vorna::host

// Whatever a command did not expect ends here, as exit 1 with its message: never a signal.
int main(int argc, char** argv) {
  // A printer that goes away mid-stream (a FIFO's reader, a port) is a write that fails and a report that failed, told
  // with its documents, not SIGPIPE. A handler rather than SIG_IGN: the commands the host starts get the default back.
  struct sigaction pipe {};
  pipe.sa_handler = [](int) {};
  sigemptyset(&pipe.sa_mask);
  sigaction(SIGPIPE, &pipe, nullptr);
  return vorna::host::exitCodeOf([&] { return vorna::host::command(argc, argv); }, std::cerr);
}
