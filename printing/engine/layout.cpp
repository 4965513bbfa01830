/*
 * Runs a layout: it applies the run record to the report, then has each document numbered, printed
 * and written back. Executa turns the record and the family's hooks into the steps
 * ParaCadaDocumento calls, or walks through them itself for a single document. The steps share the
 * document's working number, which numbering or the print hook sets and the label later reads.
 * Labels and keys come from the current header row, so they must be built while that row is still
 * in place.
 */
#include "printing/engine/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "shell/database_helpers.h"

namespace vorna::engine {

namespace {

// Nenhuma leaves the working number untouched for the print hook to set. Armazenado and
// ArmazenadoOuJanela get only the document, so run.numeracao has no effect on them.
void numera(Documento& documento, const Run& run) {
  switch (run.regra) {
    case RegraNumero::Nenhuma: break;
    case RegraNumero::PelaJanela: NumeraPelaJanela(documento, run.numeracao); break;
    case RegraNumero::Armazenado: NumeroArmazenado(documento); break;
    case RegraNumero::EmTransacao:
      NumeraEmTransacao(documento, run.blocoNumero, run.numeracao, run.emTransacao);
      break;
    case RegraNumero::ControlaFormulario: NumeroControlaFormulario(documento, run.numeracao, run.emTransacao); break;
    case RegraNumero::ArmazenadoOuJanela: NumeroArmazenadoOuJanela(documento); break;
  }
}

}  // namespace

double NumeroControlaFormulario(Documento& documento, const Numeracao& numeracao) {
  return NumeroControlaFormulario(documento, numeracao, NumeroEmTransacao{});
}

std::string RotuloDoDocumento(Documento& documento, const char* colunaNumero, int ordem) {
  if (colunaNumero) {
    const TField* impresso = documento.Cabecalho().FindField(colunaNumero);
    if (impresso && !impresso->IsNull()) return impresso->AsString();
  }
  // 77 gives "000077" and 1234567 stays whole; 0 or 0.5 counts as no number and falls through to
  // the key. The upper bound keeps llround within long long.
  const double numero = documento.Trabalho().Numero;
  // Any whole number a long long holds: a bank's slip numbers run to 2^53 and beyond 10^15.
  if (std::isfinite(numero) && numero >= 1 && numero < 9.2e18) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%06lld", std::llround(numero));
    return texto;
  }
  const TField* chave = documento.Cabecalho().FindField("SEQUENCIAL_NOTA_SAIDA");
  if (chave && !chave->IsNull()) return chave->AsString();
  return std::to_string(ordem);
}

std::string ChaveDoDocumento(Documento& documento, const char* colunaChave) {
  // Tells an absent column (nullopt) from a NULL one (empty text); the loop below depends on the
  // difference.
  const auto texto = [&](const char* coluna) -> std::optional<std::string> {
    const TField* campo = documento.Cabecalho().FindField(coluna);
    if (campo == nullptr) return std::nullopt;
    return campo->IsNull() ? std::string() : campo->AsString();
  };
  if (colunaChave != nullptr) return texto(colunaChave).value_or(std::string());
  // The first column present decides even when NULL: with SEQUENCIAL_NOTA_SAIDA NULL and
  // SEQUENCIAL_TITULO_RECEBER 12 the key is empty, not "12".
  for (const char* coluna : kColunasChave)
    if (std::optional<std::string> chave = texto(coluna)) return *chave;
  return {};
}

void Executa(Documento& documento, const Run& run, const PassosRun& passos) {
  if (run.portao == Portao::AntesDaSelecao && !documento.ConfirmaImpressao()) return;
  const bool selecionaAntes = run.selecao == MomentoSelecao::AntesDoRelatorio;
  if (selecionaAntes && passos.seleciona) passos.seleciona(documento);
  if (run.portao == Portao::DepoisDaSelecao && !documento.ConfirmaImpressao()) return;
  const bool umDocumento = run.documentos == Documentos::UmDocumento;
  if (umDocumento) static_cast<void>(documento.RD());  // a missing report is refused before anything
  if (run.aplicaGeometria) AplicaGeometria(documento.RD(), run.geometria);
  if (run.comprimento.lpp >= 0) documento.RD().TamanhoQteLPP = run.comprimento.lpp;
  if (run.comprimento.linhas > 0) documento.RD().TamanhoQteLinhas = run.comprimento.linhas;
  if (run.sempreEmPreview) documento.RD().OpcoesPreview.Preview = true;

  PassosDocumento p;
  // The selection runs once: here it is handed to the loop, while the single-document branch,
  // which takes only escreve from p, calls it itself.
  if (!selecionaAntes && passos.seleciona) p.antes = passos.seleciona;
  p.antesDoDocumento = passos.antesDoDocumento;
  int ordem = 0;
  p.imprime = [&](Documento& d) {
    ++ordem;
    TRDprint* rd = run.relatorio.posse == PosseRelatorio::SemRelatorio ? nullptr : &d.RD();
    const int inicio = rd ? std::max(rd->currentSheet(), 1) : 1;
    // Texts are built at each call, so the second call picks up a number the print hook has set.
    const auto rotula = [&] {
      if (rd)
        rd->labelDocument(inicio, run.especie, RotuloDoDocumento(d, run.colunaNumero, ordem),
                          ChaveDoDocumento(d, run.colunaChave));
    };
    numera(d, run);
    rotula();
    if (passos.imprime) passos.imprime(d);
    d.FimDoDocumento();
    rotula();
  };
  const bool comBloco = run.escrita.bloco.consulta != nullptr;
  if (comBloco || passos.escreve || run.avanco != Avanco::Nunca)
    p.escreve = [&](Documento& d, bool preview) {
      // Without a block escreveu stays false, so SeEscreveu never advances then, whatever the
      // family's own hook writes.
      const bool escreveu = comBloco && EscreveRetorno(d, run.escrita, preview);
      if (passos.escreve) passos.escreve(d, preview);
      if (run.avanco == Avanco::Sempre || (run.avanco == Avanco::SeEscreveu && escreveu)) AvancaNumeracao(d);
      if (run.avanco == Avanco::ComFormulario) AvancaNumeracao(d, true);
    };
  if (umDocumento) {
    if (!selecionaAntes && passos.seleciona) passos.seleciona(documento);
    // Clears the number a former run left (5 becomes 0 in the test), so it must come before
    // numera.
    documento.NovoDocumento();
    if (passos.antesDoDocumento) passos.antesDoDocumento(documento);
    TRDprint& rd = documento.RD();
    const int inicio = std::max(rd.currentSheet(), 1);
    numera(documento, run);
    if (passos.imprime) passos.imprime(documento);
    documento.FimDoDocumento();
    // Read after the print hook, so a switch made there counts.
    const bool preview = rd.OpcoesPreview.Preview;
    if (p.escreve) p.escreve(documento, preview);
    // Committed before the export returns: the host's Fechar sends the document stored as printed.
    if (!preview) ConfirmaDocumento(documento, &rd, inicio, static_cast<bool>(p.escreve));
    return;
  }
  if (run.zeraTagAoFechar) p.antesDeFechar = [](Documento& d) { d.RD().Tag = 0; };
  ParaCadaDocumento(documento, run.relatorio, p);
}

}  // namespace vorna::engine
