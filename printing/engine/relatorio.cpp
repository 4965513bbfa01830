#include "printing/engine/relatorio.h"

#include <algorithm>

#include "platform/ui/abort.h"

namespace vorna::engine {

void AplicaGeometria(TRDprint& rd, const Geometria& g) {
  rd.TamanhoQteLinhas = g.linhas;
  rd.TamanhoQteColunas = g.colunas;
  if (g.lpp != kLppDoComponente) rd.TamanhoQteLPP = g.lpp;
  rd.FonteTamanhoPadrao = g.tamanhoPadrao;
  if (!g.gerenciadorDoHost) rd.UsaGerenciadorImpr = g.usaGerenciadorImpr;
  if (g.preview) rd.OpcoesPreview.Preview = true;
}

bool AbreComSetup(TRDprint& rd, bool botaoImprimir) {
  rd.Abrir();
  // A cancelled dialog has already dropped the report: stop before anything is numbered or written.
  if (!rd.Setup()) throw Abort();
  if (botaoImprimir) rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? 1 : 0;
  return rd.OpcoesPreview.Preview;
}

namespace {

// After an error, the close must not hide the first error.
void fechaAposErro(TRDprint& rd) {
  try {
    rd.Fechar();
  } catch (...) {
  }
}

// Nothing of a document that failed reaches paper: its sheets (from its first one) go before anyone closes the
// report, and a report left without a sheet sends nothing.
void descartaDocumento(TRDprint& rd, int primeiraFolha) {
  if (rd.isOpen()) rd.dropSheetsFrom(std::max(primeiraFolha, 1));
}

void porDocumento(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  if (p.antes) p.antes(doc);
  TQuery& cab = doc.Cabecalho();
  while (!cab.Eof()) {
    doc.NovoDocumento();
    if (p.antesDoDocumento) p.antesDoDocumento(doc);
    TRDprint& rd = doc.RD();
    bool preview = false;
    if (r.setup) {
      preview = AbreComSetup(rd, r.botaoImprimir);
    } else {
      rd.Abrir();
      preview = rd.OpcoesPreview.Preview;
    }
    try {
      p.imprime(doc);
      // The write-back that commits the form's number comes before the form leaves.
      if (r.escreveAntesDeEnviar && p.escreve) p.escreve(doc, preview);
      if (p.antesDeFechar) p.antesDeFechar(doc);
    } catch (...) {
      descartaDocumento(rd, 1);
      fechaAposErro(rd);
      throw;
    }
    // Otherwise the form is sent before the document is marked printed, so that a printer that fails leaves it
    // unprinted.
    rd.Fechar();
    if (!r.escreveAntesDeEnviar && p.escreve) p.escreve(doc, preview);
    cab.Next();
  }
}

void umParaARun(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  TRDprint& rd = doc.RD();
  const bool preview = r.setup ? AbreComSetup(rd, r.botaoImprimir) : (rd.Abrir(), rd.OpcoesPreview.Preview);
  if (p.antes) {
    try {
      p.antes(doc);
    } catch (...) {
      descartaDocumento(rd, 1);
      fechaAposErro(rd);
      throw;
    }
  }
  TQuery& cab = doc.Cabecalho();
  bool primeiro = true;
  while (!cab.Eof()) {
    doc.NovoDocumento();
    if (!primeiro) rd.NovaPagina();
    const int inicio = rd.currentSheet();
    try {
      p.imprime(doc);
      if (p.escreve) p.escreve(doc, preview);
    } catch (...) {
      // What the database marks printed is what goes out.
      descartaDocumento(rd, inicio);
      fechaAposErro(rd);
      throw;
    }
    primeiro = false;
    cab.Next();
  }
  if (primeiro) rd.dropSheetsFrom(1);  // nothing selected: no blank form
  if (p.antesDeFechar) p.antesDeFechar(doc);
  rd.Fechar();
}

void doHost(Documento& doc, const PassosDocumento& p) {
  if (p.antes) p.antes(doc);
  TQuery& cab = doc.Cabecalho();
  bool primeiro = true;
  while (!cab.Eof()) {
    doc.NovoDocumento();
    TRDprint& rd = doc.RD();
    if (!primeiro) rd.NovaPagina();
    const int inicio = rd.currentSheet();
    try {
      p.imprime(doc);
      if (p.escreve) p.escreve(doc, rd.OpcoesPreview.Preview);
    } catch (...) {
      descartaDocumento(rd, inicio);  // the host's Fechar sends what the run left
      throw;
    }
    primeiro = false;
    cab.Next();
  }
}

void semRelatorio(Documento& doc, const PassosDocumento& p) {
  if (p.antes) p.antes(doc);
  for (TQuery& cab = doc.Cabecalho(); !cab.Eof(); cab.Next()) {
    doc.NovoDocumento();
    p.imprime(doc);
    if (p.escreve) p.escreve(doc, false);
  }
}

}  // namespace

void ParaCadaDocumento(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  switch (r.posse) {
    case PosseRelatorio::PorDocumento: porDocumento(doc, r, p); break;
    case PosseRelatorio::UmParaARun: umParaARun(doc, r, p); break;
    case PosseRelatorio::DoHost: doHost(doc, p); break;
    case PosseRelatorio::SemRelatorio: semRelatorio(doc, p); break;
  }
  doc.Cabecalho().Close();
}

}  // namespace vorna::engine
