// The database's messages in Portuguese: one table for the host program and for the library's windows, so that a
// clerk reads the same words whether the host tells an error or a window shows it.
//
// Contract:
// - databaseMessageInPortuguese(text): the text with every message of the database it knows put into Portuguese:
//   the Oracle-style messages the dialect layer raises for both engines ("ORA-00942: table or view does not exist
//   (VORNA.PARAMETRO_LOG)" -> "ORA-00942: tabela ou visão inexistente (VORNA.PARAMETRO_LOG)"), the PL/SQL ones
//   (PLS-nnnnn), and the texts the engines and the server's client give for a database file or a connection. The
//   codes and what stands in quotes or in parentheses (names of tables, columns, keys, the engine's own detail)
//   pass as they are; a message it does not know, and any Portuguese text, passes unchanged. Several messages in
//   one text are each put into Portuguese.
// - Needs nothing of the database layer: the dialogs port and the host link it on its own.
#pragma once

#include <string>
#include <string_view>

namespace vorna {

std::string databaseMessageInPortuguese(std::string_view text);

}  // namespace vorna
