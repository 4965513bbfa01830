/*
 * Decides which number a document bears: its stored one, the window's next one, or a new one from
 * the company's sequence. A new number follows a fixed order: lock the sequence, read the
 * invoice's status again where the rule asks for it, and only then read the next number. The
 * result is left in Trabalho::Numero, which is set before any write that records the number.
 * NumeraEmTransacao commits or rolls back itself; the other rules leave the transaction to their
 * surroundings, apart from the advance that NumeroControlaFormulario confirms.
 */
#include "printing/engine/numeracao.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/text/text.h"
#include "printing/engine/consultas.h"
#include "printing/engine/sql.h"
#include "shell/database_helpers.h"

namespace vorna::engine {

namespace {
constexpr Parametro kParametrosAvanco[] = {{"nota", Numero()}, {"empresa", Cab("CODIGO_EMPRESA")}};
// An empty list matches nothing, so a document with no situacoesSemBloco always gets its block.
bool tem(std::span<const char* const> situacoes, const std::string& situacao) {
  for (const char* s : situacoes)
    if (situacao == s) return true;
  return false;
}
// The layout's own lines, else the engine's statement, with the layout's tag where it gives one.
std::vector<std::string> linhasDaNumeracao(std::span<const char* const> proprias, const char* arquivo,
                                           const char* etiqueta) {
  std::vector<std::string> linhas =
      proprias.empty() ? Sql(arquivo) : std::vector<std::string>(proprias.begin(), proprias.end());
  return etiqueta == nullptr ? linhas : ComEtiqueta(std::move(linhas), etiqueta);
}
}  // namespace

std::vector<std::string> LinhasDoBloqueio(const Numeracao& n) {
  return linhasDaNumeracao(n.bloqueio, "trava_sequencia_nota", n.etiquetaDoBloqueio);
}

std::vector<std::string> LinhasDaProximaNota(const Numeracao& n) {
  return linhasDaNumeracao(n.proxima, "proxima_nota", n.etiqueta);
}

void BloqueiaSequencia(const Numeracao& n) {
  ConsultaPropria(LinhasDoBloqueio(n))->ExecSQL();
}

// Takes no lock itself: call BloqueiaSequencia first, or two workstations could read the same next
// number.
double ProximaNotaDaEmpresa(double codigoEmpresa, const Numeracao& n) {
  auto proxima = ConsultaPropria(LinhasDaProximaNota(n));
  proxima->ParamByName("empresa").AsFloat(codigoEmpresa);
  proxima->Open();
  // Max over no row is NULL: numbering such a company would print invoice 0.
  if (proxima->IsEmpty() || proxima->FieldByName("proxima_nota").IsNull())
    throw std::runtime_error("A empresa " + FloatToText(codigoEmpresa) +
                             " não possui sequência de notas fiscais (VORNA_MAT.NOTA_SAIDA_SEQUENCIA).");
  return proxima->FieldByName("proxima_nota").AsFloat();
}

double ReservaNumeroNota(double codigoEmpresa, const Numeracao& n) {
  BloqueiaSequencia(n);
  return ProximaNotaDaEmpresa(codigoEmpresa, n);
}

bool ReleSituacao(Documento& doc) {
  auto atual = ConsultaPropria(Sql("situacao_nota_saida"));
  atual->ParamByName("sequencial_nota_saida").AsFloat(doc.N("SEQUENCIAL_NOTA_SAIDA"));
  atual->Open();
  if (atual->IsEmpty()) return doc.S("SITUACAO") == "I";
  // Both values are replaced together, so a caller told the invoice is printed can read its stored
  // number from the document at once.
  doc.Relida("SITUACAO", atual->FieldByName("SITUACAO").Value());
  doc.Relida("NOTA_SAIDA", atual->FieldByName("NOTA_SAIDA").Value());
  return doc.S("SITUACAO") == "I";
}

// The printed status is tested twice: on the header as read, which avoids needless work, and again
// under the lock, which catches an invoice printed elsewhere meanwhile. With renumeraImpresso both
// tests are skipped.
double NumeraPelaJanela(Documento& doc, const Numeracao& n) {
  const bool pulaImpressa = !n.renumeraImpresso;
  double numero = 0;
  // Taken before anything of the document is written, also where no number is taken (the lock order).
  if (n.bloqueiaSempre) BloqueiaSequencia(n);
  if (pulaImpressa && doc.S("SITUACAO") == "I") {
    numero = doc.N("NOTA_SAIDA");
  } else if (doc.Janela("ModoNumeracao").toDouble() == 0) {
    if (!n.bloqueiaSempre) BloqueiaSequencia(n);
    if (pulaImpressa && ReleSituacao(doc)) {
      numero = doc.N("NOTA_SAIDA");
    } else {
      const double reservado = ProximaNotaDaEmpresa(doc.N("CODIGO_EMPRESA"), n);
      // The number goes through the window and is read back from it, so the window and the
      // document hold the same value.
      doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(n.saltaSeisZeros ? SaltaSeisZeros(reservado) : reservado));
      numero = doc.Janela("NumeroProximaNota").toDouble();
    }
  } else {
    numero = doc.Janela("NumeroProximaNota").toDouble();
  }
  doc.Trabalho().Numero = numero;
  return numero;
}

