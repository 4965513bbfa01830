// The Jorvel family's forms: Jorvel (66 x 96 on RDprint4), its northern plant JorvelNorte and Gadrin (66 x 166 on
// RDprint, Gadrin a copy of JorvelNorte's form with its own tax summary).
#include <array>
#include <cstddef>

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/outgoing/jorvel_familia.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/regras.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr int kFonteJorvel = 16;  // the font set of Jorvel's header and totals
constexpr const char* kMascaraUnitarioJorvel = "###,##0.00";

// ---- rules -------------------------------------------------------------------------------------------------------

// The operation code, "-" and the first characters of its description (the argument is their count).
std::optional<std::string> OperacaoEDescricao(Documento& nota, const char* largura) {
  return nota.S("CODIGO_NATUREZA_OPERACAO") + "-" +
         Copy(nota.S("DESCRICAO_NATUREZA_OPERACAO"), 1, static_cast<long>(StrToInt(largura)));
}

// ---- maps shared by the three forms --------------------------------------------------------------------------------

// Columns of an item row; mascaraCodigo and larguraUnidade are what the forms differ in besides the places.
struct ColunasItem {
  const char* mascaraCodigo;
  int larguraUnidade;
  int descricao, situacao, unidade, quantidade, peso, unitario, total, aliquota;
  int fonte;
};

class MapaItem {
 public:
  constexpr explicit MapaItem(const ColunasItem& c) {
    const auto pad = [&](int coluna, const char* coluna_, const char* mascara, int largura) {
      return Campo{.coluna = coluna, .dado = Item(coluna_), .mascara = mascara, .largura = largura,
                   .ajuste = Ajuste::PadLeftSpaces, .fonte = c.fonte};
    };
    campos_ = {{
        pad(1, "CODIGO_PRODUTO", c.mascaraCodigo, 5),
        {.coluna = c.descricao, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta, .fonte = c.fonte},
        {.coluna = c.situacao, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA"), .fonte = c.fonte},
        {.coluna = c.unidade, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = c.larguraUnidade,
         .ajuste = Ajuste::Corta, .fonte = c.fonte},
        pad(c.quantidade, "QUANTIDADE", kMascaraQuantidade, 7),
        pad(c.peso, "PESO_LIQUIDO", kMascaraPesoItem, 6),
        pad(c.unitario, "VALOR_UNITARIO", kMascaraUnitarioJorvel, 8),
        pad(c.total, "TOTAL_ITEM", kMascaraValor, 10),
        {.coluna = c.aliquota, .dado = Item("ALIQUOTA_ICMS"), .mascara = "#0", .fonte = c.fonte},
    }};
  }
  constexpr operator Mapa() const { return {campos_.data(), campos_.size()}; }

 private:
  std::array<Campo, 9> campos_{};
};

// Totals, carrier and volumes: the same fields at each form's places.
struct ColunasFecho {
  int observacoes;                          // line of `observacoes` (column 40)
  int totais;                               // first line of the totals (the second is two lines below)
  std::array<int, 5> colunasTotais;
  int transportadora;                       // first carrier line (the address two below, the volumes four below)
  int tipoFrete;
  bool cnpjMascarado;                       // the carrier's CNPJ in its pieces (else as stored)
  int larguraCidade;                        // 0: whole
  int fonte;
};

class MapaFecho {
 public:
  constexpr explicit MapaFecho(const ColunasFecho& c) {
    const auto campo = [&](int linha, int coluna, Dado dado, const char* mascara = nullptr) {
      return Campo{.linha = linha, .coluna = coluna, .dado = dado, .mascara = mascara, .fonte = c.fonte};
    };
    const int t = c.totais, r = c.transportadora;
    const auto& k = c.colunasTotais;
    Campo cidade = campo(r + 2, 48, Cab("CIDADE_TRANSPORTADORA"));
    if (c.larguraCidade > 0) {
      cidade.largura = c.larguraCidade;
      cidade.ajuste = Ajuste::Corta;
    }
    campos_ = {{
        {.linha = c.observacoes, .coluna = 40, .dado = Cab("OBSERVACOES"), .condicao = SeNaoNulo()},
        campo(t, k[0], Cab("BASE_ICMS"), kMascaraValor),
        campo(t, k[1], Cab("IMPOSTO_ICMS"), kMascaraValor),
        campo(t, k[2], Lit("0,00")),
        campo(t, k[3], Lit("0,00")),
        campo(t, k[4], Cab("TOTAL_PRODUTOS"), kMascaraValor),
        campo(t + 2, k[0], PorRegra(CaixaFrete)),
        campo(t + 2, k[1], Lit("0,00")),
        campo(t + 2, k[2], Cab("DESPESAS_ACESSORIAS"), kMascaraValor),
        campo(t + 2, k[3], Cab("VALOR_TOTAL_IPI"), kMascaraValor),
        campo(t + 2, k[4], Cab("VALOR_TOTAL"), kMascaraValor),
        campo(r, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")),
        campo(r, c.tipoFrete, Cab("TIPO_FRETE")),
        campo(r, 59, Cab("PLACA_VEICULO")),
        campo(r, 75, c.cnpjMascarado ? PorRegra(CnpjTransportadora) : Cab("CGC_TRANSPORTADORA")),
        campo(r + 2, 2, Cab("ENDERECO_TRANSPORTADORA")),
        cidade,
        campo(r + 2, c.larguraCidade > 0 ? 71 : 70, Cab("UF_TRANSPORTADORA")),
        campo(r + 2, 75, Cab("INSCRICAO_ESTADUAL_TRANSP")),
        campo(r + 4, 10, Cab("QUANTIDADE_VOLUMES")),
        campo(r + 4, 20, PorRegra(EspecieVolumes)),
        campo(r + 4, 67, Cab("PESO_BRUTO"), kMascaraPesoVolumes),
        campo(r + 4, 84, Consulta("Q_PesoNota", "PESO_LIQUIDO"), kMascaraPesoVolumes),
    }};
  }
  constexpr operator Mapa() const { return {campos_.data(), campos_.size()}; }

 private:
  std::array<Campo, 23> campos_{};
};

constexpr Campo F(int linha, int coluna, Dado dado, int fonte, const char* mascara = nullptr) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .mascara = mascara, .fonte = fonte};
}

