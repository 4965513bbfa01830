// Brenvale outgoing invoice: one pre-printed form of 86 lines by 160 columns per invoice, numbered by the run.
// The group's plants Marvix (company 4) and Lomber (company 5) print on their own forms.
#include "platform/text/text.h"
#include "platform/ui/abort.h"
#include "printing/common/outgoing_blocks.h"
#include "printing/common/outgoing_run.h"
#include "printing/common/outgoing_texts.h"
#include "printing/outgoing/layouts.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr const char* kTag = "/*PRG#7780*/";

// Header.
constexpr Campo kCabecalho[] = {
    {4, 98, Numero, nullptr, kExpandido},
    {6, 98, Literal, "XX"},
    {12, 1, Natureza40, nullptr, kComprimir17},
    {12, 51, Cfop},
    {16, 1, Texto, "NOME_CLIENTE"},
    {16, 96, Documento},
    {16, 140, Texto, "DATA_EMISSAO"},
    {19, 1, Texto, "ENDERECO_CLIENTE"},
    {19, 83, Texto, "BAIRRO_CLIENTE"},
    {19, 112, Texto, "CEP_CLIENTE"},
    {19, 140, Texto, "DATA_SAIDA"},
    {21, 1, Texto, "CIDADE_CLIENTE"},
    {21, 61, Texto, "FONE_CLIENTE"},
    {21, 89, Texto, "UF_CLIENTE"},
    {21, 96, Inscricao},
    {21, 140, Texto, "HORA_SAIDA"},
};

// Amount in words: three slices from line 25; instalments beside it, at most five.
constexpr int kLinhaExtenso = 25, kColunaExtenso = 14, kLarguraExtenso = 80;
constexpr int kParcelas = 5, kParcelaTitulo = 101, kParcelaVencimento = 123, kParcelaValor = 145;

// Item area columns.
struct ColunasItem {
  int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, aliquota;
};
constexpr ColunasItem kItem{1, 11, 60, 69, 76, 84, 97, 113, 135, 149};