double SaltaSeisZeros(double numero) {
  const std::string texto = FloatToText(numero);
  // 1000000 has seven characters; the six from position 2 are all zeros, so 1000001 is given.
  // 999999 has only six and passes unchanged.
  if (Length(texto) > 6 && Copy(texto, static_cast<long>(Length(texto)) - 5, 6) == "000000") return numero + 1;
  return numero;
}

std::string UltimosSeis(double numero) {
  const std::string texto = FloatToText(numero);
  // 1234567 gives "234567"; 123 stays "123", without padding.
  return Length(texto) > 6 ? Copy(texto, static_cast<long>(Length(texto)) - 5, 6) : texto;
}

bool ControlaFormularioPelaSequencia() {
  const Variant controla = ConfigValue("controla_formulario");
  return !controla.isNull() && controla.toDouble() == 0;
}

double NumeraEmTransacao(Documento& doc, const Bloco& bloco, const Numeracao& n) {
  return NumeraEmTransacao(doc, bloco, n, NumeroEmTransacao{});
}

// The order of the tests is the rule: configuration, window mode, already numbered, kinds that
// keep their stored number, and only then a new number. The first match wins, so a window mode
// above 0 overrides even a stored number.
double NumeraEmTransacao(Documento& doc, const Bloco& bloco, const Numeracao& n, const NumeroEmTransacao& d) {
  // The window's next number takes what the document bears, unless the configuration decides.
  const bool comJanela = !n.pelaConfiguracao && !n.semTeste && !d.semJanela;
  const auto anota = [&](double numero) {
    if (comJanela) doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(numero));
  };
  double numero = 0;
  const bool testa = !n.semTeste;  // a form that always numbers asks neither the configuration nor the window
  if (testa && n.pelaConfiguracao && !ControlaFormularioPelaSequencia()) {
    numero = doc.N(d.colunaNumero);
  } else if (testa && comJanela && doc.Janela("ModoNumeracao").toDouble() > 0) {
    numero = doc.Janela("NumeroProximaNota").toDouble();
  } else if (tem(d.situacoesNumeradas, doc.S(d.colunaSituacao))) {
    numero = doc.N(d.colunaNumero);
    anota(numero);
  } else if (d.colunaArmazenado != nullptr && tem(d.valoresArmazenados, doc.S(d.colunaArmazenado))) {
    numero = doc.N(d.colunaNumero);
  } else {
    TDatabase* database = doc.Cabecalho().Database();
    if (database == nullptr) throw std::runtime_error("A consulta das notas não está ligada a um banco de dados.");
    // A transaction already open is joined, and the commit below then ends that one, with whatever
    // it already held.
    if (!database->InTransaction()) database->StartTransaction();
    try {
      BloqueiaSequencia(n);
      // Must follow the lock: read earlier, the status could still change before the number is
      // taken. An invoice found printed still reaches the commit, which releases the lock.
      if (!d.semJanela && ReleSituacao(doc)) {
        numero = doc.N(d.colunaNumero);
        anota(numero);
      } else {
        // The six-zero rule applies here whatever n.saltaSeisZeros says; the other numbering rules
        // look at that flag.
        numero = SaltaSeisZeros(ProximaNotaDaEmpresa(doc.N("CODIGO_EMPRESA"), n));
        anota(numero);
        // Set before the block or the advance runs, so that what they bind can already read the
        // new number.
        doc.Trabalho().Numero = numero;
        if (d.colunaBloco == nullptr || !tem(d.situacoesSemBloco, doc.S(d.colunaBloco))) {
          ExecutaBloco(doc, bloco);
        } else if (d.avanco != nullptr) {
          // Inside the transaction: the step's commit below makes it hold.
          auto q = ConsultaPropria(Sql(d.avanco));
          LigaParametros(doc, *q, kParametrosAvanco);
          q->ExecSQL();
        }
      }
      // Tested again in case the statements above have ended the transaction themselves.
      if (database->InTransaction()) database->Commit();
    } catch (...) {
      // A failing rollback is swallowed so that the caller gets the error that caused it.
      try {
        if (database->InTransaction()) database->Rollback();
      } catch (...) {
      }
      throw;
    }
  }
  doc.Trabalho().Numero = numero;
  return numero;
}

