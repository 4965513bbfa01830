#include "printing/certificates/layouts/esqueleto_brenvale.h"

#include "platform/text/text.h"
#include "printing/certificates/window/documento_certificado.h"
#include "printing/certificates/window/janela.h"
#include "printing/engine/quebra.h"
#include "shell/text_helpers.h"

namespace vorna::certificados {
namespace {

// The run's observation text: slices are cut off its front.
class Observacao {
 public:
  Observacao(const FormularioBrenvale& f, int desloc) : f_(f), desloc_(desloc) {}
  void toma(Janela& janela) { texto_ = ObservacaoBrenvale(janela.Memo1 ? janela.Memo1->Text : std::string(), f_.larguraFatia); }
  bool resta() const { return !texto_.empty(); }
  std::size_t tamanho() const { return Length(texto_); }

  // The next slice at the line: its characters trimmed, their line breaks as blanks.
  void imprimeFatia(DocumentoCertificado& d, int linha) {
    const std::string fatia = RemoveQuebraLinha(d.JanelaCertificado(), Trim(Copy(texto_, 1, f_.larguraFatia)));
    texto_ = Copy(texto_, f_.larguraFatia + 1, static_cast<long>(Length(texto_)));
    d.ImpF(linha, f_.colunaObservacao + desloc_, fatia, kFonteBrenvale);
  }

  void imprimeEnchimento(DocumentoCertificado& d, int linha) {
    d.ImpF(linha, f_.colunaObservacao + desloc_, RepeatChar(U'x', f_.larguraFatia), kFonteBrenvale);
  }

 private:
  const FormularioBrenvale& f_;
  int desloc_;
  std::string texto_;
};

void aplica(TRDprint& rd, const PropriedadesRelatorio& p) {
  if (p.lpp >= 0) rd.TamanhoQteLPP = p.lpp;
  if (p.linhas > 0) rd.TamanhoQteLinhas = p.linhas;
}

}  // namespace

std::string ObservacaoBrenvale(const std::string& memo, int larguraFatia) {
  // Longer than the form's observation rows, a text would reserve none and the filling would never end: it is cut
  // to the rows the form has.
  return Copy(Trim(memo), 1, static_cast<long>(kLinhasObservacaoMax) * larguraFatia);
}

int LinhasObservacao(std::size_t caracteres, int larguraFatia) {
  return static_cast<int>((caracteres + static_cast<std::size_t>(larguraFatia) - 1) / static_cast<std::size_t>(larguraFatia));
}

void ExecutaEsqueletoBrenvale(TF_Rel_Nota_Avulsa_Certificado_Inspecao** ref, const MembroBrenvale& membro) {
  DocumentoCertificado doc(ref);
  aplica(doc.RD(), membro.antes);

  // 1, 2: the kind and its form.
  const bool comestivel = ConsultaComestivel(doc.RD(), membro.tagComestivel) == 1;
  const FormularioBrenvale& f = comestivel ? membro.comestivel : membro.naoComestivel;
  doc.NovoDocumento();
  engine::Quebra quebra{.estilo = engine::EstiloQuebra::QuebraContinua};
  quebra.continua = {.primeiraLinha = f.primeiraLinha,
                     .linhas = f.linhasBloco,
                     .rodape = f.rodapeQuebraItens.empty() ? f.rodape : f.rodapeQuebraItens,
                     .rodapeTexto = f.rodape,
                     .deslocamento = f.deslocamento};
  engine::Corpo corpo(doc, quebra);
  corpo.Inicia();
  int itens = 0;

  // 3: the first row's consignee and shipper go on every footer.
  Janela& janela = doc.JanelaCertificado();
  TQuery& relatorio = doc.Itens();
  relatorio.First();
  doc.DefineJanela("PrimeiroConsignatario", Variant::fromString(relatorio.FieldByName("CONSIGNATARIO").AsString()));
  doc.DefineJanela("PrimeiroEmbarcador", Variant::fromString(relatorio.FieldByName("EMBARCADOR").AsString()));

  // 4: the observation rows at the bottom of the block.
  Observacao obs(f, f.deslocamento);
  obs.toma(janela);
  const int linhasObs = LinhasObservacao(obs.tamanho(), f.larguraFatia);
  const int limite = f.primeiraLinha + f.linhasBloco - 1 - linhasObs;
  const int fimBloco = f.primeiraLinha + f.linhasBloco;

  // 5: the goods rows.
  while (!relatorio.Eof()) {
    ++itens;
    const int linha = corpo.Linha(engine::TipoLinha::Item);
    engine::ImprimeMapa(doc, f.item, linha, f.deslocamento);
    corpo.Soma(relatorio.FieldByName("PESO").AsFloat(), 0);
    corpo.Soma(relatorio.FieldByName("QUANTIDADE").AsFloat(), 1);
    relatorio.Next();
    VerificaConsignatarioDestino(janela);
    if (itens == f.linhasBloco - linhasObs)
      while (obs.resta() && corpo.LinhaDaArea() < fimBloco) obs.imprimeFatia(doc, corpo.Linha(engine::TipoLinha::Texto));
  }

  // 6: the observation again at the bottom of the last page, unless it closed the first page's goods rows.
  if (itens != f.linhasBloco - linhasObs) obs.toma(janela);

  // 7: filler lines down to the zone limit, the slices below it; a full block with text left closes the page.
  while (obs.resta() || corpo.LinhaDaArea() < fimBloco) {
    const int linha = corpo.Linha(engine::TipoLinha::Texto);
    if (linha <= limite)
      obs.imprimeEnchimento(doc, linha);
    else
      obs.imprimeFatia(doc, linha);
  }

  // 8: the last footer.
  engine::ImprimeMapa(doc, f.rodape, 0, f.deslocamento);
}

}  // namespace vorna::certificados
