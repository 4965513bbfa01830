// The Zoltren certificate and transit guide: one tall form whose goods rows, full-width observation and filler lines
// this layout prints, and whose lower block the window's Zoltren page printer prints on every page. Two records of
// one plan on the certificate skeleton (printing/certificates/window/esqueleto.h):
//   - first line 15, shift -5, 22 rows a page, no configuration test and no edible-products query;
//   - the goods rows hand the first row's consignee and destination and the page's totals over to the window after
//     every row; a page that fills before a goods row closes with the page printer and "CONTINUA..." at 125;
//   - the guide alone closes a page the goods filled, with "CONTINUA...", when Memo1 has a line;
//   - then the Eskarn family's steps: "OBS: " and the joined memo in slices of 150 padded with "*", as many pages as
//     it takes, a page among them closed by the page printer alone; lines of 150 "*" down to the end of the block.
// The certificate's page printer is ImprimeRodapeZoltren, the guide's ImprimeRodapeZoltrenGuia; the two print one
// map, so the certificate's pages closed among the observation lines show the guide's block whichever name prints it.
#include "printing/certificates/layouts/eskarn.h"
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/layouts/pequenos.h"
#include "printing/certificates/window/rodapes.h"

namespace vorna {
namespace {

using namespace certificados;

struct Zoltren {
  bool quebraAntesDaObservacao = false;  // a page the goods filled is closed before a memo with lines
};

void observacoes(Esqueleto& e, const Zoltren& z) {
  if (z.quebraAntesDaObservacao && e.PaginaCheia() && e.janela().Memo1 && e.janela().Memo1->LineCount() > 0)
    e.corpo().QuebraAgora(engine::kMarcaContinua);
  ObservacoesEskarn(e, {});
}

using LayoutZoltren = LayoutDoCertificado<Zoltren>;

constexpr auto kItem = LinhaItemBrenvale({.descricao = 12, .peso = 98, .quantidade = 118, .embalagem = 135});

constexpr FormularioCertificado Forma(engine::Gancho paginador) {
  return {.primeiraLinha = 15,
          .linhasBloco = 22,
          .deslocamento = -5,
          .item = kItem,
          .continua = kContinuaEm<125>,
          .larguraFatia = 150,
          .colunaObservacao = 12,
          .paginador = paginador,
          .repasse = Repasse::ParETotais};
}

constexpr LayoutZoltren Membro(const FormularioCertificado& forma, bool guia) {
  return NoEsqueleto(Certificado<Zoltren>{.consultaComestivel = false,
                                          .comestivel = forma,
                                          .naoComestivel = forma,
                                          .familia = {.quebraAntesDaObservacao = guia},
                                          .observacoes = observacoes});
}

constexpr LayoutZoltren kCertificado = Membro(Forma(NaJanela<ImprimeRodapeZoltren>), false);
constexpr LayoutZoltren kGuia = Membro(Forma(NaJanela<ImprimeRodapeZoltrenGuia>), true);

engine::RegistroLayout registro(const LayoutZoltren& L) {
  engine::RegistroLayout r = RegistroCertificado(L);
  r.mapas.push_back({"rodape da janela", MapaRodapeZoltren()});
  return r;
}

}  // namespace

void ImpressaoCertificadoAvulsoZoltren(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kCertificado, janela);
}
void ImpressaoGuiaTransitoAvulsoZoltren(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuia, janela);
}

engine::RegistroLayout certificados::RegistroZoltren() {
  return registro(kCertificado);
}
engine::RegistroLayout certificados::RegistroGuiaZoltren() {
  return registro(kGuia);
}

}  // namespace vorna
