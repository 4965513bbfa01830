// The certificate and transit-guide layout routines. Each takes the address of the host's variable that holds its
// certificate window, prints into the report the host opened on the window's RDprint1 and returns nothing; errors,
// and the silent abort, leave to the caller.
#pragma once

#include "printing/engine/registro.h"
#include "vorna/certificado_inspecao.h"

namespace vorna {

// Pairs each printing routine, an Impressao function that runs a layout on a live certificate
// window, with a Registro function in certificados that returns a description of the layout by
// value. In the Kelmor pair both sides draw on one layout object: the routine hands it to
// ExecutaNoDocumento, the other joins it to the geometry of the window's report. The printing
// routines share one signature, so a caller can keep them in a table of function pointers and
// choose one at run time.
void ImpressaoCertificadoAvulsoBrenvale(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoBrenvaleNevrak(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoBrenvaleAbrisk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoFyldor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoBrenvale(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoBrenvaleNevrak(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoAbrisk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoRulmet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoBelcor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoTarmell(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoEskarn(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoJastor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoIlvane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoHadrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
// Goods rows print in whatever order the window's query holds, so a run after
// ImpressaoGuiaTransitoAvulsoJorvel on the same window comes out by PRODUTO instead of by
// description.
void ImpressaoCertificadoAvulsoJorvel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoJorvelNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoCastrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoHelvan(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoBrenvaleKelvro(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoUmbrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoBrenvaleAbrisk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
// Only the next row's NOTAS is compared with the open certificate's number, so rows must arrive
// grouped by invoice: five rows of 46100 then twelve of 46101 give two certificates, but 46100,
// 46101, 46100 would give three. Numbers are compared as FloatToText writes them, not as the raw
// field text.
void ImpressaoCertificadoAvulsoKelmor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
// Wraps the window's SQL in "SELECT * FROM ( ... ) ORDER BY PRODUTO" and leaves it so, which means
// a second run on the same window wraps it once more; the order stays the same. A query without a
// PRODUTO column fails with the database's error before anything prints, and is left closed with
// the wrapped text.
void ImpressaoGuiaTransitoAvulsoJorvel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoEskarn(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoJastor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoIlvane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoHadrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoCertificadoAvulsoZoltren(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoZoltren(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);
void ImpressaoGuiaTransitoAvulsoBelcorCimber(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela);

namespace certificados {

// What each layout registers, named in its export's row of shell/exports.table (printing/registro.h).
engine::RegistroLayout RegistroBrenvale();
engine::RegistroLayout RegistroBrenvaleNevrak();
engine::RegistroLayout RegistroBrenvaleAbrisk();
engine::RegistroLayout RegistroFyldor();
engine::RegistroLayout RegistroGuiaBrenvale();
engine::RegistroLayout RegistroGuiaBrenvaleNevrak();
engine::RegistroLayout RegistroGuiaAbrisk();
engine::RegistroLayout RegistroRulmet();
engine::RegistroLayout RegistroBelcor();
engine::RegistroLayout RegistroTarmell();
engine::RegistroLayout RegistroEskarn();
engine::RegistroLayout RegistroJastor();
engine::RegistroLayout RegistroIlvane();
engine::RegistroLayout RegistroHadrel();
engine::RegistroLayout RegistroJorvel();
engine::RegistroLayout RegistroJorvelNorte();
engine::RegistroLayout RegistroCastrel();
engine::RegistroLayout RegistroHelvan();
engine::RegistroLayout RegistroBrenvaleKelvro();
engine::RegistroLayout RegistroGuiaUmbrel();
engine::RegistroLayout RegistroGuiaBrenvaleAbrisk();
// Uses the same function-local static layout as ImpressaoCertificadoAvulsoKelmor, built by
// whichever is called first, so a change to it reaches both. The definition is written with the
// qualified name certificados::RegistroKelmor, which compiles only because this declaration comes
// before it.
engine::RegistroLayout RegistroKelmor();
engine::RegistroLayout RegistroGuiaJorvel();
engine::RegistroLayout RegistroGuiaEskarn();
engine::RegistroLayout RegistroGuiaJastor();
engine::RegistroLayout RegistroGuiaIlvane();
engine::RegistroLayout RegistroGuiaHadrel();
engine::RegistroLayout RegistroZoltren();
engine::RegistroLayout RegistroGuiaZoltren();
engine::RegistroLayout RegistroGuiaBelcorCimber();

}  // namespace certificados

}  // namespace vorna
