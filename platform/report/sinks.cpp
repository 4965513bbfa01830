// Printer sinks: where a printed report's stream goes. Each one either sends every byte or throws.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"

extern char** environ;

namespace vorna {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Writes all of bytes to fd; false (with errno) on a failed write.
bool writeAll(int fd, std::string_view bytes, bool socket) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = socket ? ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                       : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

class FileSink : public PrinterSink {
 public:
  FileSink(std::string path, bool append) : path_(std::move(path)), append_(append) {}
  std::string describe() const override { return "file " + path_; }
  void send(std::string_view bytes) override {
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | (append_ ? O_APPEND : O_TRUNC) | O_CLOEXEC, 0644);
    if (fd < 0) throw EReportError("cannot print to " + describe() + ": " + reason(errno));
    bool ok = writeAll(fd, bytes, false);
    int error = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (!ok) throw EReportError("cannot print to " + describe() + ": " + reason(error));
  }

 private:
  std::string path_;
  bool append_;
};

class DeviceSink : public PrinterSink {
 public:
  explicit DeviceSink(std::string path) : path_(std::move(path)) {}
  std::string describe() const override { return "device " + path_; }
  void send(std::string_view bytes) override {
    // No O_CREAT: a missing printer must fail, not leave a file where the device should be.
    int fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw EReportError("cannot print to " + describe() + ": " + reason(errno));
    bool ok = writeAll(fd, bytes, false);
    int error = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (!ok) throw EReportError("cannot print to " + describe() + ": " + reason(error));
  }

 private:
  std::string path_;
};

class CommandSink : public PrinterSink {
 public:
  explicit CommandSink(std::vector<std::string> argv) : argv_(std::move(argv)) {}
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
    bool ok = writeAll(fds[0], bytes, true);
    int error = errno;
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
    if (!ok) throw EReportError("printing with " + describe() + " failed: " + reason(error));
  }

 private:
  std::vector<std::string> argv_;
};

}  // namespace

std::unique_ptr<PrinterSink> fileSink(std::string path, bool append) {
  return std::make_unique<FileSink>(std::move(path), append);
}
std::unique_ptr<PrinterSink> deviceSink(std::string path) { return std::make_unique<DeviceSink>(std::move(path)); }
std::unique_ptr<PrinterSink> commandSink(std::vector<std::string> argv) {
  return std::make_unique<CommandSink>(std::move(argv));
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
