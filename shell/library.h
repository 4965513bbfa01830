// The library's life with its host: start-up at load, the connection hand-over, the release before unload.
//
// - LibraryStartUp runs once when libvorna.so is loaded: the web-service registrations first, then the grid suite,
//   the window views (Qt when the host runs a Qt application, else the console), the start-up objects owned by the
//   application object in this order (F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
//   F_PesquisaGlobal5Report, F_Erro, DataModule_Library), and the short date format
//   "dd/mm/yyyy". A failure is kept and reported by the next DBSync instead of ending the host at load.
// - DBSync(first, handle, third): only handle (a DbHandle, the host's open connection) is used. It creates the
//   application's window handle, installs F_Erro's Translate as the application-wide exception handler, closes what
//   Database1 has open, attaches Database1 to the host's connection, reads the session parameters
//   (ReadSessionParams), detaches, takes those lines as Database1's parameter list, attaches again, and makes
//   parameter "LANGUAGE" the active language (1 when missing or not an integer). Any failure leaves as an exception; later steps do not run.
// - ReadSessionParams reads the rows of vorna.vorna_session whose name starts with "*BDE*" (in n_value order) into
//   "NAME=value" lines ended by CR LF (every "*BDE*" removed from the name), then deletes those rows (no commit).
// - LibExit clears each global reference before freeing its object (F_PesquisaGlobal, F_PesquisaGlobal2,
//   F_PesquisaGlobal5, F_Erro, DataModule_Library), frees the windows released meanwhile, then finalizes the grid
//   suite. F_PesquisaGlobal5Report stays with the application object, which frees it when the library unloads. The
//   exception handler then falls back to the application object's own.
#pragma once

#include <cstdint>
#include <string>

namespace vorna {

void LibraryStartUp();
void DBSync(std::uintptr_t first, std::uintptr_t handle, std::uintptr_t third);
void ReadSessionParams(std::string& lines);
void LibExit();

}  // namespace vorna
