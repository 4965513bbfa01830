// Form blocks from places records: which boxes a form has, where, in which order, and the voided twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"
#include "printing/engine/catalogo.h"

namespace vorna::engine {
namespace {

// Yields no value; the tests never print, so the part that counts is the argument given to
// PorRegra, which Descreve shows as the field's name.
std::optional<std::string> regra(Documento&, const char*) { return std::nullopt; }

// The freight mask "0.00" differs from the value mask "#,##0.00" on purpose of the checks below:
// if a block put the general mask on the freight box, the mask comparison would fail.
constexpr FormatoNota kFormato{.cfop = PorRegra(regra, "cfop"),
                               .documento = PorRegra(regra, "documento"),
                               .inscricao = PorRegra(regra, "inscricao"),
                               .frete = {.dado = Cab("FRETE"), .mascara = "0.00"},
                               .mascaraValor = "#,##0.00",
                               .mascaraPeso = "0.0",
                               .volumes = SeNaoZero()};

// Each field as "line,column:name", the name being the column, literal, rule argument or query column it prints.
std::string Descreve(const Campo& c) {
  // A query field holds the query's name in `nome` and the column in `coluna`, so the column is
  // taken for it. A field that prints a working value has no name at all; the null guard then
  // leaves the text after the colon empty, as in "0,10:".
  const char* nome = c.dado.origem == Origem::Consulta ? c.dado.coluna : c.dado.nome;
  return std::to_string(c.linha) + "," + std::to_string(c.coluna) + ":" + (nome ? nome : "");
}
// Keeps the fields in the block's order, so comparing the whole vector checks printing order and
// absent boxes as well as places.
std::vector<std::string> Descreve(Mapa mapa) {
  std::vector<std::string> out;
  for (const Campo& c : mapa) out.push_back(Descreve(c));
  return out;
}

// A small foot: the ICMS boxes, the freight, the carrier's name, the volumes and the weights; no other box.
constexpr LugaresFecho kPequeno{.baseIcms = {1, 10}, .icms = {1, 20}, .baseSubstituicao = {1, 30},
                                .frete = {2, 10}, .transportadora = {3, 2}, .volumes = {4, 5},
                                .pesoBruto = {4, 40}, .pesoLiquido = {4, 50}};

// Boxes without a place in kPequeno, such as the plate or the total, give no field. With
// `substituicao` left off, the box at 1,30 prints 0,00 in place of a column.
TEST(Catalogo, AFootHasTheBoxesItsRecordPlacesInTheRecordsOrder) {
  const auto fecho = Fecho(kPequeno, kFormato);
  EXPECT_EQ(Descreve(fecho), (std::vector<std::string>{"1,10:BASE_ICMS", "1,20:IMPOSTO_ICMS", "1,30:0,00",
                                                       "2,10:FRETE", "3,2:RAZAO_SOCIAL_TRANSPORTADORA",
                                                       "4,5:QUANTIDADE_VOLUMES", "4,40:PESO_BRUTO",
                                                       "4,50:PESO_LIQUIDO"}));
  const Mapa m = fecho;
  EXPECT_STREQ(m[0].mascara, "#,##0.00");
  EXPECT_STREQ(m[3].mascara, "0.00");  // the family's freight box keeps its own mask
  EXPECT_EQ(m[5].condicao.tipo, Condicao::Tipo::NaoZero);
  // No `larguraPeso` in the record means width 0 and no adjustment; the next test sets it and gets
  // both.
  EXPECT_EQ(m[6].largura, 0);
  EXPECT_EQ(m[6].ajuste, Ajuste::Nenhum);
}

TEST(Catalogo, WhatAFormPrintsDifferentlyIsDataOfItsRecord) {
  LugaresFecho l = kPequeno;
  l.substituicao = true;
  l.larguraPeso = 10;
  l.fontePlaca = FonteImpressao::Comprimir12;
  l.placa = {3, 60};
  // The plate comes after the carrier's name, so it takes index 5 and pushes the later boxes on by
  // one: the volumes go from 5 to 6 and the gross weight from 6 to 7.
  const auto fecho = Fecho(l, kFormato);
  const Mapa m = fecho;
  EXPECT_EQ(Descreve(m[2]), "1,30:BASE_ICMS_SUBSTITUICAO");
  EXPECT_STREQ(m[2].mascara, "#,##0.00");
  EXPECT_EQ(Descreve(m[5]), "3,60:PLACA_VEICULO");
  EXPECT_EQ(m[5].fonte, FonteImpressao::Comprimir12);
  EXPECT_EQ(m[7].largura, 10);
  // Giving the weights a width also right-aligns them, with no separate setting in the record.
  EXPECT_EQ(m[7].ajuste, Ajuste::AlignRight);
}

TEST(Catalogo, AMovedBoxPrintsJustBeforeTheBoxItNames) {
  // The moves apply one after another, each to the result of the one before. From natureza, cfop,
  // nome, inscricao, hora, the first gives natureza, cfop, hora, nome, inscricao and the second
  // cfop, natureza, hora, nome, inscricao. Swapping the two entries would leave natureza at the
  // end.
  static constexpr Antes<LugaresCliente> kMoves[] = {{&LugaresCliente::hora, &LugaresCliente::nome},
                                              {&LugaresCliente::natureza, &LugaresCliente::hora}};
  constexpr LugaresCliente l{.natureza = {1, 1}, .cfop = {1, 40}, .nome = {2, 1}, .inscricao = {3, 50},
                             .hora = {3, 70}, .larguraNatureza = 28, .fonteNatureza = FonteImpressao::Comprimir17, .antes = kMoves};
  const auto cliente = Cliente(l, kFormato);
  EXPECT_EQ(Descreve(cliente), (std::vector<std::string>{"1,40:cfop", "1,1:DESCRICAO_NATUREZA_OPERACAO",
                                                         "3,70:HORA_SAIDA", "2,1:NOME_CLIENTE",
                                                         "3,50:inscricao"}));
  const Mapa m = cliente;
  // Width and font travel with the moved box: the operation is now at index 1 and still has its
  // own.
  EXPECT_EQ(m[1].largura, 28);
  EXPECT_EQ(m[1].fonte, FonteImpressao::Comprimir17);

  // Moving a box before the box the form prints next after it changes nothing on paper.
  static constexpr Antes<LugaresCliente> kNada[] = {{&LugaresCliente::nome, &LugaresCliente::inscricao}};
  LugaresCliente semMudanca = l;
  semMudanca.antes = kNada;
  // This also pins the block's own order, the one the moves above start from.
  EXPECT_EQ(Descreve(Cliente(semMudanca, kFormato)),
            (std::vector<std::string>{"1,1:DESCRICAO_NATUREZA_OPERACAO", "1,40:cfop", "2,1:NOME_CLIENTE",
                                      "3,50:inscricao", "3,70:HORA_SAIDA"}));
}

TEST(Catalogo, AMoveOfABoxTheBlockDoesNotHaveIsRefused) {
  // A null member pointer matches no box of the block. The error comes when the block is built,
  // before anything could be printed.
  static const Antes<LugaresCliente> kErrada[] = {{nullptr, &LugaresCliente::nome}};
  LugaresCliente l{.nome = {2, 1}};
  l.antes = kErrada;
  EXPECT_THROW(Cliente(l, kFormato), std::logic_error);
}

TEST(Catalogo, TheVoidedTwinFillsTheNamedBoxesAtTheRecordsPlacesInTheListsOrder) {
  using F = LugaresFecho;
  // The list's order wins over the block's, so the carrier comes before the ICMS base. An entry
  // without a text gets eight asterisks, and one with a text prints just that.
  constexpr Asterisco<F> kCaixas[] = {{&F::transportadora, "****"}, {&F::baseIcms}, {&F::cgc}, {&F::volumes, "*"}};
  const auto anulado = Anulado(kPequeno, kCaixas);
  // The record has no tax-number box: it is left out.
  EXPECT_EQ(Descreve(anulado), (std::vector<std::string>{"3,2:****", "1,10:********", "4,5:*"}));
  // The twin's boxes are literals, so their text comes from the list and not from the document's
  // columns.
  EXPECT_EQ(Mapa(anulado)[0].dado.origem, Origem::Literal);
}

TEST(Catalogo, InstalmentRowsAndCarryLabels) {
  // `largura` covers the title number and `larguraValor` the amount alone, so the checks expect 20
  // and 12. A width brings right alignment with it; the record further down gives none and gets no
  // adjustment.
  const auto parcela = Parcela({.numero = {0, 5}, .vencimento = {1, 5}, .valor = {2, 5}, .largura = 20,
                                .larguraValor = 12, .desloca = true},
                               kFormato);
  const Mapa p = parcela;
  EXPECT_EQ(Descreve(p), (std::vector<std::string>{"0,5:numero_titulo", "1,5:data_vencimento", "2,5:valor"}));
  EXPECT_EQ(p[0].largura, 20);
  EXPECT_EQ(p[0].ajuste, Ajuste::AlignRight);
  EXPECT_EQ(p[2].largura, 12);
  EXPECT_STREQ(p[2].mascara, "#,##0.00");
  EXPECT_TRUE(p[1].desloca);
  EXPECT_EQ(Parcela({.numero = {0, 5}, .vencimento = {0, 20}, .valor = {0, 40}}, kFormato).campos[1].ajuste,
            Ajuste::Nenhum);

  // One text: the label as the prefix of the carried total.
  const auto junto = RotuloTransporte({.rotulo = {0, 10}, .texto = "A TRANSPORTAR.... ", .mascara = "0.00"});
  // No place is given for `valor`, so label and total share a single field. Its name is empty
  // because it prints a working value, Soma unless the record says otherwise, and the label is
  // found in the prefix.
  ASSERT_EQ(junto.n, 1u);
  EXPECT_EQ(Descreve(junto.campos[0]), "0,10:");
  EXPECT_EQ(junto.campos[0].dado.trabalho, ValorTrabalho::Soma);
  EXPECT_STREQ(junto.campos[0].prefixo, "A TRANSPORTAR.... ");

  // Two places: the label, then the total padded to its width, both in the label's font.
  const auto separado = RotuloTransporte({.rotulo = {0, 8}, .valor = {0, 66}, .texto = "DE TRANSPORTE....",
                                    .mascara = "0.00", .largura = 9, .fonte = FonteImpressao::Comprimir12, .soma = ValorTrabalho::Soma2});
  // Giving `valor` a place splits the label from the total: the label becomes a literal of its own
  // and the total goes to column 66, padded with spaces on the left to 9.
  ASSERT_EQ(separado.n, 2u);
  EXPECT_EQ(Descreve(separado.campos[0]), "0,8:DE TRANSPORTE....");
  EXPECT_EQ(separado.campos[1].coluna, 66);
  EXPECT_EQ(separado.campos[1].dado.trabalho, ValorTrabalho::Soma2);
  EXPECT_EQ(separado.campos[1].ajuste, Ajuste::PadLeftSpaces);
  EXPECT_EQ(separado.campos[1].fonte, FonteImpressao::Comprimir12);
  EXPECT_EQ(separado.campos[0].fonte, FonteImpressao::Comprimir12);
}


// ---- a family's header columns and a form's own boxes ------------------------------------------------------------

TEST(Catalogo, AFamilyNamesTheHeadersColumnsItsStatementGives) {
  // A copy of the shared format with three header columns renamed. The same places are then read
  // with kFormato itself, to show the names used when a family gives none.
  FormatoNota f = kFormato;
  f.nome = Cab("RAZAO_SOCIAL_CLIENTE");
  f.saida = Cab("DATA_ENTRADA");
  f.hora = Cab("HORA_ENTRADA");
  constexpr LugaresCliente l{.nome = {2, 1}, .saida = {3, 60}, .hora = {4, 60}};
  EXPECT_EQ(Descreve(Cliente(l, f)),
            (std::vector<std::string>{"2,1:RAZAO_SOCIAL_CLIENTE", "3,60:DATA_ENTRADA", "4,60:HORA_ENTRADA"}));
  EXPECT_EQ(Descreve(Cliente(l, kFormato)),
            (std::vector<std::string>{"2,1:NOME_CLIENTE", "3,60:DATA_SAIDA", "4,60:HORA_SAIDA"}));
}

TEST(Catalogo, AFormsOwnBoxReplacesTheBlocksFieldOrPrintsAgainJustAfterIt) {
  using F = LugaresFecho;
  // The two conditions are opposites on the same column, so for a given document one of the two
  // ICMS fields below prints: at the block's place when A is "1", otherwise at 1,25.
  constexpr Condicao kSeA = SeIgual(Cab("A"), "1");
  constexpr Condicao kSeB = SeDiferente(Cab("A"), "1");
  // An entry without a place takes over the block's field where it stands. An entry with a place
  // of its own is added right after that box, here at 1,25 behind 1,20.
  static constexpr Propria<F> kProprias[] = {
      {&F::icms, {.dado = Cab("OUTRO_ICMS"), .largura = 9, .fonte = FonteImpressao::Comprimir12, .condicao = kSeA}},
      {&F::icms, {.dado = Cab("OUTRO_ICMS"), .condicao = kSeB}, {1, 25}},
      {&F::cgc, {.dado = Cab("NADA")}},  // a box the form does not have stays out
  };
  LugaresFecho l = kPequeno;
  l.proprias = kProprias;
  const auto fecho = Fecho(l, kFormato);
  EXPECT_EQ(Descreve(fecho), (std::vector<std::string>{"1,10:BASE_ICMS", "1,20:OUTRO_ICMS", "1,25:OUTRO_ICMS",
                                                       "1,30:0,00", "2,10:FRETE", "3,2:RAZAO_SOCIAL_TRANSPORTADORA",
                                                       "4,5:QUANTIDADE_VOLUMES", "4,40:PESO_BRUTO",
                                                       "4,50:PESO_LIQUIDO"}));
  const Mapa m = fecho;
  EXPECT_EQ(m[1].largura, 9);
  EXPECT_EQ(m[1].fonte, FonteImpressao::Comprimir12);
  EXPECT_EQ(m[1].mascara, nullptr);  // the form's field whole, not merged with the block's
  EXPECT_EQ(m[1].condicao.tipo, kSeA.tipo);
  EXPECT_EQ(m[2].condicao.tipo, kSeB.tipo);

  // More second places than the block has room for are refused.
  static constexpr Propria<F> kDemais[] = {{&F::icms, {}, {1, 1}}, {&F::icms, {}, {1, 2}}, {&F::icms, {}, {1, 3}},
                                           {&F::icms, {}, {1, 4}}, {&F::icms, {}, {1, 5}}};
  // Every box in the list below gets a place, 24 in all, so that unused boxes leave no spare room
  // for the five extra places. The fields in kDemais are empty because only their number matters.
  LugaresFecho cheio;
  for (Lugar F::*c : {&F::baseIcms, &F::icms, &F::baseSubstituicao, &F::icmsSubstituicao, &F::produtos, &F::frete,
                      &F::seguro, &F::despesas, &F::ipi, &F::total, &F::transportadora, &F::tipoFrete, &F::placa,
                      &F::cgc, &F::endereco, &F::cidade, &F::uf, &F::inscricao, &F::volumes, &F::especie, &F::marca,
                      &F::pesoBruto, &F::pesoLiquido, &F::pedido})
    cheio.*c = {1, 1};
  cheio.proprias = kDemais;
  EXPECT_THROW(Fecho(cheio, kFormato), std::logic_error);
}

// A form whose query names the substitution's amount its own way, cuts the carrier's city, reads the instalments
// under another name and prints its foot in a pitch of its own (the plate keeping its font).
TEST(Catalogo, AFormsOwnNamesWidthsAndFontAreDataOfItsRecord) {
  // With the added boxes the order is base 0, ICMS 1, substitution base 2, its amount 3, freight
  // 4, carrier 5, plate 6, city 7, then volumes and weights; the indexes below rely on it.
  LugaresFecho l = kPequeno;
  l.substituicao = true;
  l.icmsSubstituicao = {1, 40};
  l.colunaIcmsSubstituicao = "VALOR_ICMS_SUBSTITUICAO";
  l.cidade = {3, 30};
  l.larguraCidade = 18;
  l.placa = {3, 60};
  l.fontePlaca = FonteImpressao::Comprimir12;
  // ComFonte gives the font to the fields that have none of their own, so the plate, set to
  // Comprimir12, stays as it was.
  const auto fecho = ComFonte(Fecho(l, kFormato), FonteImpressao::Italico);
  const Mapa m = fecho;
  EXPECT_EQ(Descreve(m[3]), "1,40:VALOR_ICMS_SUBSTITUICAO");
  EXPECT_EQ(Descreve(m[6]), "3,60:PLACA_VEICULO");
  EXPECT_EQ(m[6].fonte, FonteImpressao::Comprimir12);
  EXPECT_EQ(Descreve(m[7]), "3,30:CIDADE_TRANSPORTADORA");
  EXPECT_EQ(m[7].largura, 18);
  // A width on the city cuts the text, unlike a width on the weights, which aligns it.
  EXPECT_EQ(m[7].ajuste, Ajuste::Corta);
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (i != 6) {
      EXPECT_EQ(m[i].fonte, FonteImpressao::Italico) << Descreve(m[i]);
    }
  }
  // Without ComFonte a field keeps kImp, the mark for no font of its own.
  EXPECT_EQ(Mapa(Fecho(kPequeno, kFormato))[0].fonte, kImp);