// ---- Jorvel --------------------------------------------------------------------------------------------------------

constexpr int J = kFonteJorvel;
constexpr Campo kCabecalhoJorvel[] = {
    F(3, 60, Lit("XX"), J),
    F(3, 86, PorRegra(NumeroSeisDigitos), J),
    F(8, 2, PorRegra(OperacaoEDescricao, "25"), J),
    F(8, 30, Cab("CODIGO_NATUREZA_OPERACAO"), J),
    F(11, 2, Cab("NOME_ENTIDADE_CLIENTE"), J),
    F(11, 62, PorRegra(CpfCnpjCliente), J),
    F(11, 85, Cab("DATA_EMISSAO"), J),
    F(13, 2, Cab("ENDERECO_CLIENTE"), J),
    F(13, 53, Cab("BAIRRO_CLIENTE"), J),
    F(13, 73, Cab("CEP_CLIENTE"), J),
    F(13, 85, Cab("DATA_SAIDA"), J),
    F(14, 86, PorRegra(HoraServidor), kImp),
    F(15, 2, Cab("CIDADE_CLIENTE"), J),
    F(15, 38, Cab("FONE_CLIENTE"), J),
    F(15, 57, Cab("UF_CLIENTE"), J),
    F(15, 62, PorRegra(InscricaoFormatada), J),
    LinhaSeloFiscal(16, 10, J),
};
constexpr MapaItem kItemJorvel{{"####", 2, 7, 51, 55, 57, 65, 72, 83, 94, kComprimir12}};
constexpr MapaFecho kFechoJorvel{{39, 41, {8, 24, 50, 70, 82}, 46, 56, true, 18, J}};
constexpr Campo kCanhotoJorvel[] = {
    F(62, 54, Lit("RG:"), kComprimir12),
    F(62, 86, PorRegra(NumeroSeisDigitos), kComprimir12),
    F(64, 20, Cab("NOME_CLIENTE"), kComprimir12),
    {.linha = 64, .coluna = 75, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "R$ ",
     .fonte = kComprimir12},
};

constexpr LayoutJorvel kJorvel{
    .portao = PortaoJorvel::DialogoImpressao,
    .rdprint4 = true,
    .geometria = {.linhas = 66, .colunas = 96, .fonte = 2},
    .metodos = {"METODO_E", nullptr},
    .saltaSeisZeros = true,
    .primeiraLinhaItem = 19,
    .linhaCorpo = {35, 36, 37},
    .cabecalho = kCabecalhoJorvel,
    .item = kItemJorvel,
    .fecho = kFechoJorvel,
    .observacoes = {.linha = 53, .ultima = 56, .coluna = 2, .fonte = kComprimir17},
    .abate = {.linha = 57, .fonte = kComprimir12, .empresa1 = "GADO ABATIDO NO FRIGOIFICO JORVEL LTDA "},
    .canhoto = kCanhotoJorvel,
};

// ---- JorvelNorte and Gadrin: one form, two sets of places ---------------------------------------------------------

struct ColunasNorte {
  int xx, numero, operacao, bairro, uf;
  bool hora;
};

