/*
 * Prints the footers of the certificate forms from constant field maps. The public printers hand a
 * map to one routine, which builds a document over the window, reads three conditions into flags
 * of that document and then prints the map. The conditions in the maps test only those flags, so
 * they must be set before printing starts, and the window must already hold its page totals and
 * its Diversos decision. A map can list one value at several positions under conditions that
 * exclude each other, which is how one table covers the variants of a form.
 */
#include "printing/certificates/window/rodapes.h"

#include "platform/report/rdprint.h"
#include "printing/certificates/window/documento_certificado.h"
#include "printing/certificates/window/regras.h"
#include "printing/certificates/window/textos_fixos.h"

namespace vorna::certificados {
namespace {

using namespace engine;

// ---- the conditions that need two flags ------------------------------------------------------------------------
bool marca(Documento& d, int m) { return d.Trabalho().marca(m); }
// A test on two flags is written as a function for Se. These four exclude each other and cover
// both values of both flags, so exactly one holds in a print.
bool diversosEMetodoC(Documento& d) { return marca(d, kMarcaDiversos) && marca(d, kMarcaMetodoC); }
bool diversosSemMetodoC(Documento& d) { return marca(d, kMarcaDiversos) && !marca(d, kMarcaMetodoC); }
bool semDiversosMetodoC(Documento& d) { return !marca(d, kMarcaDiversos) && marca(d, kMarcaMetodoC); }
bool semDiversosSemMetodoC(Documento& d) { return !marca(d, kMarcaDiversos) && !marca(d, kMarcaMetodoC); }
// These two split only the case without print data; a field listed under I, NIM and NINM therefore
// prints exactly once.
bool semDadosMetodoC(Documento& d) { return !marca(d, kMarcaImprimeDados) && marca(d, kMarcaMetodoC); }
bool semDadosSemMetodoC(Documento& d) { return !marca(d, kMarcaImprimeDados) && !marca(d, kMarcaMetodoC); }

constexpr Condicao M = SeMarca(kMarcaMetodoC);
constexpr Condicao NM = SemMarca(kMarcaMetodoC);
constexpr Condicao I = SeMarca(kMarcaImprimeDados);
constexpr Condicao NI = SemMarca(kMarcaImprimeDados);
constexpr Condicao D = SeMarca(kMarcaDiversos);
constexpr Condicao DM = Se(diversosEMetodoC);
constexpr Condicao DNM = Se(diversosSemMetodoC);
constexpr Condicao NDM = Se(semDiversosMetodoC);
constexpr Condicao NDNM = Se(semDiversosSemMetodoC);
constexpr Condicao NIM = Se(semDadosMetodoC);
constexpr Condicao NINM = Se(semDadosSemMetodoC);

// ---- the named values ------------------------------------------------------------------------------------------

constexpr Campo F(int linha, int coluna, Dado dado, Condicao condicao = {}, const char* prefixo = nullptr) {
  // desloca is set here and in the other helpers, so the fields they build move together by the
  // column offset given to ImprimeMapa.
  return {.linha = linha, .coluna = coluna, .dado = dado, .prefixo = prefixo, .fonte = k17, .condicao = condicao,
          .desloca = true};
}
constexpr Campo Data(int linha, int coluna, Dado dado, Condicao condicao = {}) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .fonte = k10, .condicao = condicao, .desloca = true};
}
constexpr Campo PesoPagina(int linha, int coluna, Condicao condicao = {}) {
  // The total is read from the window when the map prints. 1234.5 becomes six blanks and
  // 1.234,500, 15 characters in all, so coluna is where the padding starts, not the first digit.
  return {.linha = linha, .coluna = coluna, .dado = engine::Janela("TotalPeso"), .mascara = kMascaraPeso,
          .largura = kLarguraPeso, .ajuste = Ajuste::AlignRight, .fonte = k17, .condicao = condicao, .desloca = true};
}
constexpr Campo QuantidadePagina(int linha, int coluna, Condicao condicao = {}) {
  return {.linha = linha, .coluna = coluna, .dado = engine::Janela("TotalQuantidade"), .mascara = kMascaraQuantidade,
          .largura = kLarguraQuantidade, .ajuste = Ajuste::AlignRight, .fonte = k17, .condicao = condicao,
          .desloca = true};
}
constexpr Campo Vias(int linha, int coluna, Condicao condicao = {}) {
  // The mask pads the number: 3 prints as 03, and an edit still showing its own name as 00.
  return {.linha = linha, .coluna = coluna, .dado = engine::Janela("edVias.Numero"), .mascara = kMascaraVias, .fonte = k17,
          .condicao = condicao, .desloca = true};
}