  const auto parcela = Parcela({.numero = {0, 5}, .vencimento = {0, 20}, .valor = {0, 40}, .consulta = "Parcelas"},
                               kFormato);
  // Descreve shows the column of a query field, so the query's name has to be read from
  // `dado.nome` directly.
  for (const Campo& c : Mapa(parcela)) EXPECT_STREQ(c.dado.nome, "Parcelas");
}

// A form that cleans its data texts filters the names and places of the header and of the carrier, never its codes,
// numbers or dates.
TEST(Catalogo, AFormThatCleansItsTextsFiltersNamesAndPlacesOnly) {
  // The CFOP, issue date, postal code, phone and state are placed as counterexamples: they must
  // come out without a filter although the record asks for one.
  const LugaresCliente cliente{.natureza = {1, 1}, .cfop = {1, 30}, .nome = {2, 1}, .emissao = {2, 60},
                               .endereco = {3, 1}, .bairro = {3, 40}, .cep = {3, 60}, .cidade = {4, 1},
                               .fone = {4, 30}, .uf = {4, 50}, .filtroTextos = Filtro::StripSpecialChars};
  LugaresFecho fecho = kPequeno;
  fecho.endereco = {5, 2};
  fecho.cidade = {5, 40};
  fecho.uf = {5, 60};
  fecho.filtroTextos = Filtro::StripSpecialChars;
  const std::vector<std::string> filtrados = {"DESCRICAO_NATUREZA_OPERACAO", "NOME_CLIENTE", "ENDERECO_CLIENTE",
                                              "BAIRRO_CLIENTE", "CIDADE_CLIENTE", "RAZAO_SOCIAL_TRANSPORTADORA",
                                              "ENDERECO_TRANSPORTADORA", "CIDADE_TRANSPORTADORA"};
  const auto c = Cliente(cliente, kFormato);
  const auto f = Fecho(fecho, kFormato);
  for (Mapa m : {Mapa(c), Mapa(f)})
    for (const Campo& campo : m) {
      // The null test must come first, since std::find would otherwise compare a std::string with
      // a null pointer.
      const bool filtrado = campo.dado.nome != nullptr &&
                            std::find(filtrados.begin(), filtrados.end(), campo.dado.nome) != filtrados.end();
      EXPECT_EQ(campo.filtro, filtrado ? Filtro::StripSpecialChars : Filtro::Nenhum) << Descreve(campo);
    }
  // The record sets no `larguraNatureza`, so 40 is the width the block uses by itself.
  EXPECT_EQ(Mapa(c)[0].largura, 40);  // the operation is still cut after its filter
  const auto semFiltro = Cliente({.nome = {2, 1}}, kFormato);
  for (const Campo& campo : Mapa(semFiltro)) EXPECT_EQ(campo.filtro, Filtro::Nenhum);
}

}  // namespace
}  // namespace vorna::engine
