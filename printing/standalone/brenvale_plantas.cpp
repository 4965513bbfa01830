// The standalone-invoice forms of the Brenvale group's plants, Marvix and Lomber: twins of 96 lines by 150 columns
// at 8 lines and 20 characters per inch, the stored numbers, one report for the run. One piece of code prints both;
// each plant's coordinates are its data. Marvix prints a fifth instalment and repeats the client, the number, the
// date and the items below the stub; Lomber tags its statements and names the substitution amount its own way.
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;
using outgoing::kMascaraAliquotaItem;
using outgoing::kMascaraNumeroNota;
using outgoing::kMascaraPesoItem;
using outgoing::kMascaraPesoTotal;
using outgoing::kMascaraQuantidade;
using outgoing::kMascaraValor;

constexpr const char* kMascaraUnitario = "###,###,##0.0000";
constexpr int k12cpi = FonteImpressao::Comprimir12;

struct Planta;
void imprime(DocumentoNotaAvulsa& doc, const Planta& p);

struct Planta {
  NotaAvulsa nota{};
  void (*blocos)(DocumentoNotaAvulsa&, const Planta&) = imprime;
  Mapa cabecalho;
  Parcelas parcelas;
  CorpoNotaAvulsa corpo;
  Mapa fecho;            // totals, carrier and volumes
  Produtor produtor;
  comum::ColunasResumo tabelaIcms;  // the ICMS table, from its first line
  ListaNcm ncm;
  Mapa canhoto;
  Mapa repeticao{};      // below the stub: the client, the number, the date ...
  int primeiraLinhaItemRepetido = 0;
  Mapa itemRepetido{};   // ... and every item, one line each
};

// ---- what both forms share ---------------------------------------------------------------------------------------

constexpr Geometria kGeometria{.linhas = 96, .colunas = 150, .lpp = 1, .fonte = 4};

constexpr Campo kParcelaEsquerda[] = {
    {0, 12, Consulta(kParcelas, "numero_titulo")},
    {0, 38, Consulta(kParcelas, "data_vencimento")},
    {0, 57, Consulta(kParcelas, "valor"), kMascaraValor, 10, Ajuste::AlignRight},
};
constexpr Campo kParcelaDireita[] = {
    {0, 79, Consulta(kParcelas, "numero_titulo")},
    {0, 104, Consulta(kParcelas, "data_vencimento")},
    {0, 123, Consulta(kParcelas, "valor"), kMascaraValor, 10, Ajuste::AlignRight},
};

constexpr std::array<int, 4> kColunasNcm{54, 70, 86, 102};

void imprime(DocumentoNotaAvulsa& doc, const Planta& p) {
  ImprimeMapa(doc, p.cabecalho);
  ImprimeParcelas(doc, p.parcelas);
  ImprimeCorpo(doc, p.corpo);
  ImprimeMapa(doc, p.fecho);
  ImprimeProdutorEAdicionais(doc, p.produtor);
  ImprimeTabelaIcms(doc, p.tabelaIcms);
  ImprimeNcm(doc, p.ncm);
  ImprimeMapa(doc, p.canhoto);
  ImprimeMapa(doc, p.repeticao);
  if (p.primeiraLinhaItemRepetido > 0) ImprimeItensRepetidos(doc, p.primeiraLinhaItemRepetido, p.itemRepetido);
}

void executa(TComponent* owner, TRDprint* printer, const LayoutNotaAvulsa<Planta>& layout) {
  DocumentoNotaAvulsa doc(owner, printer, layout.familia.nota.tag);
  Executa(doc, layout);
}

engine::RegistroLayout registro(const char* exportacao, const LayoutNotaAvulsa<Planta>& layout) {
  const Planta& p = layout.familia;
  return {.exportacao = exportacao,
          .geometria = layout.run.geometria,
          .mapas = {{"cabecalho", p.cabecalho},
                    {"parcela esquerda", p.parcelas.esquerda, Linhas::DaBase},
                    {"parcela direita", p.parcelas.direita, Linhas::DaBase},
                    {"item", p.corpo.item, Linhas::DaBase},
                    {"fecho", p.fecho},
                    {"canhoto", p.canhoto},
                    {"repeticao", p.repeticao},
                    {"item repetido", p.itemRepetido, Linhas::DaBase}}};
}

// ---- Marvix ------------------------------------------------------------------------------------------------------

constexpr Campo kCabecalhoMarvix[] = {
    {3, 87, Lit("XX")},
    {.linha = 3, .coluna = 120, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k12cpi},
    {8, 5, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 40, Ajuste::Corta},
    {8, 48, PorRegra(Cfop)},
    {11, 5, Cab("NOME_CLIENTE")},
    {11, 92, PorRegra(DocumentoDestinatario)},
    {11, 123, Cab("DATA_EMISSAO")},
    {13, 5, Cab("ENDERECO_CLIENTE")},
    {13, 81, Cab("BAIRRO_CLIENTE")},
    {13, 104, Cab("CEP_CLIENTE")},
    {13, 123, Cab("DATA_SAIDA")},
    {15, 5, Cab("CIDADE_CLIENTE")},
    {15, 61, Cab("FONE_CLIENTE")},
    {15, 83, Cab("UF_CLIENTE")},
    {15, 123, Cab("HORA_SAIDA")},
    {15, 92, PorRegra(InscricaoDestinatario)},
};

