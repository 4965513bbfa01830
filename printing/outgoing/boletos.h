// The bank-slip layout routines (the run: printing/outgoing/boletos_run.h). Each takes the address of the host's
// variable that holds its slip query and of the one that holds its printer component, and returns nothing; errors,
// and the silent abort of a cancelled set-up dialog, leave to the caller.
#pragma once

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/registro.h"

namespace vorna {

void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery** boletos, TRDprint** impressora);
void ImprimeBoletosNotaSaidaBradesco(TQuery** boletos, TRDprint** impressora);
void ImprimeBoletosNotaSaidaCredinosp(TQuery** boletos, TRDprint** impressora);
void ImprimeBoletosNotaSaidaReal(TQuery** boletos, TRDprint** impressora);
void ImpressaoBoletoRulmet(TQuery** boletos, TRDprint** impressora);

namespace outgoing {

// What each slip layout registers, named in its export's row of shell/exports.table (printing/registro.h).
engine::RegistroLayout RegistroBoletoBancoDoBrasil();
engine::RegistroLayout RegistroBoletoBradesco();
engine::RegistroLayout RegistroBoletoCredinosp();
engine::RegistroLayout RegistroBoletoReal();
engine::RegistroLayout RegistroBoletoRulmet();

}  // namespace outgoing

}  // namespace vorna
