#include "host/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "host/messages.h"
#include "platform/report/rdprint.h"
#include "platform/settings/settings.h"

namespace vorna::host {

std::string fileTypeText(unsigned mode) { return fileKindText(mode); }

std::string readRegularFile(const std::string& path, std::size_t limit, std::string& text) {
  text.clear();
  // O_NONBLOCK: opening a FIFO does not wait for a writer; it is refused by its type right after.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return "o arquivo não existe";
    return "não foi possível abrir: " + systemErrorText(errno);
  }
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } closing{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return "não foi possível ler: " + systemErrorText(errno);
  if (!S_ISREG(st.st_mode)) return "não é um arquivo comum (é " + fileTypeText(st.st_mode) + ")";
  const std::string tooLarge = "é maior que o limite de " + std::to_string(limit) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > limit) return tooLarge;
  text.resize(limit + 1);
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      text.clear();
      return "não foi possível ler: " + systemErrorText(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > limit) {
    text.clear();
    return tooLarge;
  }
  text.resize(got);
  return {};
}

std::string readTextFile(const std::string& path, const std::string& option, std::size_t limit) {
  std::string text;
  const std::string why = readRegularFile(path, limit, text);
  if (!why.empty()) throw InputFileError(option + " " + path + ": " + why);
  return text;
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
  std::string line, secret;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string name = equals == std::string::npos ? "" : line.substr(first, equals - first);
    if (name.find_first_not_of(" \t") == std::string::npos)
      return "linha " + std::to_string(number) + " não é da forma NOME=valor";
    const std::string bare = name.substr(0, name.find_last_not_of(" \t") + 1);
    if (secret.empty() && isSecretSetting(bare) && line.find_first_not_of(" \t\r", equals + 1) != std::string::npos)
      secret = bare;
  }
  // A password that other users of the machine can read is no secret.
  struct stat st {};
  if (!secret.empty() && ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
    std::string mode;
    for (int shift = 9; shift >= 0; shift -= 3) mode += static_cast<char>('0' + ((st.st_mode >> shift) & 7));
    return std::string("guarda uma senha (") + secret + ") e o grupo ou outros usuários podem lê-lo (permissões " +
           mode + "): deixe-o legível só pelo dono (chmod 600)";
  }
  return {};
}

std::string unusableOutputFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};  // a new file (a folder that is missing is refused when it is opened)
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

const std::shared_ptr<SpoolerAnswers>& runSpoolerAnswers() {
  static const std::shared_ptr<SpoolerAnswers> answers = std::make_shared<SpoolerAnswers>();
  return answers;
}

std::string unreadyPrinter(const std::string& output, const std::string& printer, HeldPrinters& held, bool textFile) {
  PrinterSettings s = PrinterSettings::fromEnvironment();
  s.spooler = runSpoolerAnswers();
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
    // A name that is neither a path nor a port is a queue of the spooler; a printer text file goes to a port
    // unless the settings send it through the spooler (VORNA_PRN_SPOOLER), and takes no queue's name.
    if (device.empty()) {
      PrinterSettings queue = s;
      queue.printer = printer;
      try {
        if (std::string why = queue.sinkFor(!textFile || s.prnSpooler, "PRN")->notReady(); !why.empty())
          return "--printer " + printer + ": " + why;
      } catch (const EReportError& e) {
        return "--printer " + printer + ": " + e.what();
      }
      return {};
    }
    if (std::string why = unreadyPath(device, true, held); !why.empty())
      return "--printer " + printer + (device != printer ? " (" + device + ")" : "") + ": " + why;
    return {};
  }
  if (!s.device.empty())
    if (std::string why = unreadyPath(s.device, true, held); !why.empty())
      return "VORNA_PRINTER_DEVICE " + s.device + ": " + why;
  // A printer text file goes to the device "PRN" (or through the spooler's default queue): known here already.
  if (textFile && s.prnSpooler) {
    if (std::string why = s.sinkForPrn()->notReady(); !why.empty()) return "VORNA_PRN_SPOOLER: " + why;
  } else if (textFile && s.device.empty()) {
    const std::string prn = s.ports.count("PRN") ? s.ports.at("PRN") : "";
    if (prn.empty()) return "VORNA_PORT_PRN: a impressora PRN não tem dispositivo";
    if (std::string why = unreadyPath(prn, true, held); !why.empty()) return "VORNA_PORT_PRN " + prn + ": " + why;
  }
  // Ports the settings name that are FIFOs: a port is the layout's choice, so only a FIFO (a printer fed by a
  // program) is held, that its reader is there when the layout picks it.
  for (const auto& [name, value] : settingsWithPrefix("VORNA_PORT_")) {
    struct stat st {};
    if (value.empty() || ::stat(value.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) continue;
    if (std::string why = unreadyPath(value, true, held); !why.empty()) return name + " " + value + ": " + why;
  }
  return {};
}


namespace {

// The database's file or one of the engine's files beside it that the file open at fd is (by device and inode), or "".
std::string databaseFileAt(int fd, const std::string& database) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    struct stat file {};
    const std::string path = database + suffix;
    if (::stat(path.c_str(), &file) == 0 && file.st_dev == st.st_dev && file.st_ino == st.st_ino) return path;
  }
  return {};
}

// The run's places as they are opened into one RunFiles; each path once.
struct Opening {
  RunFiles& files;
  const std::string& database;

