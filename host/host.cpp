#include "host/host.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <sstream>

#include "host/messages.h"
#include "host/options.h"
#include "platform/app/app.h"
#include "platform/report/rdprint.h"
#include "platform/settings/settings.h"
#include "platform/ui/abort.h"

namespace vorna::host {

const std::vector<ExportInfo>& exportTable() {
  using exports::Shape;
  static const std::vector<ExportInfo> table = {
#define VORNA_EXPORT(name, ordinal, shape, window, routine) {#name, ordinal, Shape::shape, #window, #routine},
#include "vorna/vorna_export_table.inc"
#undef VORNA_EXPORT
  };
  return table;
}

const ExportInfo* findExport(const std::string& name) {
  for (const ExportInfo& e : exportTable())
    if (e.name == name) return &e;
  return nullptr;
}

namespace {

// Why the file at path is no library the loader can map whole, in Portuguese; "" when its ELF headers hold. The
// loader maps each load segment as far as its header says and the engine reads the section header table; a part
// beyond the end of the file (a copy cut short) would be a fault at the first touch of it, never an error. Only
// the headers are read, each with a bound: nothing the file says makes the host read or wait without end.
std::string unmappableLibrary(int fd, const struct stat& st) {
  const auto size = static_cast<unsigned long long>(st.st_size);
  auto readAt = [&](void* to, std::size_t n, unsigned long long at) {
    std::size_t got = 0;
    while (got < n) {
      const ssize_t r = ::pread(fd, static_cast<char*>(to) + got, n - got, static_cast<off_t>(at + got));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      got += static_cast<std::size_t>(r);
    }
    return true;
  };
  if (size == 0) return "o arquivo está vazio";
  Elf64_Ehdr eh{};
  if (size < sizeof eh || !readAt(&eh, sizeof eh, 0) || std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0)
    return "não é uma biblioteca ELF";
  if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB)
    return "não é uma biblioteca ELF de 64 bits deste computador";
  if (eh.e_type != ET_DYN) return "não é uma biblioteca compartilhada (tipo ELF " + std::to_string(eh.e_type) + ")";
  const std::string truncated = "o arquivo está truncado (" + std::to_string(size) + " bytes): ";
  // A table of n entries of entrySize bytes at offset lies within the file.
  auto within = [&](unsigned long long offset, unsigned long long n, unsigned long long entrySize) {
    return offset <= size && n <= (size - offset) / std::max<unsigned long long>(entrySize, 1) &&
           offset + n * entrySize <= size;
  };
  constexpr unsigned kMostHeaders = 4096;  // far above any linker's output; a bound for what is read
  if (eh.e_phnum == 0 || eh.e_phentsize != sizeof(Elf64_Phdr) || eh.e_phnum > kMostHeaders)
    return "o cabeçalho ELF não descreve os segmentos";
  if (!within(eh.e_phoff, eh.e_phnum, sizeof(Elf64_Phdr))) return truncated + "faltam os cabeçalhos dos segmentos";
  std::vector<Elf64_Phdr> ph(eh.e_phnum);
  if (!readAt(ph.data(), ph.size() * sizeof(Elf64_Phdr), eh.e_phoff)) return "não foi possível ler: " + systemErrorText(errno);
  for (std::size_t i = 0; i < ph.size(); ++i)
    if (ph[i].p_filesz > 0 && !within(ph[i].p_offset, 1, ph[i].p_filesz))
      return truncated + "o segmento " + std::to_string(i) + " vai até o byte " +
             std::to_string(ph[i].p_offset + ph[i].p_filesz);
  if (eh.e_shnum > 0) {
    if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum > kMostHeaders)
      return "o cabeçalho ELF não descreve as seções";
    if (!within(eh.e_shoff, eh.e_shnum, sizeof(Elf64_Shdr))) return truncated + "falta a tabela de seções";
    std::vector<Elf64_Shdr> sh(eh.e_shnum);
    if (!readAt(sh.data(), sh.size() * sizeof(Elf64_Shdr), eh.e_shoff))
      return "não foi possível ler: " + systemErrorText(errno);
    for (std::size_t i = 0; i < sh.size(); ++i)
      if (sh[i].sh_type != SHT_NOBITS && sh[i].sh_size > 0 && !within(sh[i].sh_offset, 1, sh[i].sh_size))
        return truncated + "a seção " + std::to_string(i) + " vai até o byte " +
               std::to_string(sh[i].sh_offset + sh[i].sh_size);
  }
  return {};
}

}  // namespace

