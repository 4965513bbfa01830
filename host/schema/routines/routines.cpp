/*
 * Registers on a connection the database routines the host supplies itself, and turns technical
 * database errors into text for a user. Routines come in two kinds: C++ callbacks, for session
 * values and text work, and SQL bodies that the connection is given as strings. The session
 * callbacks share one HostSessionState, which registerHostRoutines creates and the caller must
 * keep. The error routine hands its argument to explainErrorMessage, which also stands on its own
 * for C++ callers.
 */
#include "host/schema/routines/routines.h"

#include <cctype>
#include <utility>
#include <vector>

#include "platform/text/text.h"

namespace vorna::host {
namespace {

// The names in params are those the body refers to with a colon, {"SEQ"} for :SEQ, so a change to
// one needs the same change in the other.
void sqlFunction(Connection& c, const std::string& name, RoutineResult result, std::vector<std::string> params,
                 std::string body) {
  RoutineInfo r;
  r.name = name;
  r.result = result;
  r.params = std::move(params);
  r.body = std::move(body);
  c.registerSqlRoutine(std::move(r));
}

// A procedure is a routine with no result and no parameters; what its body works on has to be in
// the tables before the call.
void sqlProcedure(Connection& c, const std::string& name, std::string body) {
  sqlFunction(c, name, RoutineResult::None, {}, std::move(body));
}

// Sum (or maximum) of one column of a document's tax rows of one tax type, 0 when there is none.
std::string taxBody(const std::string& aggregate, const std::string& table, const std::string& key, int taxType) {
  // An aggregate without GROUP BY gives one row even when nothing matches, holding NULL for SUM
  // and MAX; NVL turns that into 0. The names are spliced in as text, so they must be fixed
  // strings such as those in the table of taxes below, while the document's key stays a parameter.
  return "SELECT NVL(" + aggregate + ", 0) FROM " + table + " WHERE " + key + " = :SEQ AND CODIGO_TIPO_IMPOSTO = " +
         std::to_string(taxType);
}

// An empty string is not a number here. The characters are read as unsigned because isdigit is
// undefined for negative values, which accented letters can be in a plain char.
bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char ch : s)
    if (!std::isdigit(ch)) return false;
  return true;
}

struct KnownCode {
  const char* code;
  const char* text;
};
// The lookup compares exactly the first nine characters of a line, so each code must be "ORA-" and
// five digits, without the colon.
constexpr KnownCode kKnownCodes[] = {
    {"ORA-00001", "Registro já existente."},
    {"ORA-00054", "Registro em uso por outro usuário. Tente novamente em instantes."},
    {"ORA-01400", "Campo obrigatório não informado."},
    {"ORA-02291", "Registro relacionado não encontrado."},
    {"ORA-02292", "O registro possui dependentes e não pode ser excluído."},
};

}  // namespace

// The first line that starts with an ORA code decides, even if a later one has a known code. A
// known code gives its fixed sentence; another gives the line's own text without the prefix, so
// "ORA-20001: Saldo insuficiente" becomes "Saldo insuficiente". A message with no such line comes
// back trimmed but otherwise whole.
std::string explainErrorMessage(const std::string& technicalMessage) {
  std::size_t start = 0;
  // start may equal the size, for an empty message or after a final line break, and substr then
  // gives an empty line. After the last line start is one past the size, which ends the loop.
  while (start <= technicalMessage.size()) {
    std::size_t end = technicalMessage.find('\n', start);
    if (end == std::string::npos) end = technicalMessage.size();
    std::string line = Trim(std::string_view(technicalMessage).substr(start, end - start));
    // "ORA-" followed by five digits and a colon.
    if (line.size() >= 10 && line.compare(0, 4, "ORA-") == 0 && allDigits(line.substr(4, 5)) && line[9] == ':') {
      for (const auto& known : kKnownCodes)
        if (line.compare(0, 9, known.code) == 0) return known.text;
      // The line has at least ten characters by now, so this is valid even for a bare
      // "ORA-20001:", which gives an empty text.
      return Trim(std::string_view(line).substr(10));
    }
    start = end + 1;
  }
  return Trim(technicalMessage);
}

