// The small certificates and guides: the Rulmet certificate and the Belcor and Tarmell transit guides, each one
// record of the family's run with the window's page printer of its form.
#include "printing/certificates/layouts/pequenos.h"

#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/rodapes.h"

namespace vorna {

// Binds three forms, Rulmet, Belcor and Tarmell, to one skeleton run, with their differences held
// in constants built at compile time. Forma sets where a form's goods, break marks and page
// printer go, Membro joins a form with its METODO_C counterpart and the family's hook, and an
// exported routine runs the finished record on the window it is given. The hook here prints the
// closing line before the slices, the order that a form's four text marks follow.
void certificados::ObservacoesPequeno(Esqueleto& e, const Pequeno& p) {
  e.LinhaDeFecho(p.fecho);
  e.TresFatias(p.fatias);
}

namespace {

using namespace certificados;

constexpr auto kItem = LinhaItemBrenvale({.descricao = 15, .peso = 76, .quantidade = 97, .embalagem = 113});
constexpr auto kItemTarmell = LinhaItemBrenvale({.descricao = 8, .peso = 73, .quantidade = 89, .embalagem = 113});

// A form of the family: its first line and shift, its rows per page, its item line, its page printer and its
// "CONTINUA..." per break (before a goods row; before the closing line and the three slices).
constexpr FormularioCertificado Forma(int primeiraLinha, int deslocamento, int linhas, engine::Mapa item,
                                      engine::Gancho paginador, engine::Mapa antesDoItem,
                                      std::array<engine::Mapa, 4> antesDoTexto) {
  // The marks follow the order of printing: index 0 goes with the closing line, 1 to 3 with the
  // slices. Swapping two would put "CONTINUA..." at another break's column.
  return {.primeiraLinha = primeiraLinha,
          .linhasBloco = linhas,
          .deslocamento = deslocamento,
          .item = item,
          .continua = antesDoItem,
          .paginador = paginador,
          .repasse = Repasse::ParETotais,
          .marcas = {antesDoTexto[0], antesDoTexto[1], antesDoTexto[2], antesDoTexto[3]}};
}

constexpr engine::Mapa k125 = kContinuaEm<125>;
constexpr std::array<engine::Mapa, 4> kTexto125 = {k125, k125, k125, k125};

constexpr engine::Gancho kRodapeRulmet = NaJanela<ImprimeRodapeRulmet>;
constexpr engine::Gancho kRodapeBelcor = NaJanela<ImprimeRodapeBelcor>;
constexpr engine::Gancho kRodapeTarmell = NaJanela<ImprimeRodapeTarmell>;

constexpr Pequeno kPlano{};  // 70 asterisks at 15; slices of 126 at 15
// 119 and 238 are one and two slice widths, so a trimmed memo of 120 characters reaches the second
// slice and one of 300 the third. A new width needs new thresholds.
constexpr Pequeno kPlanoTarmell{.fecho = {.asteriscos = 74, .coluna = 8},
                                .fatias = {.largura = 119, .limiares = {1, 119, 238}}};

constexpr LayoutPequeno Membro(const FormularioCertificado& semMetodoC, const FormularioCertificado& comMetodoC,
                               const Pequeno& plano, bool testaMetodoC) {
  // Edible and non-edible goods share one form. A member that does not test the configuration, as
  // Tarmell, passes that form twice.
  return NoEsqueleto(Certificado<Pequeno>{.consultaComestivel = false,
                                          .comestivel = semMetodoC,
                                          .naoComestivel = semMetodoC,
                                          .familia = plano,
                                          .observacoes = ObservacoesPequeno,
                                          .testaMetodoC = testaMetodoC,
                                          .metodoC = comMetodoC});
}

constexpr LayoutPequeno kRulmet = Membro(Forma(12, 0, 10, kItem, kRodapeRulmet, k125, kTexto125),
                                         Forma(13, -10, 10, kItem, kRodapeRulmet, k125, kTexto125), kPlano, true);
constexpr LayoutPequeno kBelcor = Membro(Forma(12, 0, 12, kItem, kRodapeBelcor, k125, kTexto125),
                                         Forma(11, -5, 12, kItem, kRodapeBelcor, k125, kTexto125), kPlano, true);
// The marks take the form's shift of -3 too: 125 prints at 122, 63 at 60, 100 at 97 and 90 at 87.
constexpr FormularioCertificado kFormaTarmell =
    Forma(14, -3, 10, kItemTarmell, kRodapeTarmell, k125,
          {kContinuaEm<63>, kContinuaEm<100>, kContinuaEm<90>, kContinuaEm<90>});
constexpr LayoutPequeno kTarmell = Membro(kFormaTarmell, kFormaTarmell, kPlanoTarmell, false);

engine::RegistroLayout registro(const LayoutPequeno& L, engine::Mapa rodape) {
  engine::RegistroLayout r = RegistroCertificado(L);
  // The page printer is a hook of the form, so its map comes in separately. The caller must pass
  // the map of that same printer; nothing here checks the pair.
  r.mapas.push_back({"rodape da janela", rodape});
  return r;
}

}  // namespace

void ImpressaoCertificadoAvulsoRulmet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kRulmet, janela);
}
void ImpressaoGuiaTransitoAvulsoBelcor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kBelcor, janela);
}
void ImpressaoGuiaTransitoAvulsoTarmell(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kTarmell, janela);
}

engine::RegistroLayout certificados::RegistroRulmet() {
  return registro(kRulmet, MapaRodapeRulmet());
}
engine::RegistroLayout certificados::RegistroBelcor() {
  return registro(kBelcor, MapaRodapeBelcor());
}
engine::RegistroLayout certificados::RegistroTarmell() {
  return registro(kTarmell, MapaRodapeTarmell());
}

}  // namespace vorna
