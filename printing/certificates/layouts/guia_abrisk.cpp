// The Abrisk plant's transit guide: a smaller form of the Brenvale family's guide. Each goods row starts with the
// product's SIF code, the footer shows the goods' brand where the other guides print the firm, the SIF always comes
// from the row, and the year has two digits. Its footers differ by where they close a page (the column of the
// series "3", of the copies and the pitch of the date line), and its edible form ends the run with the observation
// right below the last goods row.
//
// The non-edible form's block is lines 15 to 26, right above the footer on line 27; it runs the family's own end of
// run.
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/regras.h"

namespace vorna {
namespace {

using namespace certificados;

// ---- item line -------------------------------------------------------------------------------------------------
constexpr std::array<Campo, 5> kItemAbrisk = [] {
  const auto b = LinhaItemBrenvale({.descricao = 20, .peso = 80, .quantidade = 101, .embalagem = 122});
  return std::array<Campo, 5>{{
      {.coluna = 7, .dado = engine::Item("CODIGO_PRODUTO_SIF"), .fonte = FonteImpressao::Comprimir17, .desloca = true},
      b[0], b[1], b[2], b[3]}};
}();

// ---- footers (line, column) ------------------------------------------------------------------------------------
//                            notas     serie     peso      qtde       temp.      embarque  remetente  marca
//                            consig.   SIF       embarc.   transp.    destino    hora      lacre      vias
//                            local     dia       mes       ano
constexpr PosicoesRodape kPosAbrisk = {{
    {27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116}, {29, 40}, {29, 104}, {30, 40},
    {30, 104}, {31, 40}, {31, 104}, {32, 40}, {32, 104}, {33, 40}, {33, 104}, {34, 89},
    {40, 49}, {40, 99}, {40, 113}, {40, 143}}};

constexpr int kVias = 15;        // the copies
constexpr int kLinhaData = 16;   // place, day, month and year: the last four fields

// The footer with the copies at `colunaVias` and the date line in `fonteData`.
constexpr std::array<Campo, 20> RodapeAbrisk(int colunaVias, int fonteData) {
  auto r = RodapeBrenvale(kPosAbrisk, {.serie = engine::PorRegra(SerieGuia), .formatoAno = "yy"});
  r[7].dado = engine::Item("MARCA");
  r[9].dado = engine::Item("SIF");
  r[9].prefixo = "SIF - ";
  r[kVias].coluna = colunaVias;
  for (std::size_t i = kLinhaData; i < r.size(); ++i) r[i].fonte = fonteData;
  return r;
}

// The edible form's page-break footer prints the series "3" at column 60; any other series stays at 53.
constexpr std::array<Campo, 21> kRodapeComestivelQuebra = [] {
  const auto b = RodapeAbrisk(89, FonteImpressao::Comprimir17);
  std::array<Campo, 21> r{};
  for (std::size_t i = 0; i < b.size(); ++i) r[i < 2 ? i : i + 1] = b[i];
  r[1].condicao = engine::SeDiferente(engine::Janela("edSerie"), "1");
  r[2] = {.linha = 27, .coluna = 60, .dado = engine::Lit("3"), .fonte = FonteImpressao::Comprimir17,
          .condicao = engine::SeIgual(engine::Janela("edSerie"), "1"), .desloca = true};
  return r;
}();
constexpr auto kRodapeComestivel = RodapeAbrisk(89, FonteImpressao::Normal10);
constexpr auto kRodapeNaoComestivelQuebraItens = RodapeAbrisk(89, FonteImpressao::Normal10);
constexpr auto kRodapeNaoComestivelQuebraTexto = RodapeAbrisk(104, FonteImpressao::Normal10);
constexpr auto kRodapeNaoComestivelFinal = RodapeAbrisk(104, FonteImpressao::Comprimir17);

// ---- forms -----------------------------------------------------------------------------------------------------
constexpr FormularioCertificado kAbriskComestivel{.primeiraLinha = 15,
                                                  .linhasBloco = 13,
                                                  .item = kItemAbrisk,
                                                  .rodape = kRodapeComestivel,
                                                  .rodapeQuebraItens = kRodapeComestivelQuebra,
                                                  .colunaEnchimento = 7,
                                                  .observacoes = ObservacoesAposItens};
constexpr FormularioCertificado kAbriskNaoComestivel{.primeiraLinha = 15,
                                                     .linhasBloco = 12,
                                                     .item = kItemAbrisk,
                                                     .rodape = kRodapeNaoComestivelQuebraTexto,
                                                     .rodapeQuebraItens = kRodapeNaoComestivelQuebraItens,
                                                     .rodapeFinal = kRodapeNaoComestivelFinal};

constexpr LayoutBrenvale kGuiaAbrisk = Brenvale(kAbriskComestivel, kAbriskNaoComestivel);

}  // namespace

void ImpressaoGuiaTransitoAvulsoAbrisk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaAbrisk, janela);
}

engine::RegistroLayout certificados::RegistroGuiaAbrisk() {
  return RegistroCertificado(kGuiaAbrisk);
}

}  // namespace vorna
