// Lusvar's pre-printed invoice form, which its outgoing, standalone and return invoices print on: one table of the
// header's places, one of the foot's (totals, carrier, volumes, the fiscal post and the number) and one of the
// asterisks that void the foot on a sheet that goes on, each field with its place on every family's form
// (`FormaLusvar`; column 0: that form has no such field). Where a family prints a box from another column or by a
// rule of its own, the box is a row of its own with that family's place only, so the differences stand in the
// tables.
//
// The rules of the form (namespace comum::lusvar):
//   DocumentoCliente: CGC_CLIENTE in the CNPJ pieces when the document's mark kMarcaCnpjLusvar is set (the
//     run sets it per invoice), else in the CPF pieces.
//   CepContinuacao: the CEP as ddddd-ddd on a continuation sheet (engine::CepComMascara), nothing on the first.
//   PedidoCliente: "Ref. Pedido Nº " and PEDIDO_CLIENTE; nothing for "S/N" or "-".
//   PostoFiscal: "CODIGO DO POSTO FISCAL: " and the installation's code (PostoFiscalLusvar).
//   IcmsFrete: the freight's ICMS, "ICMS do Frete R$ <VALOR_ICMS_FRETE> , a ser recolhido em conta".
//   TransporteProprio / TransporteDeTerceiro: TIPO_TRANSPORTE is (not) "PR".
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "printing/engine/atalhos.h"
#include "printing/engine/formas.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::comum {

// The forms of the tables' places: the outgoing invoice's, the standalone invoice's, the return's (the header of a
// return's continuation sheet apart: it prints the CEP masked).
enum FormaLusvar : std::size_t { kLusvarSaida = 0, kLusvarAvulsa = 1, kLusvarDevolucao = 2, kLusvarDevolucaoFolha = 3 };

inline constexpr int kMarcaCnpjLusvar = 0;

