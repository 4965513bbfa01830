// vorna-host smoke: every export of the library once, as the table of expected endings says (host/smoke.h).
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/run.h"
#include "host/smoke.h"
#include "host/window_call.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

namespace {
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

// The table of expected endings: the one built in, or the one --table names.
std::vector<SmokeRow> smokeRows(const Options& o) {
  if (o.table.empty()) return parseSmokeTable(builtInSmokeTable(), "shell/exports.table");
  return parseSmokeTable(readTextFile(o.table, "--table", kTableFileLimit), o.table);
}
}  // namespace

// Every export of the library once, as the table of expected endings says (host/smoke.h).
int smoke(Options o) {
  namespace fs = std::filesystem;
  std::vector<SmokeRow> rows;
  try {
    rows = smokeRows(o);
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
  o.library = libraryPath(o.library);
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
        tell(row, runPrintRow(row, options[k], *info, symbol, connection, *run.ui, out));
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

}  // namespace vorna::host