// Rows 1-2 on the first line, 3-4 on the next, the fifth in the right place of the third.
constexpr comum::LugarParcela kLugaresMarvix[] = {{0, false}, {0, true}, {1, false}, {1, true}, {2, true}};

constexpr Campo kItemMarvix[] = {
    {0, 6, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 68, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 78, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 82, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 91, Item("PESO"), kMascaraPesoItem, 6, Ajuste::PadLeftSpaces},
    {0, 104, Item("VALOR_UNITARIO"), kMascaraUnitario, 12, Ajuste::PadLeftSpaces},
    {0, 122, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 134, Item("ICMS"), kMascaraAliquotaItem},
};

constexpr Campo kFechoMarvix[] = {
    {43, 21, Cab("BASE_ICMS"), kMascaraValor},
    {43, 46, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {43, 75, Cab("BASE_ICMS_SUBSTITUICAO"), kMascaraValor},
    {43, 101, Cab("IMPOSTO_ICMS_SUBSTITUICAO"), kMascaraValor},
    {43, 126, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {45, 21, PorRegra(CaixaFrete)},
    {45, 46, Lit("0,00")},
    {45, 75, Cab("DESPESAS_ACESSORIAS"), kMascaraValor},
    {45, 101, Cab("VALOR_TOTAL_IPI"), kMascaraValor},
    {45, 126, Cab("VALOR_TOTAL"), kMascaraValor},
    {48, 5, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {48, 89, Cab("TIPO_FRETE")},
    {.linha = 48, .coluna = 92, .dado = Cab("PLACA_VEICULO"), .fonte = k12cpi},
    {48, 120, Cab("CGC_TRANSPORTADORA")},
    {50, 5, Cab("ENDERECO_TRANSPORTADORA")},
    {50, 74, Cab("CIDADE_TRANSPORTADORA")},
    {50, 102, Cab("UF_TRANSPORTADORA")},
    {50, 120, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {52, 11, Cab("QUANTIDADE_VOLUMES")},
    {52, 32, Cab("ESPECIE_VOLUMES")},
    {52, 100, Cab("PESO_BRUTO"), kMascaraPesoTotal},
    {52, 120, Cab("PESO_LIQUIDO"), kMascaraPesoTotal},
};

constexpr Campo kCanhotoMarvix[] = {
    {66, 20, Cab("DATA_EMISSAO")},
    {.linha = 66, .coluna = 36, .dado = Cab("NOME_CLIENTE"), .largura = 52, .ajuste = Ajuste::Corta,
     .prefixo = "Cliente: "},
    {.linha = 66, .coluna = 90, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
    {.linha = 66, .coluna = 118, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k12cpi},
};

constexpr Campo kRepeticaoMarvix[] = {
    {70, 11, Cab("NOME_CLIENTE"), nullptr, 52, Ajuste::Corta},
    {70, 75, Numero(), kMascaraNumeroNota},
    {70, 114, Cab("DATA_EMISSAO")},
};

constexpr Campo kItemRepetidoMarvix[] = {
    {0, 9, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 17, Item("DESCRICAO"), nullptr, 50, Ajuste::Corta, Filtro::StripSpecialChars | Filtro::JoinLines},
    {0, 101, Item("PESO"), kMascaraPesoItem, 6, Ajuste::PadLeftSpaces},
    {0, 108, Item("VALOR_UNITARIO"), kMascaraUnitario, 12, Ajuste::PadLeftSpaces},
    {0, 122, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};

const LayoutNotaAvulsa<Planta> kMarvix = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Planta{
    .cabecalho = kCabecalhoMarvix,
    .parcelas = {17, kLugaresMarvix, kParcelaEsquerda, kParcelaDireita},
    .corpo = {.primeiraLinhaItem = 22, .item = kItemMarvix},
    .fecho = kFechoMarvix,
    .produtor = {.primeiraLinha = 55},
    .tabelaIcms = {55, 54, 63, 76, 22, 95, 111},
    .ncm = {62, kColunasNcm},
    .canhoto = kCanhotoMarvix,
    .repeticao = kRepeticaoMarvix,
    .primeiraLinhaItemRepetido = 72,
    .itemRepetido = kItemRepetidoMarvix,
});

// ---- Lomber ------------------------------------------------------------------------------------------------------

constexpr const char* kTagLomber = "/*PRG#7919*/";

constexpr Campo kCabecalhoLomber[] = {
    {2, 85, Lit("XX")},
    {.linha = 2, .coluna = 120, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k12cpi},
    {7, 5, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 40, Ajuste::Corta},
    {7, 47, PorRegra(Cfop)},
    {10, 5, Cab("NOME_CLIENTE")},
    {11, 88, PorRegra(DocumentoDestinatario)},
    {11, 123, Cab("DATA_EMISSAO")},
    {12, 5, Cab("ENDERECO_CLIENTE")},
    {13, 81, Cab("BAIRRO_CLIENTE")},
    {13, 103, Cab("CEP_CLIENTE")},
    {13, 123, Cab("DATA_SAIDA")},
    {14, 5, Cab("CIDADE_CLIENTE")},
    {15, 61, Cab("FONE_CLIENTE")},
    {15, 81, Cab("UF_CLIENTE")},
    {15, 123, Cab("HORA_SAIDA")},
    {15, 92, PorRegra(InscricaoDestinatario)},
};

// Rows 1-2 on the first line, 3-4 on the next; a fifth row is not printed.
constexpr comum::LugarParcela kLugaresLomber[] = {{0, false}, {0, true}, {1, false}, {1, true}};

constexpr Campo kItemLomber[] = {
    {0, 6, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::PadLeftSpaces},
    {0, 72, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 83, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 87, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 91, Item("PESO"), kMascaraPesoItem, 6, Ajuste::PadLeftSpaces},
    {0, 100, Item("VALOR_UNITARIO"), kMascaraUnitario, 12, Ajuste::PadLeftSpaces},
    {0, 118, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 133, Item("ICMS"), kMascaraAliquotaItem},
};

constexpr Campo kFechoLomber[] = {
    {39, 21, Cab("BASE_ICMS"), kMascaraValor},
    {39, 46, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {39, 75, Cab("BASE_ICMS_SUBSTITUICAO"), kMascaraValor},
    {39, 101, Cab("VALOR_ICMS_SUBSTITUICAO"), kMascaraValor},
    {39, 126, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {41, 21, PorRegra(CaixaFrete)},
    {41, 46, Lit("0,00")},
    {41, 75, Cab("DESPESAS_ACESSORIAS"), kMascaraValor},
    {41, 101, Cab("VALOR_TOTAL_IPI"), kMascaraValor},
    {41, 126, Cab("VALOR_TOTAL"), kMascaraValor},
    {44, 5, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 89, Cab("TIPO_FRETE")},
    {.linha = 45, .coluna = 91, .dado = Cab("PLACA_VEICULO"), .fonte = k12cpi},
    {45, 120, Cab("CGC_TRANSPORTADORA")},
    {46, 5, Cab("ENDERECO_TRANSPORTADORA")},
    {47, 74, Cab("CIDADE_TRANSPORTADORA")},
    {47, 102, Cab("UF_TRANSPORTADORA")},
    {47, 120, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 11, Cab("QUANTIDADE_VOLUMES")},
    {48, 32, Cab("ESPECIE_VOLUMES")},
    {49, 100, Cab("PESO_BRUTO"), kMascaraPesoTotal},
    {49, 120, Cab("PESO_LIQUIDO"), kMascaraPesoTotal},
};

constexpr Campo kCanhotoLomber[] = {
    {64, 20, Cab("DATA_EMISSAO")},
    {.linha = 64, .coluna = 36, .dado = Cab("NOME_CLIENTE"), .largura = 52, .ajuste = Ajuste::Corta,
     .prefixo = "Cliente: "},
    {.linha = 64, .coluna = 90, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
    {.linha = 64, .coluna = 118, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k12cpi},
};

// The invoice query and the post-print block are files of their own (tagged, and the substitution amount named
// VALOR_ICMS_SUBSTITUICAO); the other statements are the model's with the tag.
const LayoutNotaAvulsa<Planta> kLomber = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Planta{
    .nota = {.notas = "cabecalho_nota_avulsa_lomber", .atualiza = "atualiza_nota_avulsa_impressa_lomber",
             .tag = kTagLomber},
    .cabecalho = kCabecalhoLomber,
    .parcelas = {17, kLugaresLomber, kParcelaEsquerda, kParcelaDireita},
    .corpo = {.primeiraLinhaItem = 21, .item = kItemLomber},
    .fecho = kFechoLomber,
    .produtor = {.primeiraLinha = 51},
    .tabelaIcms = {52, 54, 63, 76, 22, 95, 111},
    .ncm = {59, kColunasNcm},
    .canhoto = kCanhotoLomber,
});

}  // namespace

void ImpressaoNotaAvulsaBrenvaleMarvix(TComponent* owner, TRDprint* printer) { executa(owner, printer, kMarvix); }
void ImpressaoNotaAvulsaBrenvaleLomber(TComponent* owner, TRDprint* printer) { executa(owner, printer, kLomber); }

engine::RegistroLayout standalone::RegistroBrenvaleMarvix() {
  return registro("ex_impressao_nota_avulsa_brenvale_marvix", kMarvix);
}
engine::RegistroLayout standalone::RegistroBrenvaleLomber() {
  return registro("ex_impressao_nota_avulsa_brenvale_lomber", kLomber);
}

}  // namespace vorna