// Totals, carrier, volumes and order.
constexpr Campo kFecho[] = {
    {56, 19, Valor, "BASE_ICMS"},
    {56, 50, Valor, "IMPOSTO_ICMS"},
    {56, 85, Valor, "BASE_ICMS_SUBSTITUICAO"},
    {56, 115, Valor, "IMPOSTO_ICMS_SUBSTITUICAO"},
    {56, 145, Valor, "TOTAL_PRODUTOS"},
    {59, 19, CaixaFrete},
    {59, 50, Literal, "0,00"},
    {59, 85, Valor, "DESPESAS_ACESSORIAS"},
    {59, 115, Valor, "VALOR_TOTAL_IPI"},
    {59, 145, Valor, "VALOR_TOTAL"},
    {63, 2, Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {63, 95, Texto, "TIPO_FRETE"},
    {63, 100, Texto, "PLACA_VEICULO", kComprimir12},
    {63, 126, Texto, "CGC_TRANSPORTADORA"},
    {65, 2, Texto, "ENDERECO_TRANSPORTADORA"},
    {65, 90, Texto, "CIDADE_TRANSPORTADORA"},
    {65, 120, Texto, "UF_TRANSPORTADORA"},
    {65, 126, Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {68, 11, TextoSeNaoZero, "QUANTIDADE_VOLUMES"},
    {68, 20, Texto, "ESPECIE_VOLUMES"},
    {68, 51, Texto, "MARCA"},
    {68, 120, PesoTotal, "PESO_BRUTO"},
    {68, 146, PesoTotal, "PESO_LIQUIDO"},
    {70, 23, Pedido},
};
constexpr int kLinhaProdutor = 71, kColunaProdutor = 2;

// Tax block, lines 72 to 78.
constexpr int kLinhaSuframa = 73, kColunaSuframa = 2;
constexpr ColunasResumo kResumo{72, 81, 90, 103, 22, 128, 145};
constexpr PautaFiscal kPauta{kTag, 73, 77, 73, 2, 11, 24, 12};
constexpr ListaClassificacao kClassificacoes{kTag, 77, {84, 100, 116, 132}};
constexpr Motorista kMotorista{kTag, 78, 2, 80};

// Receipt stub.
constexpr int kLinhaCanhoto = 86, kCanhotoCliente = 36, kLarguraCanhotoCliente = 60, kCanhotoValor = 104;

// ---- the rules ---------------------------------------------------------------------------------------------------

void cabecalho(Nota& n) { ImprimeCampos(n, kCabecalho); }

void extensoEParcelas(Nota& n) {
  TF_Nota_Faturada& F = n.F();
  n.Linha = kLinhaExtenso;
  F.ValorExtenso = ExtensoMaiusculo(*F.Extenso1, n.N("VALOR_TOTAL"));
  for (int k = 0; k < 3; ++k) {
    const std::string fatia = Copy(F.ValorExtenso, k * kLarguraExtenso + 1, kLarguraExtenso);
    if (fatia.empty()) continue;
    if (k > 0) ++n.Linha;
    n.Imp(n.Linha, kColunaExtenso, StripSpecialChars(fatia));
  }
  // The instalments start on the line of the last slice.
  TQuery& fatura = *F.Q_Fatura;
  fatura.Close();
  fatura.ParamByName("Sequencial_Nota_Saida").AsFloat(n.N("SEQUENCIAL_NOTA_SAIDA"));
  fatura.Open();
  fatura.First();
  for (int parcela = 1; !fatura.Eof(); ++parcela, fatura.Next()) {
    if (parcela > kParcelas) continue;  // read and skipped
    if (parcela > 1) ++n.Linha;
    n.Imp(n.Linha, kParcelaTitulo, fatura.FieldByName("numero_titulo").AsString());
    n.Imp(n.Linha, kParcelaVencimento, fatura.FieldByName("data_vencimento").AsString());
    n.Imp(n.Linha, kParcelaValor, AlignRight(FormatFloat(kMascaraValor, fatura.FieldByName("valor").AsFloat()), 10));
  }
}

void linhaProduto(Nota& n) {
  TQuery& i = n.Item();
  const int l = n.Linha;
  const double quantidade = i.FieldByName("QUANTIDADE").AsFloat();
  const std::string textoQuantidade = PadLeftSpaces(FormatFloat(kMascaraQuantidade, quantidade), 7);
  n.Imp(l, kItem.codigo, PadLeftSpaces(FormatFloat(kMascaraProduto, i.FieldByName("CODIGO_PRODUTO").AsFloat()), 7));
  n.Imp(l, kItem.descricao, Copy(i.FieldByName("DESCRICAO").AsString(), 1, 40));
  if (quantidade != 0) n.Imp(l, kItem.quantidade, textoQuantidade);
  n.Imp(l, kItem.classificacao, Copy(i.FieldByName("CODIGO_CLASSIFICACAO").AsString(), 1, 5));
  n.Imp(l, kItem.situacao, i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
  n.Imp(l, kItem.unidade, Copy(i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
  if (i.FieldByName("CODIGO_UNIDADE_MEDIDA_FATURAM").IsNull())
    n.Imp(l, kItem.peso, PadLeftSpaces(FormatFloat(kMascaraPesoItem, i.FieldByName("PESO_LIQUIDO").AsFloat()), 7));
  else
    n.Imp(l, kItem.quantidade, textoQuantidade);  // billed in its own unit: the quantity again, no weight
  n.Imp(l, kItem.unitario, PadLeftSpaces(FormatFloat(kMascaraValor, i.FieldByName("VALOR_UNITARIO").AsFloat()), 10));
  n.Imp(l, kItem.total, PadLeftSpaces(FormatFloat(kMascaraValor, i.FieldByName("TOTAL_ITEM").AsFloat()), 10));
  if (!n.SufframaValida)
    n.Imp(l, kItem.aliquota, FormatFloat(kMascaraAliquotaItem, i.FieldByName("ALIQUOTA_ICMS").AsFloat()));
}

void blocoFiscal(Nota& n) {
  if (n.SufframaValida) {
    if (!n.Nulo("SUFRAMA")) n.Imp(kLinhaSuframa, kColunaSuframa, "CADASTRO SUFRAMA Nº " + n.S("SUFRAMA"));
  } else if (!n.S("UF_CLIENTE").empty()) {
    if (n.F().Q_Parametros->FieldByName("percentual_base").AsFloat() == 0) ImprimeResumoIcms(n, kResumo);
    ImprimePautaFiscal(n, kPauta);
  }
  ImprimeClassificacoes(n, kClassificacoes);
  ImprimeMotorista(n, kMotorista);
}

void fecho(Nota& n) {
  ImprimeCampos(n, kFecho);
  const std::string produtor = LinhaProdutor(n.F());
  if (!produtor.empty()) n.Imp(kLinhaProdutor, kColunaProdutor, produtor);
  blocoFiscal(n);
  n.Imp(kLinhaCanhoto, kCanhotoCliente, Copy("Cliente: " + n.S("NOME_CLIENTE"), 1, kLarguraCanhotoCliente));
  n.Imp(kLinhaCanhoto, kCanhotoValor, "Valor Total: " + FormatFloat(kMascaraValor, n.N("VALOR_TOTAL")));
}

const LayoutAutoNumerado& layoutBrenvale() {
  static const LayoutAutoNumerado layout{
      .geometria = {86, 160, 1, 4, true},
      .primeiraLinhaItem = 33,
      .limiteCorpo = 20,
      .limiarLinhaBranca = 19,
      .colunaTexto = 11,
      .larguraObservacao = 143,
      .colunaObservacao = 11,
      .larguraDescricaoTexto = 50,
      .colunaTotalTexto = kItem.total,
      .sqlBloqueioSequencia = sqlBloqueioSequenciaPadrao(),
      .sqlProximaNota = sqlProximaNotaPadrao(),
      .cabecalho = cabecalho,
      .antesDosItens = extensoEParcelas,
      .linhaProduto = linhaProduto,
      .fecho = fecho,
  };
  return layout;
}

// The company of the invoice the host's grid stands on; -1 when the invoice is not found.
double empresaDaGrade(TF_Nota_Faturada** form) {
  auto q = ConsultaPropria({" SELECT /*PRG#6197*/ codigo_empresa", "   FROM vorna_mat.nota_saida",
                            "  WHERE sequencial_nota_saida = :nota_saida"});
  q->ParamByName("nota_saida").AsFloat((*form)->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
  q->Open();
  return q->IsEmpty() ? -1 : q->FieldByName("codigo_empresa").AsFloat();
}

}  // namespace

void ImpressaoNotaSaidaBrenvale(TF_Nota_Faturada** form) {
  // The plants print the whole selection on their own forms; the host then gets the silent end.
  const double empresa = empresaDaGrade(form);
  if (empresa == 4) {
    ImpressaoNotaSaidaBrenvaleMarvix(form);
    throw Abort();
  }
  if (empresa == 5) {
    ImpressaoNotaSaidaBrenvaleLomber(form);
    throw Abort();
  }
  ExecutaNotaSaidaAutoNumerada(form, layoutBrenvale());
}

}  // namespace vorna
