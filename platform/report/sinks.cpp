// Printer sinks: where a printed report's stream goes. Each one either sends every byte or throws.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"

extern char** environ;

namespace vorna {

namespace {

// Set by writeAll when the printer took nothing for the whole wait.
constexpr int kWaitedTooLong = -1;

std::string reason(int error, int waitSeconds = 0) {
  if (error == kWaitedTooLong)
    return "a impressora não recebeu o relatório em " + std::to_string(waitSeconds) + " segundos (VORNA_PRINTER_WAIT_SECONDS)";
  // Opening a FIFO for writing without waiting fails so when nobody reads it.
  if (error == ENXIO) return "o FIFO não tem leitor (nada recebe o que se imprime nele)";
  return std::strerror(error);
}

// Writes all of bytes to fd, waiting at most waitSeconds in all for a printer that does not take them (fd is made
// non-blocking); false (with errno, or kWaitedTooLong in error) on a failed write. done: how many bytes it took.
bool writeAll(int fd, std::string_view bytes, bool socket, int waitSeconds, int& error, std::size_t& done) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
  done = 0;
  while (done < bytes.size()) {
    ssize_t n = socket ? ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                       : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        error = kWaitedTooLong;
        return false;
      }
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0 && errno != EINTR) {
        error = errno;
        return false;
      }
      continue;
    }
    if (n < 0) {
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A program the way posix_spawnp finds it: a name with a slash as it is, else the first executable file in PATH.
bool programFound(const std::string& name) {
  auto executable = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
  };
  if (name.find('/') != std::string::npos) return executable(name);
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = dirs.find(':', start);
    const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (executable((dir.empty() ? std::string(".") : dir) + "/" + name)) return true;
    if (colon == std::string::npos) return false;
    start = colon + 1;
  }
}

// Waits for the child pid to end, at most until deadline; its wait status, or nullopt when it ran longer (it is then
// killed and reaped) or could not be waited for. A pidfd wakes the wait the moment the child ends, with no polling.
// A descriptor closed when it goes (-1: none).
struct OwnedFd {
  int fd;
  ~OwnedFd() {
    if (fd >= 0) ::close(fd);
  }
};

std::optional<int> awaitExit(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  const OwnedFd pidfd{static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))};
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return std::nullopt;
    }
    if (pidfd.fd >= 0) {
      pollfd p{pidfd.fd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    } else {
      // A kernel without pidfds (before 5.3): the child's end is looked for every few milliseconds.
      ::usleep(5 * 1000);
    }
  }
}

// Runs argv without a shell, its input and error output /dev/null, in the C locale (its texts are read); its exit
// status, or -1 when it could not start or ran longer than seconds (it is then killed). Its standard output goes to
// output when given (at most 64 KiB of it).
int quietStatus(std::vector<std::string> argv, int seconds, std::string* output = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int fds[2] = {-1, -1};
  if (output && ::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output) posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANGUAGE=", 9) != 0) env.emplace_back(*e);
  env.emplace_back("LC_ALL=C");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (output) ::close(fds[1]);
  const OwnedFd closing{fds[0]};
  if (spawned != 0) return -1;
  // Its output is read as it comes, until it closes it: a full pipe never holds it up.
  for (bool open = output != nullptr; open;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0 && errno != EINTR) break;
    if (p.revents == 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) open = false;
    else if (output->size() < 65536) output->append(buffer, static_cast<std::size_t>(n));
  }
  const std::optional<int> status = awaitExit(pid, deadline);
  return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

