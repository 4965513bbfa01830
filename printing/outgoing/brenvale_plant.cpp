#include "printing/outgoing/brenvale_plant.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {
namespace {

// ---- what both forms share ---------------------------------------------------------------------------------------

// Instalment places: title, due date, value.
struct ColunasParcela {
  int titulo, vencimento, valor;
};
constexpr ColunasParcela kParcelaEsquerda{12, 38, 57}, kParcelaDireita{79, 104, 123};

constexpr int kColunaTexto = 16, kLarguraObservacao = 122, kColunaTotalTexto = 122;
constexpr int kColunaProdutor = 5, kLarguraProdutor = 48;
constexpr int kLinhaSuframa = 55, kColunaSuframa = 5;

// Receipt stub columns.
constexpr int kCanhotoEmissao = 20, kCanhotoCliente = 36, kLarguraCanhotoCliente = 52, kCanhotoValor = 90,
              kCanhotoNumero = 118;

// Second part: header on line 70, items from line 72.
constexpr int kLinhaSegundaParte = 70, kSegundaCliente = 11, kSegundaCarga = 75, kSegundaEmissao = 114,
              kLarguraSegunda = 52;
constexpr int kPrimeiraLinhaSegunda = 72;
struct ColunasSegunda {
  int codigo, descricao, larguraDescricao, peso, unitario, total;
};
constexpr ColunasSegunda kSegunda{9, 17, 70, 101, 108, 122};

// ---- the rules ---------------------------------------------------------------------------------------------------

const FormaPlanta& forma(const Nota& n) { return static_cast<const FormaPlanta&>(n.layout()); }

void cabecalho(Nota& n) { ImprimeCampos(n, forma(n).mapaCabecalho); }

void parcelas(Nota& n) {
  const FormaPlanta& f = forma(n);
  TQuery& fatura = *n.F().Q_Fatura;
  fatura.Close();
  fatura.ParamByName("Sequencial_Nota_Saida").AsFloat(n.N("SEQUENCIAL_NOTA_SAIDA"));
  fatura.Open();
  fatura.First();
  for (std::size_t k = 0; !fatura.Eof(); ++k, fatura.Next()) {
    if (k >= f.parcelas.size()) continue;  // read and skipped
    const LugarParcela& lugar = f.parcelas[k];
    const ColunasParcela& c = lugar.direita ? kParcelaDireita : kParcelaEsquerda;
    n.Imp(lugar.linha, c.titulo, fatura.FieldByName("numero_titulo").AsString());
    n.Imp(lugar.linha, c.vencimento, fatura.FieldByName("data_vencimento").AsString());
    n.Imp(lugar.linha, c.valor, AlignRight(FormatFloat(kMascaraValor, fatura.FieldByName("valor").AsFloat()), 10));
  }
}

void linhaProduto(Nota& n) {
  const ColunasItemPlanta& c = forma(n).item;
  TQuery& i = n.Item();
  const int l = n.Linha;
  const double quantidade = i.FieldByName("QUANTIDADE").AsFloat();
  const std::string textoQuantidade = PadLeftSpaces(FormatFloat(kMascaraQuantidade, quantidade), 7);
  n.Imp(l, c.codigo, PadLeftSpaces(FormatFloat(kMascaraProduto, i.FieldByName("CODIGO_PRODUTO").AsFloat()), 7));
  n.Imp(l, c.descricao, Copy(i.FieldByName("DESCRICAO").AsString(), 1, 40));
  if (quantidade != 0) n.Imp(l, c.quantidade, textoQuantidade);
  n.Imp(l, c.situacao, i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
  n.Imp(l, c.unidade, Copy(i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
  if (i.FieldByName("CODIGO_UNIDADE_MEDIDA_FATURAM").IsNull())
    n.Imp(l, c.peso, PadLeftSpaces(FormatFloat(kMascaraPesoItem, i.FieldByName("PESO_LIQUIDO").AsFloat()), 7));
  else
    n.Imp(l, c.peso, textoQuantidade);  // billed in its own unit: the quantity in place of the weight
  n.Imp(l, c.unitario, PadLeftSpaces(FormatFloat(kMascaraValor, i.FieldByName("VALOR_UNITARIO").AsFloat()), 10));
  n.Imp(l, c.totalProduto, PadLeftSpaces(FormatFloat(kMascaraValor, i.FieldByName("TOTAL_ITEM").AsFloat()), 10));
  if (!n.SufframaValida)
    n.Imp(l, c.aliquota, FormatFloat(kMascaraAliquotaItem, i.FieldByName("ALIQUOTA_ICMS").AsFloat()));
}

void linhaProdutor(Nota& n) {
  const std::string texto = JoinLines(LinhaProdutor(n.F()));
  int linha = forma(n).linhaProdutor;
  for (int k = 0; k < 3; ++k) {
    const std::string fatia = Copy(texto, k * kLarguraProdutor + 1, kLarguraProdutor);
    if (fatia.empty()) continue;
    n.Imp(linha++, kColunaProdutor, fatia);
  }
}

void blocoFiscal(Nota& n) {
  const FormaPlanta& f = forma(n);
  if (n.SufframaValida) {
    if (!n.Nulo("SUFRAMA")) n.Imp(kLinhaSuframa, kColunaSuframa, "CADASTRO SUFRAMA Nº " + n.S("SUFRAMA"));
  } else if (!n.S("UF_CLIENTE").empty()) {
    if (n.F().Q_Parametros->FieldByName("percentual_base").AsFloat() == 0) ImprimeResumoIcms(n, f.resumo);
    ImprimePautaFiscal(n, f.pauta);
  }
  ImprimeClassificacoes(n, f.classificacoes);
  ImprimeMotorista(n, f.motorista);
}

void canhoto(Nota& n) {
  const int l = forma(n).linhaCanhoto;
  n.Imp(l, kCanhotoEmissao, n.S("DATA_EMISSAO"));
  n.Imp(l, kCanhotoCliente, Copy("Cliente: " + n.S("NOME_CLIENTE"), 1, kLarguraCanhotoCliente));
  n.Imp(l, kCanhotoValor, "Valor Total: " + FormatFloat(kMascaraValor, n.N("VALOR_TOTAL")));
  n.ImpF(l, kCanhotoNumero, NumeroNotaTexto(n.Numero), kExpandido);
}

void segundaParte(Nota& n) {
  n.Imp(kLinhaSegundaParte, kSegundaCliente, Copy(n.S("NOME_CLIENTE"), 1, kLarguraSegunda));
  n.Imp(kLinhaSegundaParte, kSegundaCarga,
        Copy(n.S("SEQUENCIAL_ROMANEIO") + "/" + NumeroNotaTexto(n.Numero), 1, kLarguraSegunda));
  n.Imp(kLinhaSegundaParte, kSegundaEmissao, n.S("DATA_EMISSAO"));
  TQuery& i = n.Item();
  int linha = kPrimeiraLinhaSegunda;
  for (i.First(); !i.Eof(); i.Next(), ++linha) {
    if (i.FieldByName("CODIGO_PRODUTO").IsNull()) continue;  // a text row leaves its line empty
    n.Imp(linha, kSegunda.codigo,
          PadLeftSpaces(FormatFloat(kMascaraProduto, i.FieldByName("CODIGO_PRODUTO").AsFloat()), 7));
    n.Imp(linha, kSegunda.descricao, Copy(i.FieldByName("DESCRICAO").AsString(), 1, kSegunda.larguraDescricao));
    n.Imp(linha, kSegunda.peso,
          PadLeftSpaces(FormatFloat(kMascaraPesoItem, i.FieldByName("PESO_LIQUIDO").AsFloat()), 7));
    n.Imp(linha, kSegunda.unitario,
          PadLeftSpaces(FormatFloat(kMascaraValor, i.FieldByName("VALOR_UNITARIO").AsFloat()), 10));
    n.Imp(linha, kSegunda.total, PadLeftSpaces(FormatFloat(kMascaraValor, i.FieldByName("TOTAL_ITEM").AsFloat()), 10));
  }
}

void fecho(Nota& n) {
  ImprimeCampos(n, forma(n).mapaFecho);
  linhaProdutor(n);
  blocoFiscal(n);
  canhoto(n);
  if (forma(n).segundaParte) segundaParte(n);
}

}  // namespace

void PreparaFormaPlanta(FormaPlanta& f) {
  f.geometria = {96, 150, 1, 4, true};
  f.limiteCorpo = 20;
  f.limiarLinhaBranca = 19;
  f.colunaTexto = kColunaTexto;
  f.larguraObservacao = kLarguraObservacao;
  f.colunaObservacao = kColunaTexto;
  f.larguraDescricaoTexto = 50;
  f.colunaTotalTexto = kColunaTotalTexto;
  f.cabecalho = cabecalho;
  f.antesDosItens = parcelas;
  f.linhaProduto = linhaProduto;
  f.fecho = fecho;
}

}  // namespace vorna::outgoing
