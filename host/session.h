// What the host writes on its connection for the library before a call: the session's parameters and company, and
// the list of documents to print.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/db.h"

namespace vorna::host {

// Writes the host's connection parameters into vorna.vorna_session ("*BDE*" rows, in order), as the host does
// before DBSync. No secret is written.
void writeSessionParams(Connection& connection, const std::string& databasePath);

// Replaces the list of VORNA.CLAUSULA_IN under `key` (the documents to print) with the keys.
void putDocumentKeys(Connection& connection, const std::vector<long long>& keys, int key = 0);

// The session's company, as the library's SetEmpresa sets it (layouts read the sales parameters of that company);
// none: the session a fresh host has before any is chosen.
void setSessionCompany(Connection& connection, std::optional<long long> company);

}  // namespace vorna::host
