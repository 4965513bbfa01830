// vorna-host --help and selfcheck: the usage with the exports the library has, and whether it loads and unloads.
#include <iostream>
#include <string>

#include "host/commands.h"
#include "host/host.h"
#include "host/messages.h"

namespace vorna::host {

// Usage and exit codes are printed before the library is tried, so they appear even when it cannot
// be loaded.
int help(const Options& o) {
  std::cout << usageText()
            << "\ncódigos de saída: 0 impresso, 1 falhou (desfeito), 2 uso, 3 chaves inválidas, 4 export desconhecido,\n"
               "                  5 banco de dados ausente, 6 biblioteca não carregável, 7 recusado com mensagem,\n"
               "                  8 interrompido sem mensagem, 9 impresso com posições recusadas pelo relatório\n";
  std::string path = libraryPath(o.library);
  try {
    Library library(path, Library::Revision::host);
    std::cout << "\nexports de " << path << ":\n";
    for (const ExportInfo& e : exportTable()) {
      // The list follows the export table but skips what this library lacks; selfcheck treats the
      // same gap as a failure.
      if (!library.find(e.name)) continue;
      std::cout << "  " << e.name << "  (ordinal " << e.ordinal << ", " << exports::shapeName(e.shape);
      if (e.shape == exports::Shape::window) std::cout << " " << e.window;
      std::cout << ")\n";
    }
    releaseLibrary(library);
  } catch (const LoadError& e) {
    // A library that does not load is told as part of the help, on standard output, and the exit
    // code stays that of success.
    std::cout << "\n" << inPortuguese(e.what()) << "\n";
  }
  return kExitPrinted;
}

// Stops at the first export missing from the library and names it; a missing export and a failed
// load share one exit code.
int selfcheck(const Options& o) {
  std::string path = libraryPath(o.library);
  try {
    Library library(path, Library::Revision::host);
    for (const ExportInfo& e : exportTable())
      if (!library.find(e.name)) return complain(kExitNoLibrary, path + " não tem o export " + e.name);
    releaseLibrary(library);
  } catch (const LoadError& e) {
    return complain(kExitNoLibrary, e.what());
  }
  // Said only once releaseLibrary has returned, since the message vouches for unloading too.
  say(path + " carrega e descarrega");
  return kExitPrinted;
}

}  // namespace vorna::host