Library::Library(const std::string& path) : path_(path) {
  auto refuse = [&](const std::string& why) { throw LoadError("não foi possível carregar " + path + ": " + why); };
  // A path is checked before the loader sees it (a bare name is the loader's search, in the system's folders).
  if (path.find('/') != std::string::npos) {
    // O_NONBLOCK: opening a FIFO does not wait for a writer; it is refused by its type right after.
    // A file that is not there is the loader's error, told as it tells it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) refuse("não foi possível abrir: " + systemErrorText(errno));
    if (fd >= 0) {
      struct Close {
        int fd;
        ~Close() { ::close(fd); }
      } closing{fd};
      struct stat st {};
      if (::fstat(fd, &st) != 0) refuse("não foi possível ler: " + systemErrorText(errno));
      if (!S_ISREG(st.st_mode)) refuse("não é um arquivo comum (é " + fileTypeText(st.st_mode) + ")");
      if (std::string why = unmappableLibrary(fd, st); !why.empty()) refuse(why);
    }
  }
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    refuse(why ? why : "erro desconhecido");
  }
}

Library::~Library() {
  if (handle_) dlclose(handle_);
}

void* Library::find(const std::string& name) const { return dlsym(handle_, name.c_str()); }

void HostDialogs::messageBox(std::string_view text, MessageIcon icon) {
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
  if (!confirmed) printDialogDeclined = true;
  return confirmed;
}

SetupAnswer HostDialogs::reportSetup(const SetupRequest& request) {
  return windowed ? windowed->reportSetup(request) : ConsoleDialogs::reportSetup(request);
}

HostDialogs& hostPort() {
  static HostDialogs port(ConsoleDialogs::Settings{}, std::cerr);
  return port;
}

std::string errorText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "memória insuficiente";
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

EndOfWork endWork(const std::function<void()>& commit, const std::function<void()>& rollback, bool keep) noexcept {
  EndOfWork end;
  bool commitFailed = false;
  if (keep) {
    try {
      commit();
      return end;
    } catch (...) {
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
    if (commitFailed && end.commitFailed.empty()) end.commitFailed = "erro desconhecido";
  } catch (...) {
  }
  return end;
}

EndOfWork endOpenWork(Connection& connection, bool keep) noexcept {
  return endWork(
      [&] {
        if (connection.engineTransactionOpen() || connection.inTransaction()) connection.commit();
      },
      [&] { connection.rollback(); }, keep);
}

Outcome runExport(const std::function<void()>& call, Connection& connection, HostDialogs& dialogs) {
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
  const EndOfWork end = endOpenWork(connection, outcome.ending != Ending::failed);
  if (!end.commitFailed.empty()) {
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
    err << "vorna-host: " << kind << (text.empty() ? "memória insuficiente" : text.c_str()) << "\n";
    if (code == kExitFailed) err << "vorna-host: o que não foi confirmado foi desfeito (rollback)\n";
    err.flush();
  } catch (...) {
  }
  return code;
}

void writeSessionParams(Connection& connection, const std::string& databasePath) {
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_session");
  db.Attach(&connection);
  const std::string language = settingValue("VORNA_LANGUAGE").value_or("");
  const std::string server = settingValue("VORNA_DB_SERVER_NAME").value_or("");
  std::vector<std::pair<std::string, std::string>> params = {
      {"SERVER NAME", !server.empty() ? server : "VORNA"},
      {"USER NAME", connection.options().userName},
      {"PATH", std::filesystem::absolute(databasePath).string()},
      {"SQLPASSTHRU MODE", "NOT SHARED"},
      {"LANGUAGE", !language.empty() ? language : "1"},
      {"DEFAULT COMPANY", "1"},
  };
  TQuery q;
  q.setDatabaseName("vorna_host_session");
  q.SQL().Add("INSERT INTO VORNA.VORNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :VALOR, :ORDEM)");
  int order = 0;
  for (const auto& [name, value] : params) {
    q.ParamByName("NAME").setAsString("*BDE*" + name);
    q.ParamByName("VALOR").setAsString(value);
    q.ParamByName("ORDEM").setAsInteger(++order);
    q.ExecSQL();
  }
  db.Detach();
}

void putDocumentKeys(Connection& connection, const std::vector<long long>& keys, int key) {
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_keys");
  db.Attach(&connection);
  TQuery q;
  q.setDatabaseName("vorna_host_keys");
  q.SQL().Add("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = :CHAVE");
  q.ParamByName("CHAVE").setAsFloat(key);
  q.ExecSQL();
  q.SQL().Clear();
  q.SQL().Add("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)");
  for (long long k : keys) {
    q.ParamByName("CHAVE").setAsFloat(key);
    q.ParamByName("NUMERO").setAsFloat(static_cast<double>(k));
    q.ExecSQL();
  }
  db.Detach();
}

namespace {
// The path with every link along it followed, also a last link whose target does not exist (yet).
std::filesystem::path resolved(std::filesystem::path p) {
  namespace fs = std::filesystem;
  std::error_code ec;
  p = fs::absolute(p, ec);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  fs::path canonical = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : canonical;
}
}  // namespace

std::string overwritesDatabase(const std::string& path, const std::string& databasePath) {
  namespace fs = std::filesystem;
  fs::path target = resolved(path);
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    fs::path file = resolved(databasePath + suffix);
    std::error_code ec;
    if (target == file || fs::equivalent(target, file, ec)) return file.string();  // equivalent: hard links too
  }
  return {};
}

