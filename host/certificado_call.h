// vorna-host's call of a certificate or transit-guide export (window shape TF_Rel_Nota_Avulsa_Certificado_Inspecao).
//
// buildCertificado(symbol, connection, setup) builds the certificate window on the keys (the first key's invoice
// gives the host values it publishes), fills its edits and fields from setup.certificate (an edit not given keeps
// its design text; EdtSif is cleared unless --sif is given; the edits in capitals take the text as typed into them,
// every letter in capitals, accented ones included), and gives RDprint1 the command line's output and the report
// size: --lines / --columns, else the settings VORNA_CERTIFICADO_LINHAS and VORNA_CERTIFICADO_COLUNAS, else 66 lines
// by 160 columns (every certificate layout fits; the window's own design is 44 by 142). The call opens the report
// (Abrir), calls the export and closes the report (Fechar: the preview, the file or the printer); after an error or
// the silent stop it drops the sheets (dropSheetsFrom(1)) and closes, and the error goes on. describe() names the
// report and every placement the report refused (its error event); incomplete() is true when there was one.
#pragma once

#include "host/host.h"
#include "host/host_call.h"

namespace vorna::host {

inline constexpr int kCertificadoLinhasPadrao = 66;
inline constexpr int kCertificadoColunasPadrao = 160;

HostCall buildCertificado(void* symbol, Connection& connection, const PrintSetup& setup);

}  // namespace vorna::host
