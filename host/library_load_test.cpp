// What vorna-host does with a library that is not one it can load whole: a FIFO, a device, a folder, an empty or a
// foreign file, and copies of the library cut short at several points, each named by --library, end with exit 6 and
// why, at once (no wait on a FIFO's writer, no fault when a segment beyond the end of the file is touched).
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "tests/support/files.h"
#include "tests/support/host_program.h"
#include "vorna/platform_revision.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;

// Long enough for a loaded machine to start the program, far short of a wait for ever.
constexpr int kLimitSeconds = 60;

class LibraryNotLoadable : public ::testing::Test {
 protected:
  testing::HostDemo demo{"vorna_library_load"};
  fs::path path(const std::string& name) const { return demo.dir / name; }

  // Both commands that load the library: selfcheck alone, print after it has opened the database; run in `folder`
  // when one is given.
  void expectRefused(const std::string& library, const std::string& why, const std::string& folder = "") {
    SCOPED_TRACE(library);
    const std::string print = "print ex_impressao_nota_saida_castrel --keys 15001 --company 2 --database '" +
                              demo.db + "' --output '" + path("paper.escp").string() + "'";
    for (const std::string& command : {std::string("selfcheck"), print}) {
      const testing::ProgramRun r = testing::runProgram(command + " --library '" + library + "'",
                                                        folder.empty() ? "" : "-C '" + folder + "'", kLimitSeconds);
      EXPECT_EQ(r.code, kExitNoLibrary) << command << " (124: still waiting after " << kLimitSeconds << " s)\n"
                                        << r.out;
      EXPECT_NE(r.out.find("não foi possível carregar " + library + ": "), std::string::npos) << command << "\n" << r.out;
      EXPECT_NE(r.out.find(why), std::string::npos) << command << "\n" << r.out;
    }
  }
};

TEST_F(LibraryNotLoadable, EndsWithExit6AndWhyAtOnce) {
  ASSERT_TRUE(demo.created);
  ASSERT_EQ(::mkfifo(path("fifo.so").c_str(), 0600), 0);
  std::ofstream(path("empty.so")).flush();
  std::ofstream(path("text.so")) << "isto não é uma biblioteca\n";
  fs::create_directories(path("folder.so"));
  const struct {
    std::string library, why;
  } cases[] = {
      {path("fifo.so").string(), "não é um arquivo comum (é um FIFO)"},
      {path("folder.so").string(), "não é um arquivo comum (é uma pasta)"},
      {"/dev/null", "não é um arquivo comum (é um dispositivo de caracteres)"},
      {path("empty.so").string(), "o arquivo está vazio"},
      {path("text.so").string(), "não é uma biblioteca ELF"},
      {path("missing.so").string(), "não foi possível abrir a biblioteca"},
  };
  for (const auto& c : cases) expectRefused(c.library, c.why);
}

// Where the library's load segments end in its file: what follows them (debug information, the section header
// table) is a large part of the file in a build without sanitizers, so fractions of the file's size may miss them.
std::uintmax_t endOfLoadSegments(const fs::path& library) {
  std::ifstream in(library, std::ios::binary);
  Elf64_Ehdr header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  std::uintmax_t end = 0;
  for (int i = 0; in && i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    in.seekg(static_cast<std::streamoff>(header.e_phoff + static_cast<std::uint64_t>(i) * header.e_phentsize));
    in.read(reinterpret_cast<char*>(&segment), sizeof segment);
    if (in && segment.p_type == PT_LOAD) end = std::max<std::uintmax_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

// A copy cut short: without its section header table (its last bytes), in its last load segment, in its first, in
// the segments' headers, in the ELF header. Cut from the longest down, one file.
TEST_F(LibraryNotLoadable, CutShortEndsWithExit6AndWhyNeverASignal) {
  ASSERT_TRUE(demo.created);
  const fs::path copy = path("libvorna-cut.so");
  fs::copy_file(VORNA_LIBRARY_PATH, copy);
  const auto size = fs::file_size(copy);
  const auto loaded = endOfLoadSegments(copy);
  ASSERT_GT(loaded, 8192u);
  const struct {
    std::uintmax_t length;
    std::string why;
  } cuts[] = {
      {size - 1, "falta a tabela de seções"},
      {loaded * 2 / 3, "o segmento"},
      {loaded / 3, "o segmento"},
      {4096, "o segmento 0 vai até o byte"},
      {100, "faltam os cabeçalhos dos segmentos"},
      {40, "não é uma biblioteca ELF"},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(std::to_string(cut.length) + " of " + std::to_string(size) + " bytes");
    fs::resize_file(copy, cut.length);
    expectRefused(copy.string(), cut.why);
  }
}

// A name without a slash is the file of that name in the current folder, the one checked, never one the loader finds
// in its search path; "." is the current folder itself.
TEST_F(LibraryNotLoadable, ANameWithoutASlashIsTheFileInTheCurrentFolder) {
  ASSERT_TRUE(demo.created);
  const fs::path folder = path("here");
  fs::create_directories(folder);
  fs::copy_file(VORNA_LIBRARY_PATH, folder / "libvorna.so");
  const testing::ProgramRun r = testing::runProgram("selfcheck --library libvorna.so", "-C '" + folder.string() + "'",
                                                    kLimitSeconds);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("./libvorna.so carrega e descarrega"), std::string::npos) << r.out;
  expectRefused("./libc.so.6", "não foi possível abrir a biblioteca", folder.string());
  EXPECT_EQ(testing::runProgram("selfcheck --library libc.so.6", "-C '" + folder.string() + "'", kLimitSeconds).code,
            kExitNoLibrary);
  expectRefused("./.", "não é um arquivo comum (é uma pasta)", folder.string());
  const testing::ProgramRun dot =
      testing::runProgram("selfcheck --library .", "-C '" + folder.string() + "'", kLimitSeconds);
  EXPECT_EQ(dot.code, kExitNoLibrary) << dot.out;
  EXPECT_NE(dot.out.find("não foi possível carregar ./.: não é um arquivo comum (é uma pasta)"), std::string::npos)
      << dot.out;
}

// Host and library hand each other objects of their own copies of the shared classes: a library built from another
// revision of them, or that does not say which, is refused before the loader runs it, naming both revisions.
TEST_F(LibraryNotLoadable, ALibraryOfAnotherRevisionOfTheSharedClassesIsRefused) {
  ASSERT_TRUE(demo.created);
  const std::string host = VORNA_PLATFORM_REVISION;
  std::string bytes = testing::readFile(VORNA_LIBRARY_PATH);
  const std::size_t at = bytes.find(host);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(host, at + 1), std::string::npos);
  const std::string other = host == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef";
  bytes.replace(at, other.size(), other);
  const fs::path older = path("libvorna-older.so");
  std::ofstream(older, std::ios::binary) << bytes;
  expectRefused(older.string(), "a biblioteca foi compilada com as classes compartilhadas (platform/) da revisão " +
                                    other + " e o vorna-host com as da revisão " + host);

  const fs::path unmarked = path("libvorna-unmarked.so");
  ASSERT_EQ(std::system(("objcopy --remove-section=.vorna_platform '" + std::string(VORNA_LIBRARY_PATH) + "' '" +
                         unmarked.string() + "'").c_str()),
            0);
  expectRefused(unmarked.string(), "a biblioteca não diz de que revisão das classes compartilhadas (platform/) foi "
                                   "compilada (é de outra versão?); o vorna-host é da revisão " + host);
}

}  // namespace
}  // namespace vorna::host