class CabecalhoNorte {
 public:
  constexpr explicit CabecalhoNorte(const ColunasNorte& c) {
    const auto poe = [this](const Campo& campo) { campos_[n_++] = campo; };
    poe({2, c.xx, Lit("XX")});
    poe({.linha = 2, .coluna = c.numero, .dado = Numero(), .mascara = kMascaraNumeroNota});
    poe({.linha = 7, .coluna = 2, .dado = Cab("DESCRICAO_NATUREZA_OPERACAO"), .largura = 28, .ajuste = Ajuste::Corta});
    poe({7, c.operacao, Cab("CODIGO_NATUREZA_OPERACAO")});
    poe({10, 2, Cab("NOME_ENTIDADE_CLIENTE")});
    poe({10, 62, PorRegra(CpfCnpjCliente)});
    poe({10, 86, Cab("DATA_EMISSAO")});
    poe({12, 2, Cab("ENDERECO_CLIENTE")});
    poe({12, c.bairro, Cab("BAIRRO_CLIENTE")});
    poe({12, 73, Cab("CEP_CLIENTE")});
    poe({12, 86, Cab("DATA_SAIDA")});
    poe({14, 2, Cab("CIDADE_CLIENTE")});
    poe({14, 37, Cab("FONE_CLIENTE")});
    poe({14, c.uf, Cab("UF_CLIENTE")});
    poe({14, 62, PorRegra(InscricaoFormatada)});
    if (c.hora) poe({14, 86, PorRegra(HoraServidor)});
    poe(LinhaSeloFiscal(15, 10, kImp));
  }
  constexpr operator Mapa() const { return {campos_.data(), n_}; }

 private:
  std::array<Campo, 17> campos_{};
  std::size_t n_ = 0;
};

constexpr Campo kVencimento{.dado = Consulta("Q_Fatura", "data_vencimento")};

// The due dates of an order collected by bank slip, on line 55 above the slaughter lines, else on 57.
void VencimentosNorte(DocumentoNotaFaturada& nota) {
  auto cobranca = ConsultaPropria({"Select 1 ", "  from vorna_ven.pedido p,", "       vorna_fin.especie_cobranca e",
                                   " where p.sequencial_pedido = :sequencial_pedido ",
                                   "   and p.id_especie_cobranca = e.id_especie_cobranca", "   and e.tipo = 'CO' "});
  cobranca->ParamByName("sequencial_pedido").AsFloat(nota.N("SEQUENCIAL_PEDIDO"));
  cobranca->Open();
  if (cobranca->IsEmpty()) return;
  TQuery& fatura = nota.Consulta("Q_Fatura");
  fatura.Close();
  fatura.ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  fatura.Open();
  std::string texto = "Venc. ";
  for (fatura.First(); !fatura.Eof(); fatura.Next()) texto += TextoCampo(nota, kVencimento).value_or("") + "  ";
  nota.ImpF(ComAbate(nota) ? 55 : 57, 1, texto, kComprimir17);
}

constexpr CabecalhoNorte kCabecalhoNorte{{60, 86, 30, 52, 56, true}};
constexpr MapaItem kItemNorte{{"#####", 3, 7, 50, 54, 56, 64, 72, 83, 94, kImp}};
constexpr MapaFecho kFechoNorte{{38, 40, {8, 24, 50, 70, 82}, 45, 55, false, 0, kImp}};
constexpr Campo kCanhotoNorte[] = {
    {61, 54, Lit("RG:")},
    {.linha = 61, .coluna = 86, .dado = Numero(), .mascara = kMascaraNumeroNota},
    {63, 20, Cab("NOME_CLIENTE")},
    {.linha = 63, .coluna = 75, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "R$ "},
};

constexpr Geometria kGeometriaNorte{.linhas = 66, .colunas = 166, .fonte = 2};

constexpr LayoutJorvel kJorvelNorte{
    .portao = PortaoJorvel::Setup,
    .geometria = kGeometriaNorte,
    .metodos = {"METODO_E", nullptr},
    .primeiraLinhaItem = 23,
    .linhaCorpo = {34, 35, 36},
    .cabecalho = kCabecalhoNorte,
    .item = kItemNorte,
    .fecho = kFechoNorte,
    .observacoes = {.linha = 52, .ultima = 55, .coluna = 2, .fonte = kComprimir17},
    .aposObservacoes = VencimentosNorte,
    .abate = {.linha = 56, .empresa1 = "GADO ABATIDO NO FRIGORIFICO JORVEL LTDA "},
    .canhoto = kCanhotoNorte,
};

// Gadrin's tax summary from line 52 by the company's PERCENTUAL_BASE.
constexpr Campo kTituloResumo[] = {{52, 2, Lit("Nat Op Base Calc ICMS  Valor do ICMS Aliq")}};
constexpr Campo kCodigoResumo{.coluna = 2, .dado = Consulta("Q_Resumo", "CODIGO_NATUREZA_OPERACAO"), .largura = 7,
                              .ajuste = Ajuste::AlignRight};