bool sameQueue(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// What the CUPS scheduler says of a queue (or of its default one, queue ""), in one call of lpstat: whether it
// answers, the queue's name, whether it is there, printing (enabled) and taking jobs (accepting). lp itself reads
// LPDEST, then PRINTER, then the default: the queue a job without -d goes to is found the same way.
QueueAnswer askSpooler(const std::string& requested) {
  QueueAnswer a;
  a.queue = requested;
  std::string source;  // the variable that names the queue, when one does
  if (a.queue.empty()) {
    for (const char* variable : {"LPDEST", "PRINTER"})
      if (const char* v = std::getenv(variable); a.queue.empty() && v && *v) a.queue = v, source = variable;
  }
  const bool byDefault = a.queue.empty();
  std::vector<std::string> argv = {"lpstat", "-r"};
  if (byDefault) argv.insert(argv.end(), {"-d", "-p", "-a"});
  else argv.insert(argv.end(), {"-p", a.queue, "-a", a.queue});
  std::string text;
  constexpr int kAnswerSeconds = 10;
  const int status = quietStatus(argv, kAnswerSeconds, &text);
  if (text.find("scheduler is not running") != std::string::npos) {
    a.refusal = "o spooler (o agendador do CUPS) não responde: nenhuma fila pode ser consultada (lpstat -r)";
    return a;
  }
  if (status < 0 && text.find("scheduler is running") == std::string::npos) {
    a.refusal = "o spooler não respondeu em " + std::to_string(kAnswerSeconds) + " segundos (lpstat)";
    return a;
  }
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> words;
  bool found = false, accepting = false;
  std::string state;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    words.assign(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
    if (byDefault && words.size() == 4 && words[0] == "system" && words[2] == "destination:") a.queue = words[3];
    if (a.queue.empty() || words.size() < 3) continue;
    if (words[0] == "printer" && sameQueue(words[1], a.queue)) {
      found = true;
      a.queue = words[1];
      a.paused = words[2] == "disabled";
    }
    if (sameQueue(words[0], a.queue)) accepting = words[1] == "accepting";
  }
  const std::string named = "a fila " + a.queue + (source.empty() ? "" : " (" + source + ")");
  if (byDefault && a.queue.empty()) {
    a.refusal = "o spooler não tem uma fila padrão (lpstat -d); use --printer NAME";
  } else if (!found) {
    a.refusal = named + " não é conhecida do spooler (lpstat -p lista as filas)";
  } else if (!accepting) {
    a.refusal = named + " não aceita trabalhos (lpstat -a: not accepting requests; cupsaccept " + a.queue +
                " volta a aceitá-los)";
  }
  return a;
}

// How a printer's path is written: a regular file replaced, or added to at its end, or written from its start; a
// FIFO or a device just takes the stream.
enum class Placing { Replace, Append, FromStart };

// Sends the whole stream to a printer's path: through the descriptor the host opened for it (files), else one
// opened now without following a link (and closed after); `what` names the printer in the error.
void printToPath(const std::string& path, RunUse use, Placing placing, const RunFiles* files, std::string_view bytes,
                 int waitSeconds, const std::string& what) {
  std::string why;
  bool created = false;
  const int fd = files ? files->find(path, false, why) : openRunFile(path, use, why, created);
  if (fd < 0) throw EPrinterTookNothing("cannot print to " + what + ": " + why);
  const bool own = !files;
  int error = 0;
  std::size_t taken = 0;
  bool ok = true;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    ok = (placing != Placing::Replace || ::ftruncate(fd, 0) == 0) &&
         ::lseek(fd, 0, placing == Placing::Append ? SEEK_END : SEEK_SET) >= 0;
    if (!ok) error = errno;
  }
  ok = ok && writeAll(fd, bytes, false, waitSeconds, error, taken);
  if (own && ::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok && taken == 0 && !bytes.empty())
    throw EPrinterTookNothing("cannot print to " + what + ": " + reason(error, waitSeconds));
  if (!ok) throw EReportError("cannot print to " + what + ": " + reason(error, waitSeconds));
}

class FileSink : public PrinterSink {
 public:
  FileSink(std::string path, bool append, int waitSeconds, std::shared_ptr<RunFiles> files)
      : path_(std::move(path)), append_(append), waitSeconds_(waitSeconds), files_(std::move(files)) {}
  std::string describe() const override { return "file " + path_; }
  void send(std::string_view bytes) override {
    // Replaced only when it is a regular file: a FIFO or a device named as the output file is a printer.
    printToPath(path_, RunUse::Printer, append_ ? Placing::Append : Placing::Replace, files_.get(), bytes,
                waitSeconds_, describe());
  }

 private:
  std::string path_;
  bool append_;
  int waitSeconds_;
  std::shared_ptr<RunFiles> files_;
};

