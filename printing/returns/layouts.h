// The return-invoice layout routines. Each takes the owner (the host's returns window TF_Devolucao_Nota_Saida) and
// the host's report component and returns nothing; errors, and the silent abort, leave to the caller.
#pragma once

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/registro.h"

namespace vorna {

void ImpressaoNotaDevolucaoBrenvaleMarvix(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoBrenvaleLomber(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoBrenvaleContinuo(TComponent* dono, TRDprint* rd);
// Brenvale hands companies 4 and 5 to the Marvix and Lomber forms and ends silently; it prints any other company's.
void ImpressaoNotaDevolucaoBrenvale(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoIstrane(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoSarvik(TComponent* dono, TRDprint* rd);
// Nevrak and Kelvro hand companies 4 and 5 to the Marvix and Lomber forms and end silently, and warn when the
// company cannot be looked up; they print any other company's over as many sheets as a return needs.
void ImpressaoNotaDevolucaoBrenvaleNevrak(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoBrenvaleKelvro(TComponent* dono, TRDprint* rd);
// Castrel hands every listed return to its company 6's form when the current return is of company 6, and ends
// silently; it prints any other company's. Both forms ask the host's print confirmation first.
void ImpressaoNotaDevolucaoCastrel(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoCastrelQuimica(TComponent* dono, TRDprint* rd);
// Dorvik asks the host's print confirmation first and numbers each return not yet printed in series 6 while
// controla_formulario is 0.
void ImpressaoNotaDevolucaoDorvik(TComponent* dono, TRDprint* rd);
// Mavrel asks the host's print confirmation first and prints the stored numbers over sheets with a stub on each.
void ImpressaoNotaDevolucaoMavrel(TComponent* dono, TRDprint* rd);
// Lusvar numbers and marks each return not yet printed in a transaction before it prints; the owner only owns the
// queries.
void ImpressaoNotaDevolucaoLusvar(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoLusvarNovo(TComponent* dono, TRDprint* rd);
// JorvelNorte and Rulmet ask the host's print confirmation first and number from the sequence while
// controla_formulario is 0; one sheet per return.
void ImpressaoNotaDevolucaoJorvelNorte(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoRulmet(TComponent* dono, TRDprint* rd);
// Orvante prints the stored numbers in entry-invoice order over as many sheets as a return needs and only marks the
// returns printed, leaving the commit to the host.
void ImpressaoNotaDevolucaoOrvante(TComponent* dono, TRDprint* rd);
// Tolvern prints through the system spooler and refuses a return whose body exceeds 13 lines.
void ImpressaoNotaDevolucaoTolvern(TComponent* dono, TRDprint* rd);
// Helvan asks the host's print confirmation first, then the set-up dialog; Garvo always previews. Both print the
// stored numbers over as many sheets as a return's rows need, the carried amount and a mark on each.
void ImpressaoNotaDevolucaoHelvan(TComponent* dono, TRDprint* rd);
void ImpressaoNotaDevolucaoGarvo(TComponent* dono, TRDprint* rd);
// Pelgar numbers and marks each return in a transaction before it prints while controla_formulario is 0, and stamps
// its number on the return's batch movements after printing; the owner only owns the queries.
void ImpressaoNotaDevolucaoPelgar(TComponent* dono, TRDprint* rd);

namespace returns {

// What each return form registers, named in its export's row of shell/exports.table (printing/registro.h).
engine::RegistroLayout RegistroDevolucaoMarvix();
engine::RegistroLayout RegistroDevolucaoLomber();
engine::RegistroLayout RegistroDevolucaoBrenvaleContinuo();  // Marvix's form and Lomber's, as it routes them
engine::RegistroLayout RegistroDevolucaoBrenvale();
engine::RegistroLayout RegistroDevolucaoIstrane();
engine::RegistroLayout RegistroDevolucaoSarvik();
engine::RegistroLayout RegistroDevolucaoNevrak();
engine::RegistroLayout RegistroDevolucaoKelvro();
engine::RegistroLayout RegistroDevolucaoCastrel();  // with company 6's form
engine::RegistroLayout RegistroDevolucaoDorvik();
engine::RegistroLayout RegistroDevolucaoMavrel();
engine::RegistroLayout RegistroDevolucaoLusvar();
engine::RegistroLayout RegistroDevolucaoLusvarNovo();
engine::RegistroLayout RegistroDevolucaoJorvelNorte();
engine::RegistroLayout RegistroDevolucaoRulmet();
engine::RegistroLayout RegistroDevolucaoOrvante();
engine::RegistroLayout RegistroDevolucaoTolvern();
engine::RegistroLayout RegistroDevolucaoHelvan();
engine::RegistroLayout RegistroDevolucaoGarvo();
engine::RegistroLayout RegistroDevolucaoPelgar();

}  // namespace returns

}  // namespace vorna
