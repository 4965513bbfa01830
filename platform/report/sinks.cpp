// Printer sinks: where a printed report's stream goes. Each one either sends every byte or throws.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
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
// non-blocking); false (with errno, or kWaitedTooLong in error) on a failed write.
bool writeAll(int fd, std::string_view bytes, bool socket, int waitSeconds, int& error) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
  std::size_t done = 0;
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

// Opens a printer's path for writing without waiting on it: a FIFO without a reader fails at once (ENXIO).
int openForPrinting(const std::string& path, int flags) {
  return ::open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
}

class FileSink : public PrinterSink {
 public:
  FileSink(std::string path, bool append, int waitSeconds)
      : path_(std::move(path)), append_(append), waitSeconds_(waitSeconds) {}
  std::string describe() const override { return "file " + path_; }
  void send(std::string_view bytes) override {
    // O_TRUNC only on a regular file: a FIFO or a device named as the output file is a printer.
    struct stat st {};
    const bool regular = ::stat(path_.c_str(), &st) != 0 || S_ISREG(st.st_mode);
    int fd = openForPrinting(path_, O_CREAT | (append_ ? O_APPEND : (regular ? O_TRUNC : 0)));
    if (fd < 0) throw EReportError("cannot print to " + describe() + ": " + reason(errno));
    int error = 0;
    bool ok = writeAll(fd, bytes, false, waitSeconds_, error);
    if (::close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (!ok) throw EReportError("cannot print to " + describe() + ": " + reason(error, waitSeconds_));
  }

 private:
  std::string path_;
  bool append_;
  int waitSeconds_;
};

class DeviceSink : public PrinterSink {
 public:
  DeviceSink(std::string path, int waitSeconds) : path_(std::move(path)), waitSeconds_(waitSeconds) {}
  std::string describe() const override { return "device " + path_; }
  void send(std::string_view bytes) override {
    // No O_CREAT: a missing printer must fail, not leave a file where the device should be.
    int fd = openForPrinting(path_, 0);
    if (fd < 0) throw EReportError("cannot print to " + describe() + ": " + reason(errno));
    int error = 0;
    bool ok = writeAll(fd, bytes, false, waitSeconds_, error);
    if (::close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (!ok) throw EReportError("cannot print to " + describe() + ": " + reason(error, waitSeconds_));
  }

 private:
  std::string path_;
  int waitSeconds_;
};

class CommandSink : public PrinterSink {
 public:
  CommandSink(std::vector<std::string> argv, int waitSeconds) : argv_(std::move(argv)), waitSeconds_(waitSeconds) {}
  std::string describe() const override {
    std::string s = "command";
    for (const auto& a : argv_) s += " " + a;
    return s;
  }
  void send(std::string_view bytes) override {
    if (argv_.empty()) throw EReportError("no printer command is set");
    // A socket pair instead of a pipe: MSG_NOSIGNAL keeps a command that exits early from killing us with SIGPIPE.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
      throw EReportError("cannot print with " + describe() + ": " + reason(errno));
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
      throw EReportError("cannot start " + describe() + ": " + reason(spawned));
    }
    int error = 0;
    bool ok = writeAll(fds[0], bytes, true, waitSeconds_, error);
    ::shutdown(fds[0], SHUT_WR);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::string how = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                          : "signal " + std::to_string(WTERMSIG(status));
      throw EReportError("printing with " + describe() + " failed (" + how + ")");
    }
    if (!ok) throw EReportError("printing with " + describe() + " failed: " + reason(error, waitSeconds_));
  }

 private:
  std::vector<std::string> argv_;
  int waitSeconds_;
};

}  // namespace

std::unique_ptr<PrinterSink> fileSink(std::string path, bool append, int waitSeconds) {
  return std::make_unique<FileSink>(std::move(path), append, waitSeconds);
}
std::unique_ptr<PrinterSink> deviceSink(std::string path, int waitSeconds) {
  return std::make_unique<DeviceSink>(std::move(path), waitSeconds);
}
std::unique_ptr<PrinterSink> commandSink(std::vector<std::string> argv, int waitSeconds) {
  return std::make_unique<CommandSink>(std::move(argv), waitSeconds);
}

void sendFile(const std::string& path, PrinterSink& sink) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EReportError("cannot read " + path + " for the printer: " + reason(errno));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      throw EReportError("cannot read " + path + " for the printer: " + reason(error));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  try {
    sink.send(bytes);
  } catch (const EReportError& e) {
    throw EReportError("the file " + path + " was not printed: " + e.what());
  }
}

}  // namespace vorna