  // A file the run writes: "" when it is open, else "NAME PATH: why". Not required (a port's device): a file that
  // cannot be opened is left to the library to refuse, but a link at its name is an error all the same.
  std::string file(const std::string& name, const std::string& path, RunUse use, bool required = true) {
    if (path.empty() || files.has(path)) return {};
    // By name first: a journal that is not there yet must not be made by us either.
    if (std::string db = overwritesDatabase(path, database); !db.empty())
      return name + " " + path + " escreveria sobre o banco de dados (" + db + ")";
    std::string why;
    bool created = false;
    const int fd = openRunFile(path, use, why, created);
    if (fd < 0) {
      struct stat st {};
      if (!required && !(::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))) {
        files.refuse(path, why);
        return {};
      }
      return name + " " + path + ": " + why;
    }
    if (std::string db = databaseFileAt(fd, database); !db.empty()) {
      ::close(fd);
      return name + " " + path + " escreveria sobre o banco de dados (" + db + ")";
    }
    files.add(path, fd, created);
    return {};
  }

  std::string folder(const std::string& name, const std::string& path, bool required) {
    if (files.has(path)) return {};
    std::string why;
    const int fd = openRunFolder(path, why);
    if (fd < 0) {
      if (!required) {
        files.refuse(path, why);
        return {};
      }
      return name + " " + path + ": " + why;
    }
    files.addFolder(path, fd);
    return {};
  }
};

}  // namespace

std::string openRunPlaces(const std::string& output, const std::string& preview, const std::string& printer,
                          const std::string& database, bool textFiles, HeldPrinters& held) {
  const PrinterSettings s = PrinterSettings::fromEnvironment();
  Opening open{*held.files(), database};
  // The text files first: they are read back for the printer, so they are opened for reading too, also when one
  // of them is the output file as well.
  if (textFiles) {
    const std::string duplicatas = settingValue("VORNA_DUPLICATA_FILE").value_or("Dup.txt");
    const std::string notaDir = settingValue("VORNA_NOTA_TEXT_DIR").value_or("");
    const std::pair<std::string, std::string> texts[] = {
        {"VORNA_DUPLICATA_FILE", duplicatas},
        {"o arquivo das duplicatas", "Dup.txt"},
        {"VORNA_NOTA_TEXT_DIR", (std::filesystem::path(notaDir.empty() ? "." : notaDir) / "Nota.txt").string()}};
    for (const auto& [name, path] : texts)
      if (std::string why = open.file(name, path, RunUse::Text); !why.empty()) return why;
  }
  // Where the stream goes, in the order the report component chooses its sink (PrinterSettings::sinkFor).
  if (!output.empty() || !s.outputFile.empty()) {
    const bool option = !output.empty();
    if (std::string why = open.file(option ? "--output" : "VORNA_PRINTER_FILE", option ? output : s.outputFile,
                                    RunUse::Printer);
        !why.empty())
      return why;
  } else if (!printer.empty()) {
    std::string upper = printer;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto port = s.ports.find(upper);
    const std::string device = printer.find('/') != std::string::npos ? printer
                               : port != s.ports.end()                ? port->second
                                                                      : "";  // a queue: no file of ours
    const std::string name = device == printer ? "--printer" : "--printer " + printer + ", o dispositivo";
    if (std::string why = open.file(name, device, RunUse::Device); !why.empty()) return why;
  } else if (!s.device.empty()) {
    if (std::string why = open.file("VORNA_PRINTER_DEVICE", s.device, RunUse::Device); !why.empty()) return why;
  } else {
    for (const auto& [port, device] : s.ports)
      if (std::string why = open.file("a porta " + port, device, RunUse::Device, false); !why.empty()) return why;
  }
  if (!preview.empty()) return open.folder("--preview", preview, true);
  const bool set = settingValue("VORNA_PREVIEW_DIR").value_or("") != "";
  // The current folder, where a layout that previews by itself writes, is told only when one does.
  return open.folder(set ? "VORNA_PREVIEW_DIR" : "a pasta da visualização", s.previewDir, set);
}

std::string unusableRunPlaces(const std::string& output, const std::string& preview, const std::string& printer,
                              const std::string& database, HeldPrinters& held, bool textFiles) {
  // A printer stream or a preview written over the database would destroy it.
  const std::pair<const char*, std::string> targets[] = {
      {"--output", output}, {"--preview", preview}, {"--printer", printer}};
  for (const auto& [option, path] : targets) {
    std::string file = path.empty() ? "" : overwritesDatabase(path, database);
    if (!file.empty())
      return std::string(option) + " " + path + " escreveria sobre o banco de dados (" + file + ")";
  }
  // A stream or a preview that cannot be written would leave documents marked printed with nothing to show for them.
  // A printer named by a path is checked as a file; a queue's name is not. An output that does not exist yet is the
  // sink's to make.
  if (!output.empty()) {
    std::string why = unusableOutputFile(output);
    if (!why.empty()) return "--output " + output + ": " + why;
  }
  if (printer.find('/') != std::string::npos) {
    std::string why = unusableOutputFile(printer);
    if (!why.empty()) return "--printer " + printer + ": " + why;
  }
  if (!preview.empty()) {
    std::string why = unusablePreviewFolder(preview);
    if (!why.empty()) return "--preview " + preview + ": " + why;
  }
  if (std::string why = unusableSettingPath(database, !preview.empty()); !why.empty()) return why;
  if (std::string why = unreadyPrinter(output, printer, held, textFiles); !why.empty()) return why;
  return openRunPlaces(output, preview, printer, database, textFiles, held);
}

}  // namespace vorna::host
