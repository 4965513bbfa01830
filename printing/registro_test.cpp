// Every print export of the export table registered, and every registered layout's maps against its form, before
// anything prints; and the check itself on a planted field off the page.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "printing/registro.h"

namespace vorna {
namespace {

using namespace engine;

// The export table's rows: each export's name and its shape without the window type ("window", "slip" ...).
std::map<std::string, std::string> exportacoesDaTabela() {
  std::ifstream tabela(std::string(VORNA_SOURCE_DIR) + "/shell/exports.table");
  EXPECT_TRUE(tabela);
  std::map<std::string, std::string> formas;
  for (std::string linha; std::getline(tabela, linha);) {
    if (linha.empty() || linha[0] == ' ' || linha[0] == '\t') continue;  // what the lines under a row say of it
    std::istringstream campos(linha);
    std::string nome, ordinal, forma;
    if (campos >> nome >> ordinal >> forma && nome[0] != '#') formas[nome] = forma.substr(0, forma.find('('));
  }
  return formas;
}

// The exports that print: they take a window, an owner and a report component, or slips and a component.
bool imprime(const std::string& forma) { return forma == "window" || forma == "owner_printer" || forma == "slip"; }

TEST(Registro, EveryLayoutsMapsFitItsForm) {
  for (const LayoutRegistrado& l : LayoutsRegistrados()) {
    EXPECT_EQ(l.registro().exportacao, nullptr) << l.exportacao << " names its export: the export table does";
    const RegistroLayout r = RegistroDaExportacao(l);
    EXPECT_STREQ(r.exportacao, l.exportacao);
    EXPECT_FALSE(r.mapas.empty()) << l.exportacao;
    for (const std::string& falta : VerificaLayout(r)) ADD_FAILURE() << falta;
  }
}

TEST(Registro, EveryPrintExportOfTheTableIsRegisteredOnceAndNothingElseIs) {
  const std::map<std::string, std::string> formas = exportacoesDaTabela();
  ASSERT_FALSE(formas.empty());
  std::set<std::string> registrados;
  for (const LayoutRegistrado& l : LayoutsRegistrados()) {
    EXPECT_TRUE(registrados.insert(l.exportacao).second) << l.exportacao << " registered twice";
    const auto forma = formas.find(l.exportacao);
    EXPECT_TRUE(forma != formas.end() && imprime(forma->second)) << l.exportacao << " is not a print export";
  }
  for (const auto& [nome, forma] : formas) {
    if (imprime(forma)) {
      EXPECT_TRUE(registrados.count(nome)) << nome << " prints, but registers no layout";
    }
  }
}

constexpr Campo kForaDaPagina[] = {
    {.linha = 67, .coluna = 1, .dado = Lit("X")},                                         // below a 66-line form
    {.linha = 10, .coluna = 75, .dado = Cab("NOME"), .largura = 10, .ajuste = Ajuste::Corta},  // past column 80
    {.linha = 11, .coluna = 3, .dado = Lit("0,00"), .ancora = Ancora::Fim},               // starts before column 1
    {.linha = 12, .coluna = 1, .dado = Cab("VALOR"), .mascara = "\"R$ "},                 // an open quote
    {.linha = 13, .coluna = 5, .dado = Cab("A")},
    {.linha = 13, .coluna = 5, .dado = Cab("B")},                                         // over A, unconditional
    {.linha = 14, .coluna = 5, .dado = Cab("C")},
    {.linha = 14, .coluna = 5, .dado = Cab("D"), .condicao = SeNaoNulo()},                // over C, conditional
    {.linha = 15, .coluna = 1, .dado = Cab("E"), .largura = 130, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Comprimir17},  // 17 cpi: fits
    {.linha = 16, .coluna = 41, .dado = Cab("F"), .largura = 21, .ajuste = Ajuste::Corta, .fonte = FonteImpressao::Expandido},   // expanded
};

TEST(Registro, APlantedFieldOffThePageFailsTheCheck) {
  const RegistroLayout r{.exportacao = "plantado", .geometria = {.linhas = 66, .colunas = 80},
                         .mapas = {{"mapa", kForaDaPagina}}};
  const std::vector<std::string> faltas = VerificaLayout(r);
  ASSERT_EQ(faltas.size(), 6u);
  EXPECT_NE(faltas[0].find("plantado mapa[0]: linha 67"), std::string::npos) << faltas[0];
  EXPECT_NE(faltas[1].find("mapa[1]: colunas 75 a 84"), std::string::npos) << faltas[1];
  EXPECT_NE(faltas[2].find("mapa[2]: colunas 0 a 3"), std::string::npos) << faltas[2];
  EXPECT_NE(faltas[3].find("mapa[3]: máscara"), std::string::npos) << faltas[3];
  EXPECT_NE(faltas[4].find("mapa[5]: outro campo"), std::string::npos) << faltas[4];
  EXPECT_NE(faltas[5].find("mapa[9]: colunas 41 a 82"), std::string::npos) << faltas[5];

  RegistroLayout sobreposto = r;
  sobreposto.mapas = {{"mapa", Mapa(kForaDaPagina).subspan(4, 5)}};
  sobreposto.sobreposicoes = {{13, 5}};
  EXPECT_TRUE(VerificaLayout(sobreposto).empty());
}

// A form that prints below its page on purpose names how many lines; one more is still off the page.
TEST(Registro, LinesBelowThePageAreAllowedOnlyAsFarAsTheFormSays) {
  constexpr Campo kAbaixo[] = {{.linha = 49, .coluna = 1, .dado = Lit("X")},
                               {.linha = 50, .coluna = 1, .dado = Lit("Y")}};
  const RegistroLayout r{.exportacao = "alongado", .geometria = {.linhas = 48, .colunas = 80},
                         .mapas = {{"mapa", kAbaixo}}, .linhasAlemDaPagina = 1};
  const std::vector<std::string> faltas = VerificaLayout(r);
  ASSERT_EQ(faltas.size(), 1u);
  EXPECT_NE(faltas[0].find("alongado mapa[1]: linha 50"), std::string::npos) << faltas[0];
}

// In a printer text form a column is the run of blanks before the field: fields share runs without overlaying, and
// the run plus the width must still fit the line.
TEST(Registro, ATextFormChecksRunsAndWidthsNotPlaces) {
  constexpr Campo kTexto[] = {
      {.linha = 1, .coluna = 0, .dado = Lit("\x1b" "0")},
      {.linha = 2, .coluna = 1, .dado = Cab("A"), .largura = 8, .ajuste = Ajuste::PadLeftSpaces},
      {.linha = 2, .coluna = 1, .dado = Cab("B"), .largura = 38, .ajuste = Ajuste::PadRightCut},
      {.linha = 3, .coluna = 75, .dado = Cab("C"), .largura = 6, .ajuste = Ajuste::PadLeftSpaces},  // to column 81
  };
  const RegistroLayout r{.exportacao = "texto", .geometria = {.linhas = 36, .colunas = 80},
                         .mapas = {{"mapa", kTexto}}, .texto = true};
  const std::vector<std::string> faltas = VerificaLayout(r);
  ASSERT_EQ(faltas.size(), 1u);
  EXPECT_NE(faltas[0].find("texto mapa[3]: colunas 76 a 81"), std::string::npos) << faltas[0];
}

TEST(Registro, MasksThatFormatFloatReads) {
  for (const char* boa : {"", "#,##0.00", "000000", "0.00;-0.00;\"\"", "'R$ '0", "##0.00%"})
    EXPECT_TRUE(MascaraValida(boa)) << boa;
  for (const char* ruim : {"R$", "0;0;0;0", "\"0"}) EXPECT_FALSE(MascaraValida(ruim)) << ruim;
}

}  // namespace
}  // namespace vorna