// These constants hold a rule and its argument, not a value; the rule runs with the document at
// print time, so one constant can serve several maps and positions.
constexpr Dado kTemperatura = PorRegra(Temperatura);
constexpr Dado kHoraLacre = PorRegra(HoraLacre);
constexpr Dado kTransporte = PorRegra(TransporteRodoviario);
constexpr Dado kCidadeHost = PorRegra(EmpresaHost, "CIDADE");
constexpr Dado kNomeHost = PorRegra(EmpresaHost, "NOME_EMPRESA");
constexpr Dado kConsignatario = PorRegra(ConsignatarioJanela);
constexpr Dado kDestino = PorRegra(DestinoJanela);
constexpr Dado kDia = PorRegra(DataHoje, "dd");
constexpr Dado kMes = PorRegra(MesHojeLongo);
constexpr Dado kAno = PorRegra(DataHoje, "yyyy");
constexpr Dado kBelcor = Lit("BELCOR");
constexpr Dado kSifBelcorDado = PorRegra(TextoFixo, kSifBelcor);
constexpr const char* kPrefixoSif = "S.I.F. ";

// The place of the date line: the issuing company's city right-aligned to 24, then a comma.
constexpr Campo kLocal[] = {{.dado = Item("CIDADE"), .largura = 24, .ajuste = Ajuste::AlignRight}, {.dado = Lit(",")}};
// Tarmell's short name in capitals, " - S.I.F.: " and its plant number.
constexpr Campo kNomeSifTarmell[] = {
    {.dado = PorRegra(TextoFixo, kNomeTarmell), .filtro = Filtro::UpperCase},
    {.dado = PorRegra(TextoFixo, kSifTarmell), .prefixo = " - S.I.F.: "},
};

// ---- the maps, in the order the fields print -------------------------------------------------------------------
constexpr Campo kRulmet[] = {
    F(23, 24, Item("NOTAS"), M), F(23, 44, engine::Janela("edSerie"), M), PesoPagina(23, 66, M),
    QuantidadePagina(23, 87, M), F(23, 103, kTemperatura, M), F(26, 31, Item("PONTO_EMBARQUE"), M),
    F(26, 95, Item("REMETENTE"), M), F(28, 97, Item("EMBARCADOR"), M),
    F(23, 32, Item("NOTAS"), NM), F(23, 60, engine::Janela("edSerie"), NM), PesoPagina(23, 76, NM),
    QuantidadePagina(23, 97, NM), F(23, 113, kTemperatura, NM),
    F(26, 37, kCidadeHost, I), F(26, 103, kNomeHost, I),
    F(27, 25, kBelcor, M), F(27, 33, kBelcor, NM),
    F(27, 89, Lit(kDiversos), DM), F(27, 103, Lit(kDiversos), DNM),
    F(27, 99, engine::Janela("ConsignatarioAnterior"), NDM), F(26, 95, engine::Janela("ConsignatarioAnterior"), NDNM),
    F(28, 47, kSifBelcorDado, I, kPrefixoSif), F(28, 103, kNomeHost, I),
    F(29, 39, kTransporte, I), F(29, 28, kTransporte, NIM), F(29, 35, kTransporte, NINM),
    F(29, 96, Lit(kDiversos), D), F(29, 92, Item("DESTINO"), NDM), F(29, 96, Item("DESTINO"), NDNM),
    F(30, 38, kHoraLacre, M), F(30, 89, engine::Janela("edNumeroLacre"), M), Vias(31, 79, M),
    F(30, 47, kHoraLacre, NM), F(30, 100, engine::Janela("edNumeroLacre"), NM), Vias(31, 87, NM),
    Data(34, 87, kDia, M), Data(34, 97, kMes, M), Data(34, 122, kAno, M),
    Data(34, 94, kDia, NM), Data(34, 106, kMes, NM), Data(34, 135, kAno, NM),
};

constexpr Campo kBelcorMapa[] = {
    F(23, 25, Item("NOTAS"), M), F(23, 55, engine::Janela("edSerie"), M), PesoPagina(23, 71, M),
    QuantidadePagina(23, 92, M), F(23, 107, kTemperatura, M), F(24, 31, Item("PONTO_EMBARQUE"), M),
    F(24, 95, Item("REMETENTE"), M), F(26, 97, Item("EMBARCADOR"), M), F(26, 41, Juncao(kTextoInspecao), M),
    F(23, 32, Item("NOTAS"), NM), F(23, 60, engine::Janela("edSerie"), NM), PesoPagina(23, 76, NM),
    QuantidadePagina(23, 97, NM), F(23, 113, kTemperatura, NM),
    F(26, 37, kCidadeHost, I), F(26, 103, kNomeHost, I),
    F(25, 28, kBelcor, M), F(27, 33, kBelcor, NM),
    F(25, 98, kConsignatario, M), F(27, 103, kConsignatario, NM),
    F(28, 47, kSifBelcorDado, I, kPrefixoSif), F(28, 103, kNomeHost, I),
    F(29, 39, kTransporte, I), F(27, 30, kTransporte, NIM), F(28, 35, kTransporte, NINM),
    F(27, 92, Lit(kDiversos), D), F(27, 92, Item("DESTINO"), NDM), F(29, 96, Item("DESTINO"), NDNM),
    F(28, 40, kHoraLacre, M), F(28, 96, engine::Janela("edNumeroLacre"), M), Vias(29, 80, M),
    F(30, 47, kHoraLacre, NM), F(30, 100, engine::Janela("edNumeroLacre"), NM), Vias(31, 87, NM),
    Data(32, 25, Juncao(kLocal), M), Data(32, 77, kDia, M), Data(32, 95, kMes, M), Data(32, 126, kAno, M),
    Data(34, 94, kDia, NM), Data(34, 106, kMes, NM), Data(34, 135, kAno, NM),
};