std::string unreadableSettings(const std::string& path) {
  std::string text;
  if (std::string why = readRegularFile(path, kSettingsFileLimit, text); !why.empty()) return why;
  std::istringstream in(text);
  // The library skips what it cannot read as NAME=value; a setting mistyped would silently be its default. The line
  // itself is not shown: it may hold a secret.
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string name = equals == std::string::npos ? "" : line.substr(first, equals - first);
    if (name.find_first_not_of(" \t") == std::string::npos)
      return "linha " + std::to_string(number) + " não é da forma NOME=valor";
  }
  return {};
}

std::string unusableOutputFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};  // a new file (a folder that is missing is the sink's error, as before)
    return "não foi possível examinar: " + systemErrorText(errno);
  }
  if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return {};
  return "não é um arquivo, um FIFO nem um dispositivo de caracteres (é " + fileTypeText(st.st_mode) + ")";
}

std::string unusablePreviewFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return "não é uma pasta (é " + fileTypeText(st.st_mode) + ")";
  fs::create_directories(dir, ec);
  if (ec) return "não foi possível criar a pasta: " + systemErrorText(ec.value());
  if (!fs::is_directory(dir, ec)) return "não é uma pasta";
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "não se pode gravar na pasta: " + systemErrorText(errno);
  return {};
}

std::string unusableSettingPath(const std::string& databasePath, bool previewGiven) {
  const PrinterSettings s = PrinterSettings::fromEnvironment();
  std::vector<std::pair<std::string, std::string>> files;  // setting, path
  if (!s.outputFile.empty()) files.emplace_back("VORNA_PRINTER_FILE", s.outputFile);
  if (!s.device.empty()) files.emplace_back("VORNA_PRINTER_DEVICE", s.device);
  for (const auto& [port, device] : s.ports)
    if (!device.empty()) files.emplace_back("VORNA_PORT_" + port, device);
  // The duplicata text files: the one the setting names (Rulmet, Gadrin) and Kelmor's, always Dup.txt here.
  const std::string duplicatas = settingValue("VORNA_DUPLICATA_FILE").value_or("Dup.txt");
  if (!duplicatas.empty()) files.emplace_back("VORNA_DUPLICATA_FILE", duplicatas);
  files.emplace_back("o arquivo das duplicatas", "Dup.txt");
  const std::string notaDir = settingValue("VORNA_NOTA_TEXT_DIR").value_or("");
  files.emplace_back("VORNA_NOTA_TEXT_DIR", (std::filesystem::path(notaDir.empty() ? "." : notaDir) / "Nota.txt").string());
  for (const auto& [setting, path] : files) {
    if (std::string file = overwritesDatabase(path, databasePath); !file.empty())
      return setting + " " + path + " escreveria sobre o banco de dados (" + file + ")";
    if (std::string why = unusableOutputFile(path); !why.empty()) return setting + " " + path + ": " + why;
  }
  if (!previewGiven && settingValue("VORNA_PREVIEW_DIR").value_or("") != "") {
    if (std::string file = overwritesDatabase(s.previewDir, databasePath); !file.empty())
      return "VORNA_PREVIEW_DIR " + s.previewDir + " escreveria sobre o banco de dados (" + file + ")";
    if (std::string why = unusablePreviewFolder(s.previewDir); !why.empty())
      return "VORNA_PREVIEW_DIR " + s.previewDir + ": " + why;
  }
  return {};
}

