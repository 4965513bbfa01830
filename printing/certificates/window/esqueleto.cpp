#include "printing/certificates/window/esqueleto.h"

#include "platform/text/text.h"
#include "shell/text_helpers.h"

namespace vorna::certificados {

namespace {

engine::Quebra quebraContinua(const FormularioCertificado& f) {
  engine::Quebra q{.estilo = engine::EstiloQuebra::QuebraContinua};
  q.continua = {.primeiraLinha = f.primeiraLinha,
                .linhas = f.linhasBloco,
                .rodape = f.rodapeQuebraItens.empty() ? f.rodape : f.rodapeQuebraItens,
                .rodapeTexto = f.rodape,
                .deslocamento = f.deslocamento};
  if (!f.continua.empty()) q.continua.continua = f.continua;
  return q;
}

}  // namespace

void AplicaPropriedades(TRDprint& rd, const PropriedadesRelatorio& p) {
  if (p.lpp >= 0) rd.TamanhoQteLPP = p.lpp;
  if (p.linhas > 0) rd.TamanhoQteLinhas = p.linhas;
}

const FormularioCertificado& EscolheFormulario(DocumentoCertificado& doc, bool consulta, const char* tag,
                                               const FormularioCertificado& comestivel,
                                               const FormularioCertificado& naoComestivel) {
  if (!consulta) return comestivel;
  return ConsultaComestivel(doc.RD(), tag) == 1 ? comestivel : naoComestivel;
}

Esqueleto::Esqueleto(DocumentoCertificado& documento, const FormularioCertificado& formulario)
    : doc_(documento), f_(formulario), quebra_(quebraContinua(formulario)), corpo_(documento, quebra_) {
  doc_.NovoDocumento();
  corpo_.Inicia();
  doc_.Itens().First();
}

void Esqueleto::mercadoria(TQuery& relatorio) {
  ++itens_;
  const int linha = corpo_.Linha(engine::TipoLinha::Item);
  engine::ImprimeMapa(doc_, f_.item, linha, f_.deslocamento);
  corpo_.Soma(relatorio.FieldByName("PESO").AsFloat(), 0);
  corpo_.Soma(relatorio.FieldByName("QUANTIDADE").AsFloat(), 1);
  relatorio.Next();
  VerificaConsignatarioDestino(janela());
}

void Esqueleto::TomaObservacao() {
  Janela& j = janela();
  // Longer than the form's observation rows, a text would reserve none and the filling would never end: it is cut
  // to the rows the form has.
  observacao_ = Copy(Trim(j.Memo1 ? j.Memo1->Text : std::string()), 1,
                     static_cast<long>(kLinhasObservacaoMax) * f_.larguraFatia);
}

int Esqueleto::LinhasObservacao() const {
  const auto largura = static_cast<std::size_t>(f_.larguraFatia);
  return static_cast<int>((Length(observacao_) + largura - 1) / largura);
}

void Esqueleto::Fatia() { Fatia(LinhaDeTexto()); }

void Esqueleto::Fatia(int linha) {
  const std::string fatia = RemoveQuebraLinha(janela(), Trim(Copy(observacao_, 1, f_.larguraFatia)));
  observacao_ = Copy(observacao_, f_.larguraFatia + 1, static_cast<long>(Length(observacao_)));
  doc_.ImpF(linha, f_.colunaObservacao + f_.deslocamento, fatia, f_.fonteObservacao);
}

void Esqueleto::Enchimento(int linha) {
  const int coluna = f_.colunaEnchimento != 0 ? f_.colunaEnchimento : f_.colunaObservacao;
  doc_.ImpF(linha, coluna + f_.deslocamento, RepeatChar(U'x', f_.larguraFatia), f_.fonteObservacao);
}

void Esqueleto::Rodape() {
  engine::ImprimeMapa(doc_, f_.rodapeFinal.empty() ? f_.rodape : f_.rodapeFinal, 0, f_.deslocamento);
}

}  // namespace vorna::certificados
