// The two-list item loop alone, on products and services of a test table: where each row and each carry label falls,
// the service text that waits for the next pass or sheet, the withholding line, and the held-back last product.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/engine/duas_listas.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;
using Placed = DocumentoTeste::Placed;

constexpr Campo kProduto[] = {{0, 125, Item("VALOR_TOTAL"), "###,###,##0.00"}};
constexpr Campo kServico[] = {{0, 125, Consulta("Servicos", "VALOR_TOTAL"), "###,###,##0.00"}};
constexpr Campo kRetencaoPartes[] = {
    {.dado = Lit("IR ")}, {.dado = Consulta("Servicos", "IRRF"), .mascara = "#0"}, {.dado = Lit("% : ")},
    {.dado = Trab(ValorTrabalho::Soma3), .mascara = "###,###,##0.00"}};
constexpr Campo kRetencao[] = {{.coluna = 8, .dado = Juncao(kRetencaoPartes), .fonte = 32}};
constexpr Campo kATransportarProdutos[] = {{0, 28, Modelo("AT P {Soma:##,###,##0.00}")}};
constexpr Campo kDeTransporteProdutos[] = {{0, 8, Modelo("DT P {Soma:###,###,##0.00}")}};
constexpr Campo kATransportarServicos[] = {{0, 28, Modelo("AT S {Soma2:##,###,##0.00}")}};
constexpr Campo kDeTransporteServicos[] = {{0, 2, Modelo("DT S {Soma2:###,###,##0.00}")}};

// Products from line 30 (26 on a continuation sheet), services from line 52.
constexpr Quebra kQuebra = Transporta(kDuasListas, {.areas = {{{.linhaInicial = 29,
                                                                 .aTransportar = kATransportarProdutos,
                                                                 .deTransporte = kDeTransporteProdutos,
                                                                 .linhaContinuacao = 25},
                                                                {.linhaInicial = 51,
                                                                 .aTransportar = kATransportarServicos,
                                                                 .deTransporte = kDeTransporteServicos}}}});
constexpr DuasListas kListas{.produto = kProduto, .servicos = "Servicos", .servico = kServico, .retencao = kRetencao};

struct Linha {
  const char* tipo;  // "P" or "S"
  std::string descricao;
  double total = 1;
  double irrf = 0;
  const char* tipo2 = "I";  // "D": a discount row
};

// Runs the loop over the rows, in order, each list by its own.
std::vector<Placed> corre(DocumentoTeste& doc, const std::vector<Linha>& linhas, int* folhas = nullptr,
                          const DuasListas& listas = kListas) {
  doc.connection->execute(
      "CREATE TABLE VORNA.TESTE_LISTA (N NUMBER, TIPO VARCHAR2(1), DESCRICAO VARCHAR2(400), VALOR_TOTAL NUMBER, "
      "IRRF NUMBER, TIPO_LINHA VARCHAR2(1))");
  int n = 0;
  for (const Linha& l : linhas)
    doc.connection->execute("INSERT INTO VORNA.TESTE_LISTA VALUES (" + std::to_string(++n) + ", '" + l.tipo + "', '" +
                            l.descricao + "', " + std::to_string(l.total) + ", " + std::to_string(l.irrf) + ", '" + l.tipo2 +
                            "')");
  doc.connection->commit();
  doc.itens.Close();
  doc.itens.SQL().Clear();
  doc.itens.SQL().Add("SELECT * FROM VORNA.TESTE_LISTA WHERE TIPO IN ('P', 'T') ORDER BY N");
  doc.itens.Open();
  auto servicos = std::make_unique<TQuery>();
  servicos->setDatabaseName("Data_Base");
  servicos->SQL().Add("SELECT * FROM VORNA.TESTE_LISTA WHERE TIPO = 'S' ORDER BY N");
  servicos->Open();
  doc.consultas["Servicos"] = std::move(servicos);
  doc.rd.Abrir();
  Corpo corpo(doc, kQuebra);
  corpo.Inicia();
  ImprimeDuasListas(doc, corpo, listas);
  if (folhas) *folhas = doc.rd.current().sheets;
  return doc.placed();
}

