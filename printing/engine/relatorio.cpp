#include "printing/engine/relatorio.h"

#include <algorithm>
#include <filesystem>

#include "platform/port/abort.h"
#include "printing/engine/escrita.h"
#include "printing/engine/texto.h"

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

// The document's write-back committed before anything of it can leave, then noted on the open report (the document
// that begins at primeiraFolha is stored as printed) and told to the document's caller (a text file's length).
// Never in preview: a preview is not paper, and it must not commit what the run writes there.
void confirma(Documento& doc, TRDprint* rd, int primeiraFolha, bool escreveu) {
  ConfirmaEscrita(doc);
  if (rd != nullptr && escreveu) rd->markDocumentStored(std::max(primeiraFolha, 1));
  doc.Confirmado();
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
      // Without the set-up its printer is checked here, before the document is numbered.
      if (!preview) rd.ensurePrinterReady();
    }
    // On paper the write-back comes first and is committed before Fechar sends the form; a preview keeps the
    // layout's order (escreveAntesDeEnviar) and commits nothing.
    const bool antesDeEnviar = !preview || r.escreveAntesDeEnviar;
    try {
      p.imprime(doc);
      if (antesDeEnviar && p.escreve) p.escreve(doc, preview);
      if (!preview) confirma(doc, &rd, 1, static_cast<bool>(p.escreve));
      if (p.antesDeFechar) p.antesDeFechar(doc);
    } catch (...) {
      descartaDocumento(rd, 1);
      fechaAposErro(rd);
      throw;
    }
    rd.Fechar();
    if (!antesDeEnviar && p.escreve) p.escreve(doc, preview);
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
  // Without the set-up its printer (the port the selection may have chosen) is checked before anything is numbered,
  // as the set-up checks it.
  if (!r.setup && !preview) rd.ensurePrinterReady();
  TQuery& cab = doc.Cabecalho();
  bool primeiro = true;
  while (!cab.Eof()) {
    doc.NovoDocumento();
    if (!primeiro) rd.NovaPagina();
    const int inicio = rd.currentSheet();
    try {
      p.imprime(doc);
      if (p.escreve) p.escreve(doc, preview);
      if (!preview) confirma(doc, &rd, inicio, static_cast<bool>(p.escreve));
    } catch (...) {
      // What the database holds as printed is what goes out: the documents committed before it.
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
    const bool preview = rd.OpcoesPreview.Preview;
    try {
      p.imprime(doc);
      if (p.escreve) p.escreve(doc, preview);
      if (!preview) confirma(doc, &rd, inicio, static_cast<bool>(p.escreve));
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
    confirma(doc, nullptr, 1, static_cast<bool>(p.escreve));
  }
}

}  // namespace

void ConfirmaDocumento(Documento& doc, TRDprint* rd, int primeiraFolha, bool escreveu) {
  confirma(doc, rd, primeiraFolha, escreveu);
}

void ArquivoConfirmado::Envia(const TRDprint& componente, const std::function<void()>& documentos,
                              const std::function<void()>& termina) {
  try {
    documentos();
  } catch (...) {
    enviaAposErro(componente, termina);
    throw;
  }
  if (termina) termina();
  arquivo_.Fecha();
  EnviaArquivo(arquivo_, componente);
}

void ArquivoConfirmado::enviaAposErro(const TRDprint& componente, const std::function<void()>& termina) noexcept {
  try {
    // Through the file's descriptor, never its name: what stands at the name now may be another file.
    arquivo_.Corta(confirmado_);
    if (confirmado_ <= 0) {
      arquivo_.Fecha();
      return;
    }
    if (termina) termina();
    arquivo_.Fecha();
    EnviaArquivo(arquivo_, componente);
  } catch (...) {
    // The run's error is the one that goes on; the documents committed are stored as printed all the same.
  }
}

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
