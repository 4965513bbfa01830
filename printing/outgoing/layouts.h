// The outgoing-invoice layout routines. Each takes the address of the host's variable that holds its invoicing
// window and returns nothing; errors, and the silent abort, leave to the caller.
#pragma once

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/registro.h"
#include "vorna/nota_faturada.h"

namespace vorna {

void ImpressaoNotaSaidaBrenvale(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaBrenvaleMarvix(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaBrenvaleLomber(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaCastrel(TF_Nota_Faturada** form);
// Company 6 of Castrel; reached from ImpressaoNotaSaidaCastrel only.
void ImpressaoNotaSaidaCastrelQuimica(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaDorvik(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaHelvan(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaMavrel(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaGarvo(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaBrenvaleContinuo(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaBrenvaleNevrak(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaBrenvaleKelvro(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaTolvern(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaIstrane(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaSarvik(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaQuessen(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaJorvel(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaJorvelNorte(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaGadrin(TF_Nota_Faturada** form);
void ImpressaoNotaSaidaRulmet(TF_Nota_Faturada** form);
// Pelgar: one report on the window's third printer, each invoice numbered in its own transaction before it prints.
void ImpressaoNotaSaidaPelgar(TF_Nota_Faturada** form);
// Orvane: one report on the window's second printer, the stored number or the window's, marked printed uncommitted.
void ImpressaoNotaSaidaOrvane(TF_Nota_Faturada** form);

// Duplicatas of the selected invoices as a printer text file (Kelmor, Rulmet, Gadrin) and on the window's duplicata
// printer (Lusvar, Pelgar).
void ImpressaoDuplicataKelmor(TF_Nota_Faturada** form);
void ImpressaoDuplicataRulmet(TF_Nota_Faturada** form);
void ImpressaoDuplicataGadrin(TF_Nota_Faturada** form);
void ImpressaoDuplicataLusvar(TF_Nota_Faturada** form);
void ImpressaoDuplicataPelgar(TF_Nota_Faturada** form);

// Umbrel's service invoices: the owner is the host's standalone-invoice window (TF_Nota_Avulsa), with the host's
// report component.
void ImpressaoNotaSaidaAvulsaServicoUmbreles(TComponent* dono, TRDprint* rd);

namespace outgoing {

// What each layout registers, named in its export's row of shell/exports.table (printing/registro.h).
engine::RegistroLayout RegistroBrenvale();
engine::RegistroLayout RegistroBrenvaleMarvix();
engine::RegistroLayout RegistroBrenvaleLomber();
engine::RegistroLayout RegistroTolvern();
engine::RegistroLayout RegistroIstrane();
engine::RegistroLayout RegistroSarvik();
engine::RegistroLayout RegistroQuessen();
engine::RegistroLayout RegistroBrenvaleContinuo();
engine::RegistroLayout RegistroBrenvaleNevrak();
engine::RegistroLayout RegistroBrenvaleKelvro();
engine::RegistroLayout RegistroCastrel();  // with its company 6's form, which has no export of its own
engine::RegistroLayout RegistroCastrelEmpresa6();
engine::RegistroLayout RegistroDorvik();
engine::RegistroLayout RegistroHelvan();
engine::RegistroLayout RegistroMavrel();
engine::RegistroLayout RegistroGarvo();
engine::RegistroLayout RegistroJorvel();
engine::RegistroLayout RegistroJorvelNorte();
engine::RegistroLayout RegistroGadrin();
engine::RegistroLayout RegistroRulmet();
engine::RegistroLayout RegistroLusvar();
engine::RegistroLayout RegistroLusvarNovo();
engine::RegistroLayout RegistroPelgar();
engine::RegistroLayout RegistroOrvane();
engine::RegistroLayout RegistroDuplicataKelmor();  // printer text forms
engine::RegistroLayout RegistroDuplicataRulmet();
engine::RegistroLayout RegistroDuplicataGadrin();
engine::RegistroLayout RegistroDuplicataLusvar();
engine::RegistroLayout RegistroDuplicataPelgar();
engine::RegistroLayout RegistroServicoUmbreles();

}  // namespace outgoing

}  // namespace vorna
