// The Kelmor sanitary certificate, one record of the Jorvel family's run on the Jorvel certificate's paper.
#include "printing/certificates/layouts/kelmor.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "printing/certificates/layouts/jorvel.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/regras.h"

namespace vorna {

namespace {

using namespace certificados;

constexpr const char* kNumeroCertificado = "NumeroCertificado";

double numeroDaNota(const std::string& notas) {
  try {
    return StrToFloat(notas);
  } catch (const EConvertError&) {
    throw std::runtime_error("NOTAS \"" + notas +
                             "\" não é o número de uma nota fiscal (o certificado Kelmor sai um por nota)");
  }
}

std::string notasDaLinha(TQuery& relatorio) {
  return relatorio.IsEmpty() ? std::string() : relatorio.FieldByName("NOTAS").AsString();
}

// The sheets from the current one on are the certificate of that invoice: its preview pages and the host's account
// of the run name each certificate by its invoice, not the whole run by the first. The first certificate keeps the
// mark the host put on sheet 1.
void rotulaCertificado(Esqueleto& e, const std::string& numero) {
  TRDprint& rd = e.documento().RD();
  rd.labelDocument(std::max(rd.currentSheet(), 1), DocumentKind::Certificado, numero);
}

void cabecalho(Esqueleto& e, const BlocoObservacao&) {
  RemetenteJorvel(e, Pequeno{});
  const double numero = numeroDaNota(notasDaLinha(e.documento().Itens()));
  e.documento().DefineJanela(kNumeroCertificado, Variant::fromString(FloatToText(numero)));
}

void aposMercadoria(Esqueleto& e, const BlocoObservacao& b) {
  BlocoDeFormaCheia(e, b);
  TQuery& relatorio = e.documento().Itens();
  if (relatorio.Eof()) return;
  const std::string proximo = FloatToText(numeroDaNota(relatorio.FieldByName("NOTAS").AsString()));
  if (proximo == e.documento().Janela(kNumeroCertificado).toString()) return;
  e.corpo().QuebraAgora(kMarcaNovoCertificado);
  e.documento().DefineJanela(kNumeroCertificado, Variant::fromString(proximo));
  rotulaCertificado(e, proximo);
}

// The Jorvel footer with the closed certificate's number in place of the row's invoice numbers.
engine::Mapa rodapeNovoCertificado() {
  static const std::vector<Campo> campos = [] {
    std::vector<Campo> r(RodapeJorvel().begin(), RodapeJorvel().end());
    for (Campo& c : r)
      if (c.linha == 24 && c.coluna == 22) c.dado = engine::Janela(kNumeroCertificado);
    return r;
  }();
  return campos;
}

const LayoutBloco& kelmor() {
  static const LayoutBloco L = [] {
    FormularioCertificado f{.primeiraLinha = 11,
                            .linhasBloco = 12,
                            .item = ItemJorvel(),
                            .rodape = RodapeJorvel(),
                            .continua = kContinuaEm<124>,
                            .repasse = Repasse::Par,
                            .linhaContinua = 23};
    f.rodapesMarcas[kMarcaNovoCertificado] = rodapeNovoCertificado();
    return NoEsqueleto(Certificado<BlocoObservacao>{.consultaComestivel = false,
                                                    .comestivel = f,
                                                    .naoComestivel = f,
                                                    .familia = {.coluna = 9},
                                                    .cabecalho = cabecalho,
                                                    .aposMercadoria = aposMercadoria,
                                                    .observacoes = FimDasMercadorias},
                       {.preview = true});
  }();
  return L;
}

// The host's certificate report as its window is designed: 44 lines of 142 columns at 17 cpi.
constexpr engine::Geometria kJanela{.linhas = 44, .colunas = 142, .tamanhoPadrao = TamanhoFonte::Cpi17};

}  // namespace

void ImpressaoCertificadoAvulsoKelmor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kelmor(), janela);
}

engine::RegistroLayout certificados::RegistroKelmor() {
  return RegistroCertificado(kelmor(), kJanela);
}

}  // namespace vorna