class DeviceSink : public PrinterSink {
 public:
  DeviceSink(std::string path, int waitSeconds, std::shared_ptr<RunFiles> files)
      : path_(std::move(path)), waitSeconds_(waitSeconds), files_(std::move(files)) {}
  std::string describe() const override { return "device " + path_; }
  std::string notReady() const override {
    std::string why;
    if (files_) return files_->find(path_, false, why) < 0 ? "o dispositivo " + path_ + ": " + why : "";
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) return "o dispositivo " + path_ + " não existe";
    if (S_ISFIFO(st.st_mode)) return {};
    bool created = false;
    const int fd = openRunFile(path_, RunUse::Device, why, created);
    if (fd < 0) return "o dispositivo " + path_ + " não abre para a impressão: " + why;
    ::close(fd);
    return {};
  }
  void send(std::string_view bytes) override {
    // Never made: a missing printer must fail, not leave a file where the device should be.
    printToPath(path_, RunUse::Device, Placing::FromStart, files_.get(), bytes, waitSeconds_, describe());
  }

 private:
  std::string path_;
  int waitSeconds_;
  std::shared_ptr<RunFiles> files_;
};

class CommandSink : public PrinterSink {
 public:
  CommandSink(std::vector<std::string> argv, int waitSeconds, std::shared_ptr<SpoolerAnswers> answers)
      : argv_(std::move(argv)), waitSeconds_(waitSeconds), answers_(std::move(answers)) {}
  std::string describe() const override {
    std::string s = "command";
    for (const auto& a : argv_) s += " " + a;
    return s;
  }
  std::string notReady() const override {
    if (argv_.empty()) return "nenhum comando de spooler definido (VORNA_SPOOLER)";
    const std::string& program = argv_.front();
    if (!programFound(program)) {
      if (program == "lp") return "o comando lp do spooler não foi encontrado (pacote cups-client; ou defina VORNA_SPOOLER)";
      return "o comando " + program + " do spooler (VORNA_SPOOLER) não foi encontrado";
    }
    if (!isLp()) return {};
    if (!programFound("lpstat")) return "o comando lpstat do spooler não foi encontrado (pacote cups-client)";
    return answer().refusal;
  }
  std::string held() const override {
    // What the run was told when it checked the queue: no second question after the job.
    if (argv_.empty() || !isLp() || !answers_) return {};
    const auto found = answers_->byQueue.find(requestedQueue());
    if (found == answers_->byQueue.end()) return {};
    const QueueAnswer& a = found->second;
    if (!a.refusal.empty() || !a.paused) return {};
    return "a fila " + a.queue + " está pausada: o spooler guardou o trabalho, que só sai para a impressora quando "
           "a fila for retomada com cupsenable " + a.queue;
  }
  void send(std::string_view bytes) override {
    if (argv_.empty()) throw EReportError("no printer command is set");
    // A socket pair instead of a pipe: MSG_NOSIGNAL keeps a command that exits early from killing us with SIGPIPE.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
      throw EPrinterTookNothing("cannot print with " + describe() + ": " + reason(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    // The command's own chatter ("request id is ...") goes to standard error, not into the host's output.
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
      ::close(fds[0]);
      throw EPrinterTookNothing("cannot start " + describe() + ": " + reason(spawned));
    }
    int error = 0;
    std::size_t taken = 0;
    bool ok = writeAll(fds[0], bytes, true, waitSeconds_, error, taken);
    ::shutdown(fds[0], SHUT_WR);
    ::close(fds[0]);
    // The command has its whole input: it ends once the spooler took the job (lp) or refused it. One that does not
    // end within the printer's wait is killed, and the print fails.
    const std::optional<int> exited =
        awaitExit(pid, std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds_));
    if (!exited)
      throw EReportError("printing with " + describe() + " failed: " + reason(kWaitedTooLong, waitSeconds_));
    const int status = *exited;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : "signal " + std::to_string(WTERMSIG(status));
      // A command that read nothing of the stream printed none of it.
      if (taken == 0 && !bytes.empty()) throw EPrinterTookNothing("printing with " + describe() + " failed (" + how + ")");
      throw EReportError("printing with " + describe() + " failed (" + how + ")");
    }
    if (!ok) throw EReportError("printing with " + describe() + " failed: " + reason(error, waitSeconds_));
  }

 private:
  // Only lp's queues are lpstat's to tell; another command knows its own.
  bool isLp() const {
    const std::string& program = argv_.front();
    return program == "lp" || (program.size() >= 3 && program.compare(program.size() - 3, 3, "/lp") == 0);
  }
  // The queue of -d NAME, else lp's own choice; asked once for every sink of the run that shares answers_.
  std::string requestedQueue() const {
    std::string queue;
    for (std::size_t k = 1; k + 1 < argv_.size(); ++k)
      if (argv_[k] == "-d") queue = argv_[k + 1];
    return queue;
  }
  const QueueAnswer& answer() const {
    const std::string queue = requestedQueue();
    if (!answers_) {
      own_ = askSpooler(queue);
      return own_;
    }
    auto found = answers_->byQueue.find(queue);
    if (found == answers_->byQueue.end()) found = answers_->byQueue.emplace(queue, askSpooler(queue)).first;
    return found->second;
  }

  std::vector<std::string> argv_;
  int waitSeconds_;
  std::shared_ptr<SpoolerAnswers> answers_;
  mutable QueueAnswer own_;
};

}  // namespace