// The caller must hold the returned state while the session lasts. Once it is released the
// callbacks can still be called, but setting the company does nothing and GET_EMPRESA gives NULL.
std::shared_ptr<HostSessionState> registerHostRoutines(Connection& c) {
  auto state = std::make_shared<HostSessionState>();
  // The callbacks hold the state weakly: the connection owns the callbacks, the caller owns the state, and neither
  // keeps the other alive.
  std::weak_ptr<HostSessionState> weak = state;

  c.registerProcedure("VORNA.SET_NLS_PARAMETERS", [weak](Connection&, const std::vector<Variant>&) {
    if (auto s = weak.lock()) s->markNlsParametersSet();
    return Variant();
  });
  c.registerProcedure("VORNA.PKG_VORNA.SET_EMPRESA", [weak](Connection&, const std::vector<Variant>& args) {
    if (args.size() != 1)
      throw EDBEngineError(6550, "ORA-06550: wrong number or types of arguments in call to 'SET_EMPRESA'");
    // A null or empty argument clears the company; any other is converted to a number first,
    // whatever type the statement passed.
    if (auto s = weak.lock()) s->setCompany(args[0].isNull() || args[0].isEmpty() ? Variant::Null()
                                                                                   : Variant::fromDouble(args[0].toDouble()));
    return Variant();
  });
  c.registerFunction("VORNA.PKG_VORNA.GET_EMPRESA", RoutineResult::Number,
                     [weak](Connection&, const std::vector<Variant>&) {
                       // The locked pointer is kept in s so that the state cannot be freed between
                       // the test and the read.
                       auto s = weak.lock();
                       return s ? s->company() : Variant::Null();
                     });
  c.registerFunction("VORNA.PKG_ERRO.MENSAGEM_ERRO", RoutineResult::String,
                     [](Connection&, const std::vector<Variant>& args) {
                       if (args.empty() || args[0].isNull() || args[0].isEmpty()) return Variant::Null();
                       return Variant::fromString(explainErrorMessage(args[0].toString()));
                     });
  // An SQL body rather than a callback: statements call it with their columns, which on the database server only
  // a function of the server can take.
  sqlFunction(c, "VORNA.POS", RoutineResult::Number, {"TEXTO", "SUBTEXTO"},
              "SELECT NVL(INSTR(:TEXTO, :SUBTEXTO), 0) FROM DUAL");
  c.registerFunction("VORNA.FORMATA_RG_INSCRICAO", RoutineResult::String,
                     [](Connection&, const std::vector<Variant>& args) {
                       if (args.empty() || args[0].isNull() || args[0].isEmpty()) return Variant::Null();
                       std::string rg = Trim(args[0].toString());
                       if (UpperCase(rg) == "ISENTO") return Variant::fromString("ISENTO");
                       std::string uf = args.size() > 2 && !args[2].isNull() ? Trim(args[2].toString()) : "";
                       if (uf == "SP" && rg.size() == 12 && allDigits(rg))
                         rg = rg.substr(0, 3) + "." + rg.substr(3, 3) + "." + rg.substr(6, 3) + "." + rg.substr(9, 3);
                       return rg.empty() ? Variant::Null() : Variant::fromString(rg);
                     });

  // Moves the pending rows into the lasting table. The insert has to come before the delete, or
  // there would be nothing left to copy. The block has no COMMIT, so both steps stay in the
  // caller's transaction.
  sqlProcedure(c, "VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
               "BEGIN INSERT INTO VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO "
               "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
               "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
               "FROM VORNA_FIS.INCONSISTENCIA_PENDENTE; DELETE VORNA_FIS.INCONSISTENCIA_PENDENTE; END;");
  // Discards the pending rows only; those already moved by GRAVA_INCONSISTENCIA stay.
  sqlProcedure(c, "VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
               "BEGIN DELETE VORNA_FIS.INCONSISTENCIA_PENDENTE; END;");

  // COUNT(*) gives a row even when nothing matches, so the answer is 0 or 1 and not NULL; three
  // matching rows still give 1. The company must exist in EMPRESA as well as be granted to the
  // connected user.
  sqlFunction(c, "VORNA.PERMISSAO_EMPRESA", RoutineResult::Number, {"EMPRESA"},
              "SELECT DECODE(COUNT(*), 0, 0, 1) FROM VORNA_FIS.EMPRESA E, VORNA.PERMISSAO_USUARIO_EMPRESA P "
              "WHERE E.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.USUARIO = USER");
  sqlFunction(c, "VORNA_PCP.NUMERO_CONTRATO", RoutineResult::String, {"SEQ"},
              "SELECT MAX(NUMERO_CONTRATO) FROM VORNA_PCP.CONTRATO_NOTA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ");
  // The value of the latest date not after DIA, whose time of day is cut off. With values on 1 and
  // 15 March, 20 March takes that of the 15th, while 28 February finds no date and gives NULL.
  sqlFunction(c, "VORNA_FIN.VALOR_INDICE", RoutineResult::Number, {"CODIGO", "DIA"},
              "SELECT MAX(V.VALOR) FROM VORNA_FIN.INDICE_VALOR V WHERE V.CODIGO_INDICE = :CODIGO "
              "AND V.DATA = (SELECT MAX(X.DATA) FROM VORNA_FIN.INDICE_VALOR X WHERE X.CODIGO_INDICE = :CODIGO "
              "AND X.DATA <= TRUNC(:DIA))");

  const std::string saida = "VORNA_FIS.TRIBUTACAO_SAIDA", entrada = "VORNA_MAT.TRIBUTACAO_ENTRADA";
  const std::string ks = "SEQUENCIAL_NOTA_SAIDA", ke = "SEQUENCIAL_NOTA_ENTRADA";
  // Each row gives a function's name, its aggregate, its side and the CODIGO_TIPO_IMPOSTO it
  // filters on. Rates take MAX, since adding them up would mean nothing; amounts are summed,
  // debited tax on the outgoing side and credited tax on the entry side. The schema in the name
  // does not settle the side: the last two are VORNA_FIS functions that read entries.
  const struct {
    const char* name;
    const char* aggregate;
    bool entry;
    int type;
  } taxes[] = {
      {"VORNA_FIS.ALIQUOTA_ICMS", "MAX(ALIQUOTA)", false, 1},
      {"VORNA_FIS.BASE_ICMS", "SUM(BASE_CALCULO)", false, 1},
      {"VORNA_FIS.VALOR_ICMS", "SUM(IMPOSTO_DEBITADO)", false, 1},
      {"VORNA_FIS.BASE_ICMS_SUBSTITUICAO", "SUM(BASE_CALCULO)", false, 2},
      {"VORNA_FIS.VALOR_ICMS_SUBSTITUICAO", "SUM(IMPOSTO_DEBITADO)", false, 2},
      {"VORNA_FIS.VALOR_IPI", "SUM(IMPOSTO_DEBITADO)", false, 3},
      {"VORNA_MAT.F_ALIQUOTA_ICMS", "MAX(ALIQUOTA)", true, 1},
      {"VORNA_MAT.F_BASE_ICMS", "SUM(BASE_CALCULO)", true, 1},
      {"VORNA_MAT.F_VALOR_ICMS", "SUM(IMPOSTO_CREDITADO)", true, 1},
      {"VORNA_MAT.F_VALOR_IPI", "SUM(IMPOSTO_CREDITADO)", true, 3},
      {"VORNA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", "SUM(BASE_CALCULO)", true, 2},
      {"VORNA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", "SUM(IMPOSTO_CREDITADO)", true, 2},
  };
  // The flag picks table and key column together, as each key exists for its own side.
  // VORNA_MAT.F_VALOR_IPI thus sums IMPOSTO_CREDITADO from TRIBUTACAO_ENTRADA where
  // SEQUENCIAL_NOTA_ENTRADA = :SEQ and the type is 3.
  for (const auto& t : taxes)
    sqlFunction(c, t.name, RoutineResult::Number, {"SEQ"},
                taxBody(t.aggregate, t.entry ? entrada : saida, t.entry ? ke : ks, t.type));

  // A document can have several tax rows, so the lowest code stands for it. Unlike the tax amounts
  // there is no NVL: a document without rows gives NULL.
  sqlFunction(c, "VORNA_VEN.CODIGO_NATUREZA", RoutineResult::Number, {"SEQ"},
              "SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ");
  // Picks the code by the same MIN as CODIGO_NATUREZA, so that code and description belong
  // together; a change to one choice must be made in both.
  sqlFunction(c, "VORNA_VEN.DESCRICAO_NATUREZA", RoutineResult::String, {"SEQ"},
              "SELECT MAX(N.NOME) FROM VORNA_MAT.NATUREZA_OPERACAO N WHERE N.CODIGO_NATUREZA_OPERACAO = "
              "(SELECT MIN(T.CODIGO_NATUREZA_OPERACAO) FROM VORNA_FIS.TRIBUTACAO_SAIDA T "
              "WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQ)");
  // The batch numbers of a return item, from its batch movements, in order: one, two joined by ", ", or the first and
  // the last around ", ..., " for more (a text aggregate is beyond what both engines share); NULL without batches.
  sqlFunction(c, "VORNA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", RoutineResult::String, {"ITEM"},
              "SELECT DECODE(COUNT(C.NUMERO_LOTE), 0, NULL, 1, MIN(C.NUMERO_LOTE), 2, "
              "MIN(C.NUMERO_LOTE) || ', ' || MAX(C.NUMERO_LOTE), MIN(C.NUMERO_LOTE) || ', ..., ' || MAX(C.NUMERO_LOTE)) "
              "FROM VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE L, VORNA_VEN.CONTA_CORRENTE_PRODUTO C "
              "WHERE L.ID_DEVOLUCAO_CLIENTE_ITEM = :ITEM AND C.SEQUENCIAL_CONTA_CORRENTE = L.SEQUENCIAL_CONTA_CORRENTE");
  // Two names for one body, the entry-side counterpart of CODIGO_NATUREZA: the lowest code, or
  // NULL without tax rows.
  for (const char* name : {"VORNA_MAT.F_NATUREZA_OPERACAO", "VORNA_MAT.NATUREZA_DEVOLUCAO"})
    sqlFunction(c, name, RoutineResult::Number, {"SEQ"},
                "SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM VORNA_MAT.TRIBUTACAO_ENTRADA "
                "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQ");
  return state;
}

}  // namespace vorna::host