std::vector<Linha> produtos(int n, const std::string& nome = "p") {
  std::vector<Linha> l;
  for (int i = 1; i <= n; ++i) l.push_back({"P", nome + std::to_string(i)});
  return l;
}
std::vector<Linha> servicos(int n) {
  std::vector<Linha> l;
  for (int i = 1; i <= n; ++i) l.push_back({"S", "s" + std::to_string(i)});
  return l;
}
std::vector<Linha> junta(std::vector<Linha> a, const std::vector<Linha>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool tem(const std::vector<Placed>& p, const Placed& x) { return std::find(p.begin(), p.end(), x) != p.end(); }

TEST(DuasListas, RowsAndLabelsAtTheirPlaces) {
  struct Caso {
    const char* nome;
    std::vector<Linha> linhas;
    int folhas;
    std::vector<Placed> esperados;
    std::vector<std::string> ausentes{};
  } casos[] = {
      {"ten products fill one sheet, no label", produtos(10), 1, {{1, 30, 16, "p1"}, {1, 39, 16, "p10"}},
       {"AT P", "DT P"}},
      {"the eleventh product under the brought-forward line", produtos(11), 2,
       {{1, 39, 16, "p10"}, {1, 40, 28, "AT P 10,00"}, {2, 26, 8, "DT P 10,00"}, {2, 27, 16, "p11"}}},
      {"six services: five a sheet", servicos(6), 2,
       {{1, 52, 20, "s1"}, {1, 56, 20, "s5"}, {1, 57, 28, "AT S 5,00"}, {2, 52, 2, "DT S 5,00"}, {2, 53, 20, "s6"}},
       {"AT P"}},
      {"a 100-character product on three lines", {{"P", std::string(45, 'a') + std::string(45, 'b') + "cccccccccc"}}, 1,
       {{1, 30, 16, std::string(45, 'a')}, {1, 31, 16, std::string(45, 'b')}, {1, 32, 16, "cccccccccc"}}},
      // The slice of the tenth product's description is counted before the step: it goes to the next sheet.
      {"a description slice after the full sheet",
       junta(produtos(9), {{"P", std::string(45, 'x') + "yy"}, {"P", "last"}}), 2,
       {{1, 39, 16, std::string(45, 'x')}, {1, 40, 28, "AT P 10,00"}, {2, 26, 8, "DT P 10,00"}, {2, 27, 16, "yy"},
        {2, 28, 16, "last"}}},
      // Only the second line of a pass goes through RemoveAccents (the cleaning leaves "ü" as it is).
      {"a 170-character service: three lines, then the withholding",
       {{"S", "ü" + std::string(79, 'a') + "ü" + std::string(79, 'b') + "cccccccccc", 200, 1}}, 1,
       {{1, 52, 20, "ü" + std::string(79, 'a')}, {1, 53, 20, "u" + std::string(79, 'b')}, {1, 54, 20, "cccccccccc"},
        {1, 55, 8, "IR 1% : 2,00"}}},
      {"the withholding runs over the services",
       {{"S", "s1", 100, 2}, {"S", "s2", 300, 1}}, 1,
       {{1, 53, 8, "IR 2% : 2,00"}, {1, 54, 20, "s2"}, {1, 55, 8, "IR 1% : 5,00"}}},
      // A rest on the pass's last place waits for the next sheet; the label goes under that line, not over it.
      {"a service text waits for the next sheet",
       junta(servicos(4), {{"S", std::string(80, 'a') + "rest"}}), 2,
       {{1, 56, 20, std::string(80, 'a')}, {1, 57, 28, "AT S 5,00"}, {2, 52, 2, "DT S 5,00"}, {2, 53, 20, "rest"}}},
      {"a single character waits for the next pass",
       {{"S", std::string(160, 'a') + "z"}, {"S", "next"}}, 1,
       {{1, 53, 20, std::string(80, 'a')}, {1, 54, 20, "z"}, {1, 55, 20, "next"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DocumentoTeste doc;
    int folhas = 0;
    const std::vector<Placed> p = corre(doc, c.linhas, &folhas);
    EXPECT_EQ(folhas, c.folhas);
    for (const Placed& x : c.esperados) EXPECT_TRUE(tem(p, x)) << std::get<0>(x) << "/" << std::get<1>(x) << "/"
                                                               << std::get<2>(x) << " " << std::get<3>(x);
    for (const std::string& a : c.ausentes)
      EXPECT_TRUE(std::none_of(p.begin(), p.end(), [&](const Placed& x) { return std::get<3>(x).rfind(a, 0) == 0; }))
          << a;
  }
}

// The last product line waits while more than twelve services are to come; the services go on all the same, and
// every row prints once.
TEST(DuasListas, TheHeldBackLastProductEnds) {
  DocumentoTeste doc;
  const std::vector<Placed> p = corre(doc, junta(produtos(1, "prod"), servicos(13)));
  std::vector<std::string> impressos;
  for (const Placed& x : p)
    if (std::get<2>(x) == 16 || std::get<2>(x) == 20) impressos.push_back(std::get<3>(x));
  std::vector<std::string> lidos = {"prod1"};
  for (int i = 1; i <= 13; ++i) lidos.push_back("s" + std::to_string(i));
  std::sort(impressos.begin(), impressos.end());
  std::sort(lidos.begin(), lidos.end());
  EXPECT_EQ(impressos, lidos);
  // Five services on the first sheet, then the product with the twelve that remain.
  EXPECT_TRUE(tem(p, {1, 56, 20, "s5"}));
  EXPECT_TRUE(tem(p, {2, 26, 16, "prod1"}));
}

// A form whose description goes on in wider lines than its first, and whose products query holds rows ("T") that
// only keep a product line for a text printed after the items.
bool linhaDeTexto(TQuery& q) { return q.FieldByName("TIPO").AsString() == "T"; }
constexpr DuasListas kListasLargas{.produto = kProduto,
                                   .colunaDescricao = 8,
                                   .larguraDescricao = 27,
                                   .fatiasDescricao = 4,
                                   .servicos = "Servicos",
                                   .servico = kServico,
                                   .retencao = kRetencao,
                                   .larguraContinuacao = 32,
                                   .linhasDescricao = 7,
                                   .fonteDescricao = 32,
                                   .semProduto = linhaDeTexto};

TEST(DuasListas, FurtherDescriptionLinesAndTextRows) {
  const std::string cem = std::string(27, 'a') + std::string(32, 'b') + std::string(32, 'c') + "ddddddddd";
  std::string longa;
  for (char c = 'a'; c < 'h'; ++c) longa += std::string(c == 'a' ? 27 : 32, c);
  struct Caso {
    const char* nome;
    std::vector<Linha> linhas;
    int folhas;
    std::vector<Placed> esperados;
    std::vector<std::string> ausentes{};
  } casos[] = {
      {"100 characters on four lines", {{"P", cem}}, 1,
       {{1, 30, 8, std::string(27, 'a')}, {1, 31, 8, std::string(32, 'b')}, {1, 32, 8, std::string(32, 'c')},
        {1, 33, 8, "ddddddddd"}}},
      {"seven lines at most", {{"P", longa + "zzz"}, {"P", "next"}}, 1,
       {{1, 30, 8, std::string(27, 'a')}, {1, 36, 8, std::string(32, 'g')}, {1, 37, 8, "next"}}, {"zzz"}},
      {"text rows keep their lines, print nothing and take no place",
       junta(produtos(9), {{"T", "", 0}, {"T", "", 0}, {"P", "p10"}, {"P", "p11"}}), 2,
       {{1, 38, 8, "p9"}, {1, 41, 8, "p10"}, {1, 42, 28, "AT P 10,00"}, {2, 27, 8, "p11"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DocumentoTeste doc;
    int folhas = 0;
    const std::vector<Placed> p = corre(doc, c.linhas, &folhas, kListasLargas);
    EXPECT_EQ(folhas, c.folhas);
    // The text rows' lines of the third case stay empty (their zero total included).
    EXPECT_TRUE(std::none_of(p.begin(), p.end(), [](const Placed& x) {
      return std::get<0>(x) == 1 && (std::get<1>(x) == 39 || std::get<1>(x) == 40);
    }));
    for (const Placed& x : c.esperados) EXPECT_TRUE(tem(p, x)) << std::get<0>(x) << "/" << std::get<1>(x) << "/"
                                                               << std::get<2>(x) << " " << std::get<3>(x);
    for (const std::string& a : c.ausentes)
      EXPECT_TRUE(std::none_of(p.begin(), p.end(),
                               [&](const Placed& x) { return std::get<3>(x).find(a) != std::string::npos; }))
          << a;
  }
}

// A form whose lists end with discount rows, whose pass holds thirteen first lines and may end on a second one, whose
// descriptions lose their accents, and that prints a text in the services' area after each pass.
constexpr Campo kDescontoProduto[] = {{0, 8, Item("DESCRICAO")}};
constexpr Campo kDescontoServico[] = {{0, 8, Consulta("Servicos", "DESCRICAO")}};
void textoAposServicos(Documento& doc, Corpo& corpo) { doc.Imp(corpo.LinhaDaArea(1) + 1, 7, "obs"); }
constexpr DuasListas kComDescontos{.produto = kProduto,
                                   .colunaDescricao = 8,
                                   .fatiasDescricao = 5,
                                   .limiteProdutos = 12,
                                   .servicos = "Servicos",
                                   .servico = kServico,
                                   .colunaServico = 5,
                                   .larguraServico = 45,
                                   .passes = 13,
                                   .colunaTipo = "TIPO_LINHA",
                                   .descontoProduto = kDescontoProduto,
                                   .descontoServico = kDescontoServico,
                                   .fatiasNaContagem = 4,
                                   .filtroProduto = Filtro::StripSpecialChars | Filtro::JoinLines | Filtro::RemoveAccents,
                                   .filtroServico = Filtro::StripSpecialChars | Filtro::JoinLines | Filtro::RemoveAccents,
                                   .segundaLinhaNoUltimoLugar = true,
                                   .aposServicos = textoAposServicos};

TEST(DuasListas, DiscountRowsFullPassesAndTheTextAfterEachPass) {
  const Linha descontoP{"P", "desconto p", 5, 0, "D"};
  const Linha descontoS{"S", "desconto s", 7, 0, "D"};
  struct Caso {
    const char* nome;
    std::vector<Linha> linhas;
    int folhas;
    std::vector<Placed> esperados;
    std::vector<std::string> ausentes{};
  } casos[] = {
      {"a product discount without services prints on its line", {{"P", "p1"}, descontoP, {"P", "p2"}}, 1,
       {{1, 30, 8, "p1"}, {1, 31, 8, "desconto p"}, {1, 32, 8, "p2"}}},
      {"with services the product discount's line stays blank; the service discount one line below",
       {{"P", "p1"}, descontoP, {"P", "p2"}, {"S", "s1"}, descontoS}, 1,
       {{1, 30, 8, "p1"}, {1, 32, 8, "p2"}, {1, 52, 5, "s1"}, {1, 54, 8, "desconto s"}}, {"desconto p"}},
      // Discounts add to the products' carried total and take no place: twelve products still fill the sheet.
      {"a product discount is carried but takes no place", junta(junta(produtos(11), {descontoP}), produtos(2, "q")),
       2, {{1, 41, 8, "desconto p"}, {1, 42, 8, "q1"}, {1, 43, 28, "AT P 17,00"}, {2, 26, 8, "DT P 17,00"},
           {2, 27, 8, "q2"}}},
      {"thirteen services a pass", servicos(14), 2,
       {{1, 52, 5, "s1"}, {1, 64, 5, "s13"}, {1, 65, 28, "AT S 13,00"}, {2, 52, 2, "DT S 13,00"}, {2, 53, 5, "s14"}}},
      {"the pass's last place takes a second line", junta(servicos(12), {{"S", std::string(45, 'a') + "ção"}}), 1,
       {{1, 63, 5, "s12"}, {1, 64, 5, std::string(45, 'a')}, {1, 65, 5, "cao"}, {1, 66, 7, "obs"}}, {"AT S"}},
      {"accents go from the products' slices", {{"P", std::string(45, 'x') + "Ação"}}, 1,
       {{1, 30, 8, std::string(45, 'x')}, {1, 31, 8, "Acao"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DocumentoTeste doc;
    int folhas = 0;
    const std::vector<Placed> p = corre(doc, c.linhas, &folhas, kComDescontos);
    EXPECT_EQ(folhas, c.folhas);
    for (const Placed& x : c.esperados) EXPECT_TRUE(tem(p, x)) << std::get<0>(x) << "/" << std::get<1>(x) << "/"
                                                               << std::get<2>(x) << " " << std::get<3>(x);
    for (const std::string& a : c.ausentes)
      EXPECT_TRUE(std::none_of(p.begin(), p.end(), [&](const Placed& x) { return std::get<3>(x).rfind(a, 0) == 0; }))
          << a;
  }
}

}  // namespace
}  // namespace vorna::engine