std::unique_ptr<PrinterSink> fileSink(std::string path, bool append, int waitSeconds, std::shared_ptr<RunFiles> files) {
  return std::make_unique<FileSink>(std::move(path), append, waitSeconds, std::move(files));
}
std::unique_ptr<PrinterSink> deviceSink(std::string path, int waitSeconds, std::shared_ptr<RunFiles> files) {
  return std::make_unique<DeviceSink>(std::move(path), waitSeconds, std::move(files));
}
std::unique_ptr<PrinterSink> commandSink(std::vector<std::string> argv, int waitSeconds,
                                         std::shared_ptr<SpoolerAnswers> answers) {
  return std::make_unique<CommandSink>(std::move(argv), waitSeconds, std::move(answers));
}

void sendFile(const std::string& path, PrinterSink& sink) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw EReportError("cannot read " + path + " for the printer: " + reason(errno));
  struct Close {
    int fd;
    ~Close() { ::close(fd); }
  } closing{fd};
  sendFile(fd, path, sink);
}

void sendFile(int fd, const std::string& name, PrinterSink& sink) {
  std::string bytes;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EReportError("cannot read " + name + " for the printer: " + reason(errno));
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  try {
    sink.send(bytes);
  } catch (const EPrinterTookNothing& e) {
    throw EPrinterTookNothing("the file " + name + " was not printed: " + e.what());
  } catch (const EReportError& e) {
    throw EReportError("the file " + name + " was not printed: " + e.what());
  }
}

// ---- the files of a run ----

std::string fileKindText(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG: return "um arquivo comum";
    case S_IFDIR: return "uma pasta";
    case S_IFIFO: return "um FIFO";
    case S_IFCHR: return "um dispositivo de caracteres";
    case S_IFBLK: return "um dispositivo de blocos";
    case S_IFSOCK: return "um socket";
    case S_IFLNK: return "um link simbólico";
  }
  return "um arquivo de tipo desconhecido";
}

namespace {

// The folder of path and its last name; false when the last name is no file's ("", ".", "..", a trailing '/').
bool splitPath(const std::string& path, std::string& folder, std::string& name) {
  if (path.empty() || path.back() == '/') return false;
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return name != "." && name != "..";
}

// Opens the folder a run's file goes in. Links along its path are followed (they are where the installation put it);
// only the file's own name must not be a link.
int openFolderOf(const std::string& folder, std::string& why) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    why = error == ENOENT    ? "a pasta " + folder + " não existe"
          : error == ENOTDIR ? folder + " não é uma pasta"
                             : "não foi possível abrir a pasta " + folder + ": " + std::strerror(error);
    return -1;
  }
  if (std::string unsafe = unsafeFolder(fd); !unsafe.empty()) {
    ::close(fd);
    why = "a pasta " + folder + " " + unsafe;
    return -1;
  }
  return fd;
}

}  // namespace

std::string unsafeFolder(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::string("não pôde ser examinada: ") + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "não é uma pasta";
  if ((st.st_mode & S_IWOTH) && !(st.st_mode & S_ISVTX))
    return "pode ser gravada por qualquer usuário e não tem o bit sticky (outro usuário poderia trocar o que há nela)";
  return {};
}

int openRunFolder(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    const bool there = ::lstat(path.c_str(), &st) == 0;
    why = there && S_ISLNK(st.st_mode) ? "é um link simbólico"
          : there && !S_ISDIR(st.st_mode) ? "não é uma pasta (é " + fileKindText(st.st_mode) + ")"
          : error == ENOENT             ? "a pasta não existe"
                                        : std::string("não foi possível abrir a pasta: ") + std::strerror(error);
    return -1;
  }
  why = unsafeFolder(fd);
  if (!why.empty()) {
    why = "a pasta " + why;
    ::close(fd);
    return -1;
  }
  return fd;
}

