// The standalone-invoice layout routines and what they register. Each routine takes the host's owner component
// and its report component and returns nothing; errors, and the silent abort, leave to the caller.
#pragma once

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/registro.h"

namespace vorna {

void ImpressaoNotaAvulsaBrenvaleMarvix(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaBrenvaleLomber(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaKelmor(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaJorvel(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaJorvelNorte(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaBrenvale(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaTolvern(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaXandor(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaMavrel(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaBrenvaleContinuo(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaBrenvaleNevrak(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaBrenvaleKelvro(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaUmbrelesValdix(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaLusvar(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaLusvarNovo(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaOrvane(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaYeltar(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaIstrane(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaSarvik(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaPelgar(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaCastrel(TComponent* owner, TRDprint* printer);
// Castrel's sister form for company 6, reached only from ImpressaoNotaAvulsaCastrel's dispatch.
void ImpressaoNotaAvulsaCastrelQuimica(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaDorvik(TComponent* owner, TRDprint* printer);
// Pelgar's sister forms for companies 3 and 7, reached only from ImpressaoNotaAvulsaPelgar's dispatch.
void ImpressaoNotaAvulsaOpraxe(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaPrevel(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaHelvan(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaGarvo(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaRulmet(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaWexlin(TComponent* owner, TRDprint* printer);
void ImpressaoNotaAvulsaQuessen(TComponent* owner, TRDprint* printer);

// What each layout registers: its geometry and its print maps, named in its export's row of shell/exports.table
// (printing/registro.h).
namespace standalone {
engine::RegistroLayout RegistroBrenvale();
engine::RegistroLayout RegistroBrenvaleMarvix();
engine::RegistroLayout RegistroBrenvaleLomber();
engine::RegistroLayout RegistroTolvern();
engine::RegistroLayout RegistroKelmor();
engine::RegistroLayout RegistroJorvel();
engine::RegistroLayout RegistroJorvelNorte();
engine::RegistroLayout RegistroXandor();
engine::RegistroLayout RegistroMavrel();
engine::RegistroLayout RegistroBrenvaleContinuo();
engine::RegistroLayout RegistroBrenvaleNevrak();
engine::RegistroLayout RegistroBrenvaleKelvro();
engine::RegistroLayout RegistroUmbrelesValdix();
engine::RegistroLayout RegistroLusvar();
engine::RegistroLayout RegistroLusvarNovo();
engine::RegistroLayout RegistroOrvane();
engine::RegistroLayout RegistroYeltar();
engine::RegistroLayout RegistroIstrane();
engine::RegistroLayout RegistroSarvik();
engine::RegistroLayout RegistroPelgar();
engine::RegistroLayout RegistroCastrel();  // with its sister form's maps
engine::RegistroLayout RegistroDorvik();
engine::RegistroLayout RegistroHelvan();
engine::RegistroLayout RegistroGarvo();
engine::RegistroLayout RegistroRulmet();
engine::RegistroLayout RegistroWexlin();
engine::RegistroLayout RegistroQuessen();
}  // namespace standalone

}  // namespace vorna