namespace lusvar {
std::optional<std::string> DocumentoCliente(engine::Documento& documento, const char*);
std::optional<std::string> CepContinuacao(engine::Documento& documento, const char*);
std::optional<std::string> PedidoCliente(engine::Documento& documento, const char*);
std::optional<std::string> PostoFiscal(engine::Documento& documento, const char*);
std::optional<std::string> IcmsFrete(engine::Documento& documento, const char*);
bool TransporteProprio(engine::Documento& documento);
bool TransporteDeTerceiro(engine::Documento& documento);

using namespace engine;
using namespace engine::asteriscos;
using C = CampoFormas<4>;
using F = CampoFormas<3>;
inline constexpr Campo kNomeCliente[] = {{.dado = Cab("CODIGO_CLIENTE")},
                                         {.dado = Cab("RAZAO_SOCIAL_CLIENTE"), .prefixo = "- "}};
// A place every form has.
constexpr std::array<Lugar, 4> T4(int linha, int coluna) {
  return {{{linha, coluna}, {linha, coluna}, {linha, coluna}, {linha, coluna}}};
}
constexpr std::array<Lugar, 3> T3(int linha, int coluna) {
  return {{{linha, coluna}, {linha, coluna}, {linha, coluna}}};
}
inline constexpr const char* kMascaraPeso = "#,##0.000";  // the gross and net weights

inline constexpr C kCabecalho[] = {
    {{.dado = PorRegra(NumeroUltimosSeis)}, T4(3, 130)},
    {{.dado = Lit("X")}, {{{3, 104}, {3, 104}, {3, 112}, {3, 112}}}},
    {{.dado = Cab("DESCRICAO_NATUREZA_OPERACAO"), .largura = 25, .ajuste = Ajuste::Corta}, T4(8, 24)},
    {{.dado = Cab("CODIGO_NATUREZA_OPERACAO")}, T4(8, 50)},
    {{.dado = Juncao(kNomeCliente)}, T4(11, 24)},
    {{.dado = PorRegra(DocumentoCliente)}, {{{11, 101}, {}, {}, {}}}},
    {{.dado = Cab("CGC_CLIENTE")}, {{{}, {11, 101}, {11, 101}, {11, 101}}}},
    {{.dado = Cab("DATA_EMISSAO")}, T4(11, 126)},
    {{.dado = Cab("ENDERECO_CLIENTE")}, T4(13, 24)},
    {{.dado = Cab("BAIRRO_CLIENTE")}, T4(13, 81)},
    {{.dado = Cab("CEP_CLIENTE")}, {{{13, 109}, {}, {}, {}}}},
    {{.dado = Cab("CEP_CLIENTE"), .condicao = NaPrimeiraFolha()}, {{{}, {13, 109}, {}, {}}}},
    {{.dado = PorRegra(CepContinuacao)}, {{{}, {13, 109}, {}, {}}}},
    {{.dado = Cab("DATA_SAIDA"), .largura = 10, .ajuste = Ajuste::Corta}, {{{13, 126}, {13, 126}, {}, {}}}},
    {{.dado = Cab("DATA_ENTRADA"), .largura = 10, .ajuste = Ajuste::Corta}, {{{}, {}, {13, 126}, {13, 126}}}},
    {{.dado = Cab("CIDADE_CLIENTE")}, T4(15, 24)},
    {{.dado = Cab("FONE_CLIENTE")}, T4(15, 75)},
    {{.dado = Cab("UF_CLIENTE")}, T4(15, 92)},
    {{.dado = Cab("INSCRICAO_ESTADUAL_CLIENTE")}, T4(15, 102)},
    {{.dado = PorRegra(HoraDaData, "DATA_SAIDA")}, {{{15, 126}, {15, 126}, {}, {}}}},
    {{.dado = PorRegra(HoraDaData, "DATA_ENTRADA")}, {{{}, {}, {15, 126}, {15, 126}}}},
    {{.dado = Cab("CEP_CLIENTE")}, {{{}, {}, {13, 109}, {}}}},
    {{.dado = PorRegra(CepComMascara)}, {{{}, {}, {}, {13, 109}}}},
};

inline constexpr F kFecho[] = {
    {{.dado = Cab("OBSERVACOES"), .condicao = SeNaoNulo()}, {{{39, 45}, {}, {}}}},
    {Valor(0, 0, Cab("BASE_ICMS"), 15), T3(41, 24)},
    {Valor(0, 0, Cab("IMPOSTO_ICMS"), 15), T3(41, 41)},
    {Valor(0, 0, Cab("BASE_ICMS_SUBSTITUICAO"), 15), {{{41, 72}, {41, 72}, {}}}},
    {{.dado = Lit("0,00")}, {{{}, {}, {41, 72}}}},
    {Valor(0, 0, Cab("IMPOSTO_ICMS_SUBSTITUICAO"), 15), {{{41, 94}, {41, 102}, {}}}},
    {{.dado = Lit("0,00")}, {{{}, {}, {41, 94}}}},
    {Valor(0, 0, Cab("TOTAL_PRODUTOS"), 21), T3(41, 105)},
    {Valor(0, 0, Cab("FRETE"), 15), T3(43, 24)},
    {{.dado = Lit("0,00")}, T3(43, 52)},
    {{.dado = Lit("0,00")}, {{{43, 94}, {}, {43, 94}}}},
    {Valor(0, 0, Cab("VALOR_IPI"), 12), {{{}, {43, 94}, {}}}},
    {Valor(0, 0, Cab("VALOR_TOTAL"), 21), T3(43, 105)},
    {{.dado = Lit("CARGA PROPRIA"), .condicao = Se(TransporteProprio)}, {{{44, 65}, {}, {}}}},
    {{.dado = Cab("RAZAO_SOCIAL_TRANSPORTADORA")}, T3(46, 24)},
    {{.dado = Cab("TIPO_FRETE"), .condicao = Se(TransporteDeTerceiro)}, {{{46, 91}, {}, {}}}},
    {{.dado = Cab("TIPO_FRETE")}, {{{}, {46, 91}, {46, 91}}}},
    {{.dado = Cab("PLACA_VEICULO")}, {{{46, 95}, {46, 95}, {}}}},
    {{.dado = Cab("UF_TRANSPORTADORA")}, T3(46, 109)},
    {{.dado = Cab("CGC_TRANSPORTADORA")}, T3(46, 114)},
    {{.dado = Cab("ENDERECO_TRANSPORTADORA")}, T3(48, 24)},
    {{.dado = Cab("CIDADE_TRANSPORTADORA")}, T3(48, 81)},
    {{.dado = Cab("INSCRICAO_ESTADUAL_TRANSP")}, {{{48, 114}, {48, 114}, {}}}},
    {{.dado = Cab("QUANTIDADE_VOLUMES")}, T3(50, 30)},
    {{.dado = Cab("ESPECIE_VOLUMES")}, T3(50, 46)},
    {{.dado = Lit("DIVERSAS")}, {{{50, 64}, {50, 64}, {}}}},
    {{.dado = Cab("NUMERO_PEDIDO")}, {{{50, 83}, {}, {}}}},
    {Valor(0, 0, Cab("PESO_BRUTO"), 9, Ajuste::AlignRight, kMascaraPeso), T3(50, 102)},
    {Valor(0, 0, Cab("PESO_LIQUIDO"), 9, Ajuste::AlignRight, kMascaraPeso), T3(50, 119)},
    {{.dado = PorRegra(PedidoCliente)}, {{{51, 55}, {}, {}}}},
    {{.dado = PorRegra(PostoFiscal)}, T3(53, 78)},
    {{.dado = PorRegra(IcmsFrete), .condicao = SeNaoZero(Cab("VALOR_ICMS_FRETE"))}, {{{58, 24}, {}, {}}}},
    {{.dado = Lit(" grafica."), .condicao = SeNaoZero(Cab("VALOR_ICMS_FRETE"))}, {{{59, 24}, {}, {}}}},
    {{.dado = PorRegra(NumeroUltimosSeis)}, T3(64, 124)},
    {{.dado = Cab("REPRESENTANTE_FANTASIA")}, {{{59, 78}, {}, {}}}},
};

// A sheet that goes on: the foot's boxes voided, the order's texts, the fiscal post and the number.
inline constexpr F kFolhaQueContinua[] = {
    {Texto(0, 0, k6), T3(41, 24)},
    {Texto(0, 0, k6), T3(41, 52)},
    {Texto(0, 0, k6), T3(41, 72)},
    {Texto(0, 0, k6), T3(41, 94)},
    {Texto(0, 0, k6), {{{41, 115}, {41, 115}, {41, 114}}}},
    {Texto(0, 0, k6), T3(43, 24)},
    {Texto(0, 0, k6), T3(43, 52)},
    {Texto(0, 0, k6), T3(43, 94)},
    {Texto(0, 0, k6), {{{43, 115}, {43, 115}, {43, 114}}}},
    {Texto(0, 0, k16), T3(46, 24)},
    {Texto(0, 0, k7), {{{46, 95}, {}, {}}}},
    {Texto(0, 0, k3), {{{}, {46, 95}, {46, 109}}}},
    {Texto(0, 0, k8), T3(46, 114)},
    {Texto(0, 0, k16), T3(48, 24)},
    {Texto(0, 0, k7), T3(48, 81)},
    {Texto(0, 0, k9), T3(48, 114)},
    {Texto(0, 0, k3), T3(50, 30)},
    {Texto(0, 0, k5), T3(50, 46)},
    {{.dado = Lit("DIVERSAS")}, T3(50, 64)},
    {{.dado = Cab("NUMERO_PEDIDO")}, {{{50, 83}, {}, {}}}},
    {Texto(0, 0, k7), {{{}, {50, 83}, {}}}},
    {Texto(0, 0, k7), T3(50, 102)},
    {Texto(0, 0, k7), T3(50, 119)},
    {{.dado = PorRegra(PedidoCliente)}, {{{51, 55}, {}, {}}}},
    {{.dado = PorRegra(PostoFiscal)}, T3(53, 78)},
    {{.dado = Cab("REPRESENTANTE_FANTASIA")}, {{{59, 78}, {}, {}}}},
    {{.dado = PorRegra(NumeroUltimosSeis)}, T3(64, 124)},
};

// The item row's last columns, the same on the outgoing invoice and the return: the unit value, the total and the
// ICMS rate (a rate without value prints "%" alone) on the earlier form; on the new one also the IPI rate and value.
inline constexpr Campo kFimDoItem[] = {
    Valor(0, 107, Item("VALOR_UNITARIO"), 10),
    Valor(0, 122, Item("VALOR_TOTAL_PRODUTO"), 11),
    {.coluna = 133, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 133, .dado = Item("ALIQUOTA_ICMS"), .mascara = "###%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
};
inline constexpr Campo kFimDoItemNovo[] = {
    Valor(0, 96, Item("VALOR_UNITARIO"), 10),
    Valor(0, 111, Item("VALOR_TOTAL_PRODUTO"), 11),
    {.coluna = 123, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 123, .dado = Item("ALIQUOTA_ICMS"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
    {.coluna = 127, .dado = Item("ALIQUOTA_IPI"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 127, .dado = Item("ALIQUOTA_IPI"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
    Valor(0, 129, Item("VALOR_IPI"), 9, Ajuste::AlignRight, "###,##0.00"),
};
}  // namespace lusvar

inline constexpr const auto& kFimDoItemLusvar = lusvar::kFimDoItem;
inline constexpr const auto& kFimDoItemLusvarNovo = lusvar::kFimDoItemNovo;

// The header, the foot and the sheet that goes on, on a family's form.
constexpr auto CabecalhoLusvar(FormaLusvar forma) { return engine::NaForma(lusvar::kCabecalho, forma); }
constexpr auto FechoLusvar(FormaLusvar forma) { return engine::NaForma(lusvar::kFecho, forma); }
constexpr auto FolhaQueContinuaLusvar(FormaLusvar forma) { return engine::NaForma(lusvar::kFolhaQueContinua, forma); }

}  // namespace vorna::comum