int openRunFile(const std::string& path, RunUse use, std::string& why, bool& created) {
  created = false;
  std::string folder, name;
  if (!splitPath(path, folder, name)) {
    why = "não é o nome de um arquivo";
    return -1;
  }
  const int dir = openFolderOf(folder, why);
  if (dir < 0) return -1;
  struct CloseDir {
    int fd;
    ~CloseDir() { ::close(fd); }
  } closing{dir};
  // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
  const int flags = (use == RunUse::Text ? O_RDWR : O_WRONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = -1;
  if (use != RunUse::Device) {
    fd = ::openat(dir, name.c_str(), flags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
  }
  if (fd < 0 && (use == RunUse::Device || errno == EEXIST)) fd = ::openat(dir, name.c_str(), flags);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    const bool there = ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (there && S_ISLNK(st.st_mode)) why = "é um link simbólico";
    else if (there && S_ISFIFO(st.st_mode) && error == ENXIO) why = reason(ENXIO);
    else if (there && !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode))
      why = "não é um arquivo, um FIFO nem um dispositivo de caracteres (é " + fileKindText(st.st_mode) + ")";
    else if (!there && error == ENOENT) why = "não existe";
    else why = std::string("não foi possível abrir para a impressão: ") + std::strerror(error);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::string("não foi possível examinar: ") + std::strerror(errno);
  } else if (use == RunUse::Text && !S_ISREG(st.st_mode)) {
    why = "não é um arquivo comum (é " + fileKindText(st.st_mode) + ")";
  } else if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
    why = "não é um arquivo, um FIFO nem um dispositivo de caracteres (é " + fileKindText(st.st_mode) + ")";
  } else {
    return fd;
  }
  ::close(fd);
  if (created) ::unlinkat(dir, name.c_str(), 0);
  created = false;
  return -1;
}

std::string runFileKey(const std::string& path) {
  std::error_code ec;
  std::string key = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (ec) key = std::filesystem::path(path).lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

RunFiles::~RunFiles() {
  for (auto& [key, e] : entries_) {
    if (e.fd < 0) continue;
    struct stat st {};
    std::string folder, name;
    // A file the host made that nothing was written to goes again, when its name still is that file.
    if (e.created && ::fstat(e.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 && splitPath(e.path, folder, name)) {
      const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      struct stat at {};
      if (dir >= 0 && ::fstatat(dir, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 && at.st_dev == st.st_dev &&
          at.st_ino == st.st_ino)
        ::unlinkat(dir, name.c_str(), 0);
      if (dir >= 0) ::close(dir);
    }
    ::close(e.fd);
  }
}

void RunFiles::add(const std::string& path, int fd, bool created) {
  auto [it, added] = entries_.try_emplace(runFileKey(path));
  if (!added && it->second.fd >= 0) {
    ::close(fd);  // one descriptor a path: the first one stays
    return;
  }
  it->second = Entry{fd, false, created, path, ""};
}

void RunFiles::addFolder(const std::string& path, int fd) {
  auto [it, added] = entries_.try_emplace(runFileKey(path));
  if (!added && it->second.fd >= 0) {
    ::close(fd);
    return;
  }
  it->second = Entry{fd, true, false, path, ""};
}

void RunFiles::refuse(const std::string& path, std::string why) {
  auto [it, added] = entries_.try_emplace(runFileKey(path));
  if (added) it->second = Entry{-1, false, false, path, std::move(why)};
}

bool RunFiles::has(const std::string& path) const { return entries_.count(runFileKey(path)) != 0; }

int RunFiles::find(const std::string& path, bool folder, std::string& why) const {
  const auto it = entries_.find(runFileKey(path));
  if (it == entries_.end() || (it->second.fd >= 0 && it->second.folder != folder)) {
    why = "não foi aberto antes da numeração (a impressão só grava onde o programa conferiu)";
    return -1;
  }
  if (it->second.fd < 0) why = it->second.why;
  return it->second.fd;
}

int RunFiles::file(const std::string& path) const {
  std::string why;
  const int fd = find(path, false, why);
  if (fd < 0) throw EReportError(path + ": " + why);
  return fd;
}

int RunFiles::folder(const std::string& path) const {
  std::string why;
  const int fd = find(path, true, why);
  if (fd < 0) throw EReportError(path + ": " + why);
  return fd;
}

}  // namespace vorna
