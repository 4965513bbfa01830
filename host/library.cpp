#include "host/library.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/messages.h"
#include "host/paths.h"
#include "platform/app/app.h"
#include "vorna/platform_revision.h"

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

// Reads n bytes at offset at of fd into to: false when the file ends before them or cannot be read.
bool readWhole(int fd, void* to, std::size_t n, unsigned long long at) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, static_cast<char*>(to) + got, n - got, static_cast<off_t>(at + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

// Why the file at path is no library the loader can map whole, in Portuguese; "" when its ELF headers hold. The
// loader maps each load segment as far as its header says and the engine reads the section header table; a part
// beyond the end of the file (a copy cut short) would be a fault at the first touch of it, never an error. Only
// the headers are read, each with a bound: nothing the file says makes the host read or wait without end.
std::string unmappableLibrary(int fd, const struct stat& st) {
  const auto size = static_cast<unsigned long long>(st.st_size);
  auto readAt = [fd](void* to, std::size_t n, unsigned long long at) { return readWhole(fd, to, n, at); };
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

// The revision of the shared classes that the library at fd was built with: the text of its section
// .vorna_platform (shell/library_main.cpp), "" when it has none. Called on a file whose headers unmappableLibrary
// found whole; every read is bounded.
std::string platformRevisionOf(int fd) {
  auto readAt = [fd](void* to, std::size_t n, unsigned long long at) { return readWhole(fd, to, n, at); };
  Elf64_Ehdr eh{};
  if (!readAt(&eh, sizeof eh, 0) || eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shnum > 4096 ||
      eh.e_shstrndx >= eh.e_shnum)
    return {};
  std::vector<Elf64_Shdr> sh(eh.e_shnum);
  if (!readAt(sh.data(), sh.size() * sizeof(Elf64_Shdr), eh.e_shoff)) return {};
  const Elf64_Shdr& names = sh[eh.e_shstrndx];
  constexpr unsigned long long kMostNames = 1 << 20;
  if (names.sh_size == 0 || names.sh_size > kMostNames) return {};
  std::string table(names.sh_size, '\0');
  if (!readAt(table.data(), table.size(), names.sh_offset)) return {};
  const std::string wanted = ".vorna_platform";
  for (const Elf64_Shdr& section : sh) {
    if (section.sh_name >= table.size() || table.compare(section.sh_name, wanted.size() + 1, wanted.c_str(),
                                                          wanted.size() + 1) != 0)
      continue;
    if (section.sh_type == SHT_NOBITS || section.sh_size == 0 || section.sh_size > 256) return {};
    std::string text(section.sh_size, '\0');
    if (!readAt(text.data(), text.size(), section.sh_offset)) return {};
    return text.substr(0, text.find('\0'));
  }
  return {};
}

// Why a library of the revision `library` ("" when it says none) is not one this host may hand its objects to; ""
// when the revisions match.
std::string otherRevision(const std::string& library) {
  const std::string host = VORNA_PLATFORM_REVISION;
  if (library.empty())
    return "a biblioteca não diz de que revisão das classes compartilhadas (platform/) foi compilada (é de outra "
           "versão?); o vorna-host é da revisão " + host + ": use a biblioteca da mesma compilação do programa";
  if (library != host)
    return "a biblioteca foi compilada com as classes compartilhadas (platform/) da revisão " + library +
           " e o vorna-host com as da revisão " + host + ": use a biblioteca da mesma compilação do programa";
  return {};
}

}  // namespace

Library::Library(const std::string& path, Revision revision) : path_(path) {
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
      // Before the loader runs any of it: the library's start-up already reaches what the host publishes.
      if (revision == Revision::host)
        if (std::string why = otherRevision(platformRevisionOf(fd)); !why.empty()) refuse(why);
    }
  }
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    refuse(why ? why : "erro desconhecido");
  }
  // A bare name (the default when no library lies beside the program) is known only once the loader found it.
  link_map* loaded = nullptr;
  if (revision == Revision::host && path.find('/') == std::string::npos) {
    std::string found;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &loaded) == 0 && loaded && loaded->l_name) {
      const int fd = ::open(loaded->l_name, O_RDONLY | O_NOCTTY | O_CLOEXEC);
      if (fd >= 0) {
        found = platformRevisionOf(fd);
        ::close(fd);
      }
    }
    if (std::string why = otherRevision(found); !why.empty()) {
      dlclose(handle_);
      handle_ = nullptr;
      refuse(why);
    }
  }
}

Library::~Library() {
  if (handle_) dlclose(handle_);
}

void* Library::find(const std::string& name) const { return dlsym(handle_, name.c_str()); }

std::string defaultLibraryPath() {
  std::filesystem::path beside = std::filesystem::path(ExecutableDirectory()).parent_path() / "libvorna.so";
  std::error_code ec;
  if (std::filesystem::exists(beside, ec)) return beside.string();
  return "libvorna.so";
}

// A name without a slash is the file in the current folder, the one the host checks: dlopen would take it for a
// name to look for in the loader's search path and load another.
std::string libraryPath(const std::string& named) {
  if (named.empty()) return defaultLibraryPath();
  return named.find('/') == std::string::npos ? "./" + named : named;
}

void releaseLibrary(const Library& library) {
  if (auto* libExit = reinterpret_cast<exports::None*>(library.find("LibExit"))) libExit();
}

}  // namespace vorna::host