// The stored number stands unless the document is not yet numbered and the configuration gives
// numbering to the sequence. No transaction is started here, so when the block is still to run,
// the lock is left for the caller's commit to end.
double NumeroControlaFormulario(Documento& doc, const Numeracao& n, const NumeroEmTransacao& d) {
  double numero = doc.N(d.colunaNumero);
  if (!tem(d.situacoesNumeradas, doc.S(d.colunaSituacao)) && ControlaFormularioPelaSequencia()) {
    BloqueiaSequencia(n);
    if (!d.semJanela && ReleSituacao(doc)) {
      numero = doc.N(d.colunaNumero);
    } else {
      numero = ProximaNotaDaEmpresa(doc.N("CODIGO_EMPRESA"), n);
      if (n.saltaSeisZeros) numero = SaltaSeisZeros(numero);
      doc.Trabalho().Numero = numero;
      if (d.colunaBloco != nullptr && tem(d.situacoesSemBloco, doc.S(d.colunaBloco)) && d.avanco != nullptr) {
        const std::vector<std::string> texto = Sql(d.avanco);
        std::vector<const char*> linhas;
        // The pointers refer into `texto`, which must stay alive and unchanged until the statement
        // has run.
        for (const std::string& l : texto) linhas.push_back(l.c_str());
        ExecutaEConfirma(doc, linhas, kParametrosAvanco);
      }
    }
  }
  doc.Trabalho().Numero = numero;
  return numero;
}

double NumeroArmazenado(Documento& doc) {
  const double numero = doc.N("NOTA_SAIDA");
  doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(numero));
  doc.Trabalho().Numero = numero;
  return numero;
}

double NumeroArmazenadoOuJanela(Documento& doc) {
  if (doc.Janela("ModoNumeracao").toDouble() == 0) return NumeroArmazenado(doc);
  const double numero = doc.Janela("NumeroProximaNota").toDouble();
  doc.Trabalho().Numero = numero;
  return numero;
}

// The two steps add up: from 100, mode 1 with controla_formulario 1 gives 102, and mode 0 with the
// same setting gives 101 when the form counter is asked for.
void AvancaNumeracao(Documento& doc, bool controlaFormulario) {
  double passo = doc.Janela("ModoNumeracao").toDouble() > 0 ? 1 : 0;
  if (controlaFormulario) {
    const Variant controla = ConfigValue("controla_formulario");
    if (!controla.isNull() && controla.toDouble() > 0) passo += 1;
  }
  // A step of 0 leaves the window's value unwritten.
  if (passo != 0)
    doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(doc.Janela("NumeroProximaNota").toDouble() + passo));
}

}  // namespace vorna::engine