constexpr Campo kResumoComFrete[] = {
    kCodigoResumo,
    {.coluna = 11, .dado = PorRegra(BaseSemFrete), .largura = 12, .ajuste = Ajuste::AlignRight},
    {.coluna = 24, .dado = Consulta("Q_Resumo", "OBSERVACAO"), .largura = 22, .ajuste = Ajuste::AlignLeft},
    {.coluna = 49, .dado = PorRegra(ImpostoSemFrete), .largura = 12, .ajuste = Ajuste::AlignRight},
    {.coluna = 66, .dado = Consulta("Q_Resumo", "ALIQUOTA"), .mascara = kMascaraAliquotaResumo},
};
constexpr Campo kLinhaFrete[] = {
    {0, 2, Lit("Base de Cálculo do Frete: ")},
    {.coluna = 31, .dado = Cab("FRETE"), .mascara = kMascaraValorCurto, .largura = 12, .ajuste = Ajuste::AlignRight},
    {0, 57, Lit("ICMS Frete: ")},
    {.coluna = 66, .dado = PorRegra(IcmsFrete), .largura = 12, .ajuste = Ajuste::AlignRight},
};
constexpr Campo kResumoSemFrete[] = {
    kCodigoResumo,
    {.coluna = 10, .dado = Consulta("Q_Resumo", "BASE_CALCULO"), .mascara = kMascaraValorCurto, .largura = 12,
     .ajuste = Ajuste::AlignRight},
    {.coluna = 25, .dado = Consulta("Q_Resumo", "IMPOSTO_DEBITADO"), .mascara = kMascaraValorCurto, .largura = 12,
     .ajuste = Ajuste::AlignRight},
    {.coluna = 39, .dado = Consulta("Q_Resumo", "ALIQUOTA"), .mascara = kMascaraAliquotaResumo},
};
constexpr Campo kConvenio[] = {
    {52, 2, Lit(kTituloConvenio)},
    {53, 5, PorRegra(LinhaConvenio, "valor")},
    {54, 5, PorRegra(LinhaConvenio, "base")},
    {55, 5, PorRegra(LinhaConvenio, "icms")},
};

void ResumoGadrin(DocumentoNotaFaturada& nota) {
  TQuery& par = nota.Consulta("Q_Parametros");
  const double percentual = par.FieldByName("PERCENTUAL_BASE").AsFloat();
  const bool frete = par.FieldByName("IMPRIME_FRETE_NOTA").AsFloat() == 1;
  if (percentual == 0) {
    ImprimeMapa(nota, kTituloResumo);
    TQuery& resumo = AbreResumo(nota);
    const int linhas = ImprimeLinhas(nota, resumo, frete ? Mapa(kResumoComFrete) : Mapa(kResumoSemFrete), 53);
    if (frete) ImprimeMapa(nota, kLinhaFrete, 53 + linhas);
  } else if (percentual > 0 && frete) {
    ImprimeMapa(nota, kConvenio);
  }
}

constexpr CabecalhoNorte kCabecalhoGadrin{{61, 88, 31, 53, 57, false}};
constexpr MapaItem kItemGadrin{{"#####", 3, 7, 51, 55, 57, 65, 72, 83, 94, kImp}};
constexpr MapaFecho kFechoGadrin{{38, 40, {14, 30, 55, 70, 82}, 45, 57, false, 0, kImp}};
constexpr Campo kCanhotoGadrin[] = {
    {.linha = 51, .coluna = 20, .dado = Cab("NUMERO_PEDIDO"), .prefixo = "Pedido No. - "},
    {.linha = 61, .coluna = 86, .dado = Numero(), .mascara = kMascaraNumeroNota},
    {63, 20, Cab("NOME_CLIENTE")},
    {.linha = 63, .coluna = 75, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "R$ "},
};

constexpr LayoutJorvel kGadrin{
    .portao = PortaoJorvel::DialogoImpressao,
    .geometria = kGeometriaNorte,
    .metodos = {"METODO_J", nullptr},
    .primeiraLinhaItem = 23,
    .linhaCorpo = {34, 35, 36},
    .cabecalho = kCabecalhoGadrin,
    .item = kItemGadrin,
    .fecho = kFechoGadrin,
    .observacoes = {.coluna = 11},
    .aposObservacoes = ResumoGadrin,
    .canhoto = kCanhotoGadrin,
};

}  // namespace

void ImpressaoNotaSaidaJorvel(TF_Nota_Faturada** form) { ExecutaNotaSaidaJorvel(form, kJorvel); }
void ImpressaoNotaSaidaJorvelNorte(TF_Nota_Faturada** form) { ExecutaNotaSaidaJorvel(form, kJorvelNorte); }
void ImpressaoNotaSaidaGadrin(TF_Nota_Faturada** form) { ExecutaNotaSaidaJorvel(form, kGadrin); }

}  // namespace vorna
