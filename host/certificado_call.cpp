#include "host/certificado_call.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "host/reports.h"
#include "host/windows/certificado_window.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"

namespace vorna::host {
namespace {

int tamanho(const std::optional<int>& opcao, const char* setting, int padrao) {
  if (opcao) return *opcao;
  const auto valor = settingValue(setting);
  if (!valor || valor->empty()) return padrao;
  try {
    const long long n = StrToInt(*valor);
    if (n >= 1 && n <= 999) return static_cast<int>(n);
  } catch (const EConvertError&) {
  }
  throw std::runtime_error(std::string(setting) + ": \"" + *valor + "\" não é um tamanho válido");
}

// The text as the user types it into the edit: an edit of the window's design that keeps one letter case converts it.
void preenche(TControl& edit, const std::optional<std::string>& texto) {
  if (!texto) return;
  if (auto* e = dynamic_cast<TEdit*>(&edit)) e->setText(*texto);
  else edit.Text = *texto;
}

// The memo's lines from a text with LF or CR LF breaks.
void preencheMemo(TMemo& memo, const std::string& texto) {
  std::vector<std::string> linhas;
  std::size_t start = 0;
  while (start <= texto.size()) {
    std::size_t end = texto.find('\n', start);
    std::string linha = texto.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (end == std::string::npos) {
      if (!linha.empty()) linhas.push_back(linha);
      break;
    }
    linhas.push_back(linha);
    start = end + 1;
  }
  memo.SetLines(linhas);
}

struct Chamada {
  std::unique_ptr<CertificadoWindow> janela;
  std::vector<std::string> recusadas;
};

}  // namespace

HostCall buildCertificado(void* symbol, Connection& connection, const PrintSetup& setup) {
  if (setup.keys.empty()) throw std::runtime_error("o certificado precisa de uma nota fiscal (--keys)");
  const CertificateInput& c = setup.certificate;
  auto chamada = std::make_shared<Chamada>();
  CertificadoSetup s;
  s.notaCorrente = static_cast<double>(setup.keys.front());
  s.printer = makePrinter(setup, &hostPort());
  s.dialogs = &hostPort();
  s.linhasPorNota = c.rowsPerInvoice;
  chamada->janela = std::make_unique<CertificadoWindow>(connection, std::move(s));
  TF_Rel_Nota_Avulsa_Certificado_Inspecao& f = chamada->janela->form();

  preenche(*f.edSerie, c.series);
  preenche(*f.edGrau1, c.temperature);
  preenche(*f.edGrau2, c.temperatureUnit);
  preenche(*f.edVias, c.copies);
  if (c.memo) preencheMemo(*f.Memo1, *c.memo);
  preenche(*f.edMeioTransporte, c.transport);
  preenche(*f.edPlaca, c.plate);
  preenche(*f.edNumeroLacre, c.seal);
  f.AdrockDateTimeEdit3->Time = c.sealTime;
  f.EdtSif->Text = c.sif.value_or("");
  preenche(*f.edtEstabelecimentoOrigem, c.origin);
  f.DeslocamentoColuna = c.columnShift;
  f.ModeloAlternativo = c.alternativeModel;

  TRDprint& rd = *f.RDprint1;
  rd.TamanhoQteLinhas = tamanho(c.lines, "VORNA_CERTIFICADO_LINHAS", kCertificadoLinhasPadrao);
  rd.TamanhoQteColunas = tamanho(c.columns, "VORNA_CERTIFICADO_COLUNAS", kCertificadoColunasPadrao);
  rd.OpcoesPreview.Preview = !setup.preview.empty();
  // A device the operator names is where the report goes, not the print manager of the window's design.
  if (!setup.printer.empty()) rd.UsaGerenciadorImpr = false;
  Chamada* ch = chamada.get();
  rd.OnError = [ch](TRDprint&, const std::string& mensagem) { ch->recusadas.push_back(mensagem); };

  auto* fn = reinterpret_cast<exports::Window<TF_Rel_Nota_Avulsa_Certificado_Inspecao>*>(symbol);
  HostCall call;
  // The certificate goes with its invoice: its preview pages are named by the invoice's key.
  call.run = [fn, ch, nota = std::to_string(setup.keys.front())] {
    TRDprint& r = *ch->janela->form().RDprint1;
    r.Abrir();
    r.labelDocument(1, DocumentKind::Certificado, nota);
    try {
      fn(ch->janela->ref());
      // A certificate stores nothing, and a routine may switch its report to preview (Kelmor's does): its printer is
      // checked once the routine has set the report up, before anything of it is sent.
      r.ensurePrinterReady();
    } catch (...) {
      r.dropSheetsFrom(1);
      r.Fechar();
      throw;
    }
    r.Fechar();
  };
  call.describe = [ch] {
    std::vector<std::string> linhas = describeReports(*ch->janela->form().RDprint1);
    for (const std::string& m : ch->recusadas) linhas.push_back("recusado pelo relatório: " + m);
    return linhas;
  };
  call.printers = [ch] { return std::vector<const TRDprint*>{ch->janela->form().RDprint1.get()}; };
  call.incomplete = [ch] { return !ch->recusadas.empty(); };
  call.keepAlive = chamada;
  return call;
}

}  // namespace vorna::host
