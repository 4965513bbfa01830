// One-statement database lookups shared by the windows and the layouts, and the IN-list table VORNA.CLAUSULA_IN.
//
// Every helper runs on "Data_Base" with a query of its own that is freed before it returns (also on failure), sends
// its statement word for word, and commits nothing. Database errors leave as the database layer's exceptions.
//
// VORNA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER, DATA), key protocol:
//   0  documents to print (outgoing invoices, for duplicatas their invoices, standalone invoices, returns): the host
//      writes it before a print export, the print routines read it as an IN filter on NUMERO
//   1  sales orders marked in the billing-type maintenance window (ClearInList / AddToInList)
//   2  receivables of one duplicata layout and of the bank slips (the host)
//   3  service invoices to print (the host)
// The library never deletes a list the host wrote.
//
// Table, column and key-column names of LookupColumnValue and ConfigValue must be plain identifiers (a table may be
// schema-qualified), and LookupColumnValue's extra condition may hold only identifiers, numbers, quoted literals,
// comparison and arithmetic operators and balanced parentheses: anything else raises std::invalid_argument before
// any SQL runs. Values always travel as bound parameters.
#pragma once

#include <string>

#include "platform/db/db.h"

namespace vorna {

inline constexpr int kInListDocumentsToPrint = 0;
inline constexpr int kInListMarkedOrders = 1;
inline constexpr int kInListDuplicataReceivables = 2;
inline constexpr int kInListServiceInvoices = 3;

std::string CompanyDisplayName(double empresa);  // "<Todas>" for 0 or less, without a query
std::string CurrentDbUser();
Variant LookupColumnValue(const std::string& table, const std::string& column, const std::string& keyColumn,
                          const Variant& key, const std::string& extra);  // Null when no row
Variant ConfigValue(const std::string& column);                         // Null when the table has no row
Variant CurrentCompany();                                               // an Integer variant
TDateTime ServerNow();
void ClearInList(int key);
void AddToInList(int key, const Variant& value);  // "Tipo de dado inválido!" for unsupported variant types
std::string CompanyBusinessLine(double empresa);  // "" when no row

// The check every identifier spliced into a statement passes: letters, digits, "_", "$" and "#", starting with a
// letter or "_" (with allowQualified, dot-separated parts). Anything else raises std::invalid_argument
// "Nome de <what> inválido: <s>".
void requireIdentifier(const std::string& s, const char* what, bool allowQualified);

}  // namespace vorna
