// The objects a print export receives from its host, built for it per window or argument shape; each builder gives
// the call of the export (the symbol) with those objects' addresses, kept alive as long as the call.
//
// - a window type's builder (registerWindowBuilder; windowBuilderOf registers the built-in ones first):
//   TF_Nota_Faturada stands on the first key (for receivables, the invoice of the first one), every printer
//   component of it with the command line's output, preview and dialogs; TF_Devolucao_Nota_Saida, the owner of a
//   return export, stands on the current return (default the first key), showing setup.ruralProperty;
//   TF_Nota_Avulsa, the owner of the service-invoice export, with its service queries;
//   TF_Rel_Nota_Avulsa_Certificado_Inspecao (host/certificado_call.h): the certificate window on the keys, with the
//   command line's edits; the host opens its report around the export and lists the placements the report refused.
// - buildPlainOwner: a plain owner component and the host's TRDprint; for the call the host's standalone-invoice
//   window (TF_Nota_Avulsa, owned by the owner, showing setup.ruralProperty, its print dialog answered by the host's
//   port) is published as GlobalStandaloneInvoiceWindow, and withdrawn before the owner goes.
// - buildBoletos: the host's slip query Q_Impressao_Boleto (host/windows/impressao_boleto.h: the receivables under
//   key 2, the first slip number setup.firstSlip) and the host's printer component; the export receives the addresses
//   of the variables that hold them. A slip export without a first slip number is refused before anything runs.
#pragma once

#include <functional>
#include <string>

#include "host/host.h"
#include "host/host_call.h"

namespace vorna::host {

// Builds a window of type W for an export: receives the connection, the setup and the printer it may use; returns
// the call of the export (the symbol) with the window's address.
using WindowBuilder = std::function<HostCall(void* symbol, Connection& connection, const PrintSetup& setup)>;
void registerWindowBuilder(const std::string& windowType, WindowBuilder builder);
// The builder registered for the window type, or null when the host builds no such window.
const WindowBuilder* windowBuilderOf(const std::string& windowType);

HostCall buildPlainOwner(void* symbol, Connection& connection, const PrintSetup& setup);
HostCall buildBoletos(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup);

}  // namespace vorna::host