// No field here tests M. The date comes from the row's DATA_EMISSAO, where the other maps use
// today's, so printing on a later day does not change it.
constexpr Campo kTarmell[] = {
    F(24, 25, Item("NOTAS")), F(24, 55, engine::Janela("edSerie")), PesoPagina(24, 71), QuantidadePagina(24, 89),
    F(24, 107, kTemperatura), F(27, 28, Item("PONTO_EMBARQUE")), F(27, 88, Item("REMETENTE")),
    F(29, 90, Item("EMBARCADOR")), F(29, 36, PorRegra(EstabelecimentoOuInspecao)),
    F(29, 37, kCidadeHost, I), F(29, 103, kNomeHost, I),
    F(28, 26, Juncao(kNomeSifTarmell)), F(28, 90, kConsignatario),
    F(29, 47, PorRegra(TextoFixo, kSifTarmell), I, kPrefixoSif), F(29, 103, kNomeHost, I),
    F(30, 39, kTransporte, I), F(30, 27, kTransporte, NI), F(30, 87, kDestino),
    F(31, 38, kHoraLacre), F(31, 89, engine::Janela("edNumeroLacre")), Vias(32, 78),
    Data(35, 28, Juncao(kLocal)), Data(35, 73, PorRegra(DataEmissao, "dd")), Data(35, 96, PorRegra(MesEmissao)),
    Data(35, 121, PorRegra(DataEmissao, "yyyy")),
};

constexpr Campo kZoltren[] = {
    F(38, 25, Item("NOTAS")), F(38, 83, engine::Janela("edSerie")), F(38, 135, kTemperatura),
    F(41, 34, Item("PONTO_EMBARQUE")), F(41, 101, Item("REMETENTE")), F(42, 103, kConsignatario),
    F(43, 41, Juncao(kTextoInspecao), NI), F(43, 41, PorRegra(TextoFixo, kSifZoltren), I, kPrefixoSif),
    F(43, 41, kNomeHost, I), F(43, 100, Item("EMBARCADOR")), F(44, 33, kTransporte), F(44, 98, kDestino),
    F(45, 48, kHoraLacre), F(46, 30, engine::Janela("edNumeroLacre")), Vias(47, 99),
    Data(51, 68, Juncao(kLocal)), Data(51, 114, kDia), Data(51, 125, kMes), Data(51, 151, kAno),
};

// One printer: the conditions read once, then the map at its fixed lines, moved by the window's offset.
void imprime(Janela& janela, Mapa mapa, bool testaMetodoC) {
  // The document wants the address of a pointer to the window. This local provides one, and is
  // declared before doc so that it outlives it.
  Janela* variavel = &janela;
  DocumentoCertificado doc(&variavel);
  struct Trabalho& t = doc.Trabalho();
  // With testaMetodoC false the configuration is not read and the flag stays false; the Tarmell
  // and Zoltren maps do not test it.
  t.defineMarca(kMarcaMetodoC, testaMetodoC && MetodoC());
  TQuery& dados = doc.Consulta("Q_Verifica_Imprime_Dados");
  // Needed for every footer, since the transport rule chooses its wording by this flag even in
  // fields that have no condition.
  t.defineMarca(kMarcaImprimeDados, dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1);
  // This copy serves D and the paired conditions; kConsignatario and kDestino read the window's
  // own Diversos.
  t.defineMarca(kMarcaDiversos, janela.Diversos);
  ImprimeMapa(doc, mapa, 0, janela.DeslocamentoColuna);
}

}  // namespace

void ImprimeRodapeRulmet(Janela& janela) { imprime(janela, kRulmet, true); }
void ImprimeRodapeBelcor(Janela& janela) { imprime(janela, kBelcorMapa, true); }
void ImprimeRodapeTarmell(Janela& janela) { imprime(janela, kTarmell, false); }
void ImprimeRodapeZoltren(Janela& janela) { imprime(janela, kZoltren, false); }
// The guide shares the certificate's footer, so a change to kZoltren reaches both.
void ImprimeRodapeZoltrenGuia(Janela& janela) { ImprimeRodapeZoltren(janela); }

// These give out the maps as data, with no window needed and no flag read; the arrays are
// constants that last for the whole program.
Mapa MapaRodapeRulmet() { return kRulmet; }
Mapa MapaRodapeBelcor() { return kBelcorMapa; }
Mapa MapaRodapeTarmell() { return kTarmell; }
Mapa MapaRodapeZoltren() { return kZoltren; }

}  // namespace vorna::certificados
