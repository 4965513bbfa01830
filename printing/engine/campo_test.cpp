// Fields and print maps: every source kind, mask, fitting, filter and condition on one small document.
#include <gtest/gtest.h>

#include "printing/engine/campo.h"
#include "printing/engine/formas.h"
#include "printing/engine/passos.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;

// `arg` must not be null, as a std::string is built from it; PorRegra passes null when no argument
// is given.
std::optional<std::string> regraNome(Documento& d, const char* arg) { return std::string(arg) + d.S("NOME"); }
// Stands for a rule that leaves its place empty, which the engine must keep apart from an empty
// text.
std::optional<std::string> regraNada(Documento&, const char*) { return std::nullopt; }
bool sempreFalso(Documento&) { return false; }
// The middle part is NULL, so the joined text shows that its prefix stays while its value adds
// nothing. The table sits at namespace scope because Juncao keeps a pointer to it, not a copy.
constexpr Campo kNomeValor[] = {{.dado = Cab("NOME")}, {.dado = Cab("VAZIO"), .prefixo = " - "},
                                {.dado = Cab("VALOR"), .mascara = "#,##0.00", .prefixo = "/"}};

TEST(Campo, TextOfEverySourceMaskFittingAndCondition) {
  DocumentoTeste doc;
  doc.linhas(2, 7.5);
  doc.janela["ValorExtenso"] = Variant::fromString("mil reais");
  // An unmasked 321 has three characters and a masked one six, which lets the length conditions
  // show that they measure the value and not the printed text.
  doc.Trabalho().Numero = 321;
  // Sheet 2 of 3 is neither the first nor the last, so NaPrimeiraFolha and NaUltimaFolha must fail
  // while ForaDaUltimaFolha and ComVariasFolhas hold.
  doc.Trabalho().Folha = 2;
  doc.FolhasConhecidas(3);
  // The first sum is the one the template's {Soma} token reads, giving "1.234,50" under its mask.
  doc.Trabalho().Soma[0] = 1234.5;
  doc.Trabalho().defineMarca(3, true);
  struct Case {
    Campo campo;
    std::optional<std::string> texto;
  };
  // Some expected texts worked out: "1234,5" has 6 characters, so AlignRight to 8 adds two blanks;
  // "Cliente: " takes 9 of a width of 12 and leaves room for "Jos"; a join is fitted as one text,
  // so its first 6 characters are "José d". In the template "{{x}" ends as "{x}", and the tokens
  // around it print with their own masks.
  const Case cases[] = {
      {{1, 1, Cab("NOME")}, "José da Silva"},
      {{1, 1, Cab("VALOR")}, "1234,5"},
      {{.dado = Cab("VALOR"), .mascara = "###,###,##0.00"}, "1.234,50"},
      {{.dado = Cab("VAZIO"), .mascara = "#0.00"}, "0,00"},                    // NULL is 0 under a mask
      {{.dado = Cab("NOME"), .largura = 4, .ajuste = Ajuste::Corta}, "José"},  // characters, not bytes
      {{.dado = Cab("VALOR"), .mascara = "0.0", .largura = 8, .ajuste = Ajuste::AlignRight}, "  1234,5"},
      {{.dado = Lit("  ab "), .largura = 6, .ajuste = Ajuste::AlignLeft}, "ab "},  // counted on the untrimmed text
      {{.dado = Lit(" ab"), .largura = 5, .ajuste = Ajuste::PadLeftSpaces}, "   ab"},
      {{.dado = Lit(" çb"), .largura = 5, .ajuste = Ajuste::PadRightCut}, " çb  "},
      {{.dado = Cab("NOME"), .largura = 4, .ajuste = Ajuste::PadRightCut}, "José"},
      {{.dado = Cab("NOME"), .filtro = Filtro::StripSpecialChars | Filtro::UpperCase}, "JOSE DA SILVA"},
      {{.dado = Lit("a\r\nb"), .filtro = Filtro::JoinLines}, "a b"},
      // accents go after the lines are joined; upper case comes last and leaves the plain letters
      {{.dado = Lit(" Ação\r\nÜé "), .filtro = Filtro::JoinLines | Filtro::RemoveAccents}, "Acao Ue"},
      {{.dado = Lit("ação"), .filtro = Filtro::RemoveAccents | Filtro::UpperCase}, "ACAO"},
      {{.dado = Cab("NOME"), .largura = 12, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "}, "Cliente: Jos"},
      {{.dado = Item("DESCRICAO")}, "item 1"},
      {{.dado = Janela("ValorExtenso")}, "mil reais"},
      {{.dado = Numero(), .mascara = "000000"}, "000321"},
      {{.dado = Trab(ValorTrabalho::Folha)}, "2"},
      {{.dado = Modelo("Folha {Folha:00} / {TotalFolhas:00} - {{x} {Soma:##,###,##0.00}")},
       "Folha 02 / 03 - {x} 1.234,50"},
      {{.dado = PorRegra(regraNome, "Sr. ")}, "Sr. José da Silva"},
      {{.dado = PorRegra(regraNada)}, std::nullopt},
      {{.dado = Juncao(kNomeValor)}, "José da Silva - /1.234,50"},  // a NULL part leaves its prefix
      {{.dado = Juncao(kNomeValor), .largura = 6, .ajuste = Ajuste::Corta}, "José d"},
      {{.dado = Cab("VALOR"), .condicao = SeNaoZero()}, "1234,5"},
      {{.dado = Cab("VAZIO"), .condicao = SeNaoNulo()}, std::nullopt},
      {{.dado = Lit("x"), .condicao = SeNulo(Cab("VAZIO"))}, "x"},
      {{.dado = Lit("x"), .condicao = SeIgual(Cab("SITUACAO"), "I")}, std::nullopt},
      {{.dado = Lit("x"), .condicao = SeDiferente(Cab("SITUACAO"), "I")}, "x"},
      {{.dado = Lit("x"), .condicao = SeMaiorQueZero(Item("TOTAL"))}, "x"},
      {{.dado = Lit("x"), .condicao = NaPrimeiraFolha()}, std::nullopt},
      {{.dado = Lit("x"), .condicao = ForaDaUltimaFolha()}, "x"},
      {{.dado = Lit("x"), .condicao = NaUltimaFolha()}, std::nullopt},
      {{.dado = Lit("x"), .condicao = ComVariasFolhas()}, "x"},
      {{.dado = Lit("x"), .condicao = SeMarca(3)}, "x"},
      {{.dado = Lit("x"), .condicao = SemMarca(3)}, std::nullopt},
      {{.dado = Lit("x"), .condicao = Se(sempreFalso)}, std::nullopt},
      // lengths in characters of the value's own text: a number as its plain digits, before the field's mask
      {{.dado = Numero(), .mascara = "000000", .condicao = SeComprimentoAte(Numero(), 3)}, "000321"},
      {{.dado = Numero(), .mascara = "000000", .condicao = SeComprimentoAte(Numero(), 2)}, std::nullopt},
      {{.dado = Numero(), .condicao = SeComprimentoAlem(Numero(), 2)}, "321"},
      {{.dado = Numero(), .condicao = SeComprimentoAlem(Numero(), 3)}, std::nullopt},
      {{.dado = Cab("NOME"), .condicao = SeComprimentoAte({}, 13)}, "José da Silva"},
      {{.dado = Cab("NOME"), .condicao = SeComprimentoAlem({}, 13)}, std::nullopt},
      {{.dado = Lit("x"), .condicao = SeComprimentoAte(Cab("VAZIO"), 0)}, "x"},  // NULL is the empty text
  };
  int i = 0;
  // Comparing optionals keeps a field that prints nothing (std::nullopt) apart from one whose text
  // is empty.
  for (const Case& c : cases) EXPECT_EQ(TextoCampo(doc, c.campo), c.texto) << "case " << i++;
}

// Each field refers to something this document lacks, and the error has to carry that name so that
// a wrong map can be traced. The window value is missing because, unlike in the test above, it is
// not set here.
TEST(Campo, MissingColumnsWindowValuesAndQueriesAreNamedInTheError) {
  DocumentoTeste doc;
  const Campo faltas[] = {
      {.dado = Cab("NAO_EXISTE")},
      {.dado = Janela("ValorExtenso")},
      {.dado = Consulta("Q_Fatura", "valor")},
      {.dado = Modelo("{Pagina}")},
  };
  // Runs parallel to `faltas`: the name at an index is the one the error of the field at that
  // index must contain, so both lists change together.
  const char* nomes[] = {"NAO_EXISTE", "ValorExtenso", "Q_Fatura", "Pagina"};
  for (int i = 0; i < 4; ++i) {
    try {
      TextoCampo(doc, faltas[i]);
      // Reached when TextoCampo returns without raising an error, which must fail the test rather
      // than pass unnoticed.
      ADD_FAILURE() << nomes[i];
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(nomes[i]), std::string::npos) << e.what();
    }
  }
}

TEST(Campo, MapPrintsAtItsBaseLineWithFontsAndTheColumnOffset) {
  DocumentoTeste doc;
  doc.rd.Abrir();
  constexpr Campo mapa[] = {
      {0, 10, Lit("fixa")},
      {.linha = 1, .coluna = 5, .dado = Lit("desloca"), .desloca = true},
      {.linha = 2, .coluna = 1, .dado = Lit("expandido"), .fonte = FonteImpressao::Expandido},
      {.linha = 3, .coluna = 1, .dado = Lit("nunca"), .condicao = SeMarca(0)},
  };
  ImprimeMapa(doc, mapa, 40, 7);
  const auto& p = doc.rd.current().placements;
  // An ASSERT, so that a wrong count stops the test before the indexing below runs past the end.
  ASSERT_EQ(p.size(), 3u);
  // A field left at kImp is recorded with font set 0.
  EXPECT_EQ(std::make_tuple(p[0].line, p[0].column, p[0].text, p[0].fonts), std::make_tuple(40, 10, std::string("fixa"), 0));
  EXPECT_EQ(std::make_tuple(p[1].line, p[1].column), std::make_tuple(41, 12));
  EXPECT_EQ(std::make_tuple(p[2].line, p[2].fonts), std::make_tuple(42, 8));
}

// The argument goes unused: the rule reads the number from the working values, so the number has
// to be set before the map is printed.
std::optional<std::string> ultimosSeis(Documento& d, const char*) { return UltimosSeis(d.Trabalho().Numero); }

TEST(Campo, ABoxOfTwoFieldsTakesItsFontFromTheLengthOfTheNumber) {
  constexpr Campo caixa[] = {
      {.linha = 3, .coluna = 86, .dado = Numero(), .mascara = "000000", .fonte = FonteImpressao::Normal10,
       .condicao = SeComprimentoAte(Numero(), 6)},
      {.linha = 3, .coluna = 86, .dado = PorRegra(ultimosSeis), .condicao = SeComprimentoAlem(Numero(), 6)},
  };
  struct Case {
    double numero;
    std::string texto;
    int fonts;  // 0: Imp
  };
  // 999999 and 1000001 stand on either side of the limit: six digits take the mask and Normal10,
  // seven take the rule and the default font. 1000001 also shows that the zeros inside the last
  // six digits are kept: "000001".
  for (const Case& c : {Case{123, "000123", FonteImpressao::Normal10}, Case{999999, "999999", FonteImpressao::Normal10},
                        Case{1000001, "000001", 0}, Case{1234567, "234567", 0}}) {
    // A new document for each number, so the placements counted below belong to that number alone.
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.Trabalho().Numero = c.numero;
    ImprimeMapa(doc, caixa);
    const auto& p = doc.rd.current().placements;
    ASSERT_EQ(p.size(), 1u) << c.numero;
    EXPECT_EQ(std::make_tuple(p[0].line, p[0].column, p[0].text, p[0].fonts), std::make_tuple(3, 86, c.texto, c.fonts))
        << c.numero;
  }
}

TEST(Campo, ATextAnchoredAtItsEndStartsWhereItsLengthPutsIt) {
  DocumentoTeste doc;
  doc.rd.Abrir();
  struct Case {
    Campo campo;
    int coluna;
    std::string texto;
  };
  // Column 80 with 8 characters gives 80 + 1 - 8 = 73. "São" gives 77 + 1 - 3 = 75, where its 4
  // bytes in UTF-8 would give 74. The third field is moved first, 60 + 5 = 65, and its single
  // character then starts where it ends.
  const Case cases[] = {
      {{.linha = 1, .coluna = 80, .dado = Cab("VALOR"), .mascara = "#,##0.00", .ancora = Ancora::Fim}, 73, "1.234,50"},
      {{.linha = 2, .coluna = 77, .dado = Lit("São"), .ancora = Ancora::Fim}, 75, "São"},  // characters, not bytes
      {{.linha = 3, .coluna = 60, .dado = Lit("x"), .desloca = true, .ancora = Ancora::Fim}, 65, "x"},
      {{.linha = 4, .coluna = 9, .dado = Lit("ab"), .ancora = Ancora::Inicio}, 9, "ab"},
  };
  // Each field is printed as a map of one, and offset 5 goes to all of them, though just the field
  // with `desloca` may move.
  for (const Case& c : cases) ImprimeMapa(doc, Mapa(&c.campo, 1), 0, 5);
  const auto placed = doc.placed();
  // The loop below pairs placements with cases by index, so the counts must agree first.
  ASSERT_EQ(placed.size(), std::size(cases));
  for (std::size_t i = 0; i < placed.size(); ++i)
    EXPECT_EQ(placed[i], DocumentoTeste::Placed(1, cases[i].campo.linha, cases[i].coluna, cases[i].texto)) << i;
}

TEST(Campo, SisterFormsTakeTheirOwnPlacesAndLeaveOutWhatTheyDoNotCarry) {
  constexpr CampoFormas<2> tabela[] = {
      {{.dado = Lit("XX")}, {{{6, 108}, {}}}},
      {{.dado = Lit("numero"), .fonte = FonteImpressao::Expandido}, {{{4, 106}, {1, 127}}}},
      {{.dado = Lit("so na segunda")}, {{{}, {0, 12}}}},  // line 0: a map printed at a base line
  };
  constexpr auto primeira = NaForma(tabela, 0);
  constexpr auto segunda = NaForma(tabela, 1);
  // Three rows give two fields per form, as each form leaves one out; a wrong count fails at
  // compile time.
  static_assert(primeira.n == 2 && segunda.n == 2);
  // `Mapa` is a span and owns nothing, so `primeira` and `segunda` must outlive these views.
  const Mapa m1 = primeira, m2 = segunda;
  EXPECT_EQ(std::make_tuple(m1[0].linha, m1[0].coluna, std::string(m1[0].dado.nome)), std::make_tuple(6, 108, std::string("XX")));
  EXPECT_EQ(std::make_tuple(m1[1].linha, m1[1].coluna, m1[1].fonte), std::make_tuple(4, 106, FonteImpressao::Expandido));
  // The first row has no place in the second form, so "numero" moves up to index 0 there, with the
  // font it shares with the first form.
  EXPECT_EQ(std::make_tuple(m2[0].linha, m2[0].coluna, m2[0].fonte), std::make_tuple(1, 127, FonteImpressao::Expandido));
  EXPECT_EQ(std::make_tuple(m2[1].linha, m2[1].coluna), std::make_tuple(0, 12));

  // A map that repeats another's fields after its own: the fields each form carries, in order.
  constexpr auto junta = Junta(NaForma(tabela, 0), NaForma(tabela, 1));
  static_assert(junta.n == 4);
  const Mapa j = junta;
  // Index 1 is the first form's last field, and indexes 2 and 3 are the second form's, which shows
  // that the maps are appended in argument order.
  EXPECT_EQ(std::make_tuple(j[1].coluna, j[2].coluna, j[3].coluna), std::make_tuple(106, 127, 12));
}

}  // namespace
}  // namespace vorna::engine
