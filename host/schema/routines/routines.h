// Database routines of the host's database (functions and package procedures that the library's SQL calls).
//
// The real host system implements them in its own database; here each has a plain, documented behaviour that is
// enough for the print library and its tests. They are registered on one Connection (the registry belongs to the
// connection, so the host program and the library each see the routines of the connection they use).
//
// Session state (the company set with SET_EMPRESA) lives in a state object that registerHostRoutines creates for
// that connection, as an Oracle package variable lives in one session. The routines hold it weakly: keep the
// returned pointer for as long as the connection is used.
//
// Routines, by qualified name (arguments in order; "seq" is a document key):
// - VORNA.SET_NLS_PARAMETERS: procedure without arguments; the session's national settings are fixed by the
//   connection (dates "DD/MM/YYYY", decimal comma), so it only records that it ran (nlsParametersSet()).
// - VORNA.PKG_VORNA.SET_EMPRESA(empresa): procedure; the session's current company becomes `empresa`.
// - VORNA.PKG_VORNA.GET_EMPRESA: function without arguments; the session's current company, NULL before any
//   SET_EMPRESA on the connection.
// - VORNA.PKG_ERRO.MENSAGEM_ERRO(mensagem): the text a user should see for a technical error message: for the
//   first "ORA-nnnnn: text" line, a Portuguese explanation for the few codes the host knows (00001, 00054, 01400,
//   02291, 02292), else that line's text without its code; a message without an Oracle code comes back trimmed.
// - VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: procedure; moves the accounting inconsistencies
//   that the host's accounting left in VORNA_FIS.INCONSISTENCIA_PENDENTE into
//   VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (the table the library's window lists).
// - VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA: procedure; empties VORNA_FIS.INCONSISTENCIA_PENDENTE.
// - VORNA.POS(texto, procurado): 1-based character position of the first `procurado` in `texto`, 0 when absent
//   or when either is NULL.
// - VORNA.FORMATA_RG_INSCRICAO(inscricao, tipo_pessoa, uf): the state registration as printed: NULL stays NULL;
//   "ISENTO" (any case) gives "ISENTO"; a registration of 12 digits in state "SP" gives "999.999.999.999";
//   anything else comes back trimmed.
// - VORNA.PERMISSAO_EMPRESA(empresa): 1 when the company exists in VORNA_FIS.EMPRESA and the connected user (USER)
//   has a row for it in VORNA.PERMISSAO_USUARIO_EMPRESA, else 0.
// - VORNA_PCP.NUMERO_CONTRATO(seq): the contract number of an outgoing invoice (VORNA_PCP.CONTRATO_NOTA), NULL
//   when it has none.
// - VORNA_FIN.VALOR_INDICE(codigo_indice, data): the value of the index on the given day: its latest row in
//   VORNA_FIN.INDICE_VALOR dated on or before that day; NULL when there is none.
// - Outgoing-invoice tax functions over VORNA_FIS.TRIBUTACAO_SAIDA of the invoice (tax type 1 ICMS, 2 ICMS
//   substitution, 3 IPI), 0 when the invoice has no such tax row: VORNA_FIS.ALIQUOTA_ICMS (highest ICMS rate),
//   VORNA_FIS.BASE_ICMS, VORNA_FIS.VALOR_ICMS, VORNA_FIS.BASE_ICMS_SUBSTITUICAO, VORNA_FIS.VALOR_ICMS_SUBSTITUICAO,
//   VORNA_FIS.VALOR_IPI (sums of BASE_CALCULO or IMPOSTO_DEBITADO).
// - VORNA_VEN.CODIGO_NATUREZA(seq): the invoice's operation code (lowest CODIGO_NATUREZA_OPERACAO of its tax rows);
//   VORNA_VEN.DESCRICAO_NATUREZA(seq): the NOME of that code in VORNA_MAT.NATUREZA_OPERACAO.
// - Entry-invoice functions over VORNA_MAT.TRIBUTACAO_ENTRADA (same tax types, IMPOSTO_CREDITADO for amounts),
//   0 when there is no such row: VORNA_MAT.F_ALIQUOTA_ICMS, VORNA_MAT.F_BASE_ICMS, VORNA_MAT.F_VALOR_ICMS,
//   VORNA_MAT.F_VALOR_IPI, VORNA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR, VORNA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR;
//   VORNA_MAT.F_NATUREZA_OPERACAO(seq) and VORNA_MAT.NATUREZA_DEVOLUCAO(seq): the entry invoice's operation code
//   (lowest CODIGO_NATUREZA_OPERACAO of its tax rows), NULL when it has none.
#pragma once

#include <memory>
#include <string>

#include "platform/db/db.h"

namespace vorna::host {

// What the routines of one connection remember between calls.
class HostSessionState {
 public:
  const Variant& company() const { return company_; }
  void setCompany(Variant company) { company_ = std::move(company); }
  bool nlsParametersSet() const { return nls_; }
  void markNlsParametersSet() { nls_ = true; }

 private:
  Variant company_ = Variant::Null();
  bool nls_ = false;
};

// Registers every routine above on the connection; the returned state belongs to that connection's session.
std::shared_ptr<HostSessionState> registerHostRoutines(Connection& connection);

// The message rule of VORNA.PKG_ERRO.MENSAGEM_ERRO, for the host's own error display as well.
std::string explainErrorMessage(const std::string& technicalMessage);

}  // namespace vorna::host