HeldPrinters::~HeldPrinters() {
  for (int fd : fds_) ::close(fd);
}

namespace {
// A printer path the stream goes to: a FIFO must have a reader (then held open), a device must open for writing.
// A regular file or a path with nothing there yet is the sink's to write.
std::string unreadyPath(const std::string& path, bool mustExist, HeldPrinters& held) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT && !mustExist) return {};
    return errno == ENOENT ? "não existe" : "não foi possível examinar: " + systemErrorText(errno);
  }
  if (S_ISREG(st.st_mode)) return {};
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO && S_ISFIFO(st.st_mode)) return "é um FIFO sem leitor (nada recebe o que se imprime nele)";
    return "não foi possível abrir para a impressão: " + systemErrorText(errno);
  }
  if (S_ISFIFO(st.st_mode)) held.hold(fd);
  else ::close(fd);
  return {};
}
}  // namespace

std::string unreadyPrinter(const std::string& output, const std::string& printer, HeldPrinters& held) {
  const PrinterSettings s = PrinterSettings::fromEnvironment();
  // Everything goes to the output file when there is one.
  if (!output.empty()) {
    if (std::string why = unreadyPath(output, false, held); !why.empty()) return "--output " + output + ": " + why;
    return {};
  }
  if (!s.outputFile.empty()) {
    if (std::string why = unreadyPath(s.outputFile, false, held); !why.empty())
      return "VORNA_PRINTER_FILE " + s.outputFile + ": " + why;
    return {};
  }
  if (!printer.empty()) {
    std::string upper = printer;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto port = s.ports.find(upper);
    std::string device = printer.find('/') != std::string::npos ? printer
                         : port != s.ports.end()                ? port->second
                                                                : "";
    // A name that is neither a path nor a port is a queue of the spooler.
    if (device.empty()) {
      PrinterSettings queue = s;
      queue.printer = printer;
      if (std::string why = queue.sinkFor(true, "")->notReady(); !why.empty()) return "--printer " + printer + ": " + why;
      return {};
    }
    if (std::string why = unreadyPath(device, true, held); !why.empty())
      return "--printer " + printer + (device != printer ? " (" + device + ")" : "") + ": " + why;
    return {};
  }
  if (!s.device.empty())
    if (std::string why = unreadyPath(s.device, true, held); !why.empty())
      return "VORNA_PRINTER_DEVICE " + s.device + ": " + why;
  // Ports the settings name that are FIFOs: a port is the layout's choice, so only a FIFO (a printer fed by a
  // program) is held, that its reader is there when the layout picks it.
  for (const auto& [name, value] : settingsWithPrefix("VORNA_PORT_")) {
    struct stat st {};
    if (value.empty() || ::stat(value.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) continue;
    if (std::string why = unreadyPath(value, true, held); !why.empty()) return name + " " + value + ": " + why;
  }
  return {};
}

std::string defaultLibraryPath() {
  std::filesystem::path beside = std::filesystem::path(ExecutableDirectory()).parent_path() / "libvorna.so";
  std::error_code ec;
  if (std::filesystem::exists(beside, ec)) return beside.string();
  return "libvorna.so";
}

}  // namespace vorna::host
