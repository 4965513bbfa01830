/*
 * Prints the optional blocks of an outgoing invoice: the ICMS summary, the products whose list
 * price is above their unit value, the classifications, the driver, and the contract, note and
 * quotation texts. ImprimeBlocoFiscal chooses among the first four from the form's settings and
 * the invoice's data, while ImprimeBlocoExterior stands apart and handles the last three. Each
 * block opens or reopens its own queries with values of the current invoice and places the results
 * at the lines and columns it is given. The list-price block also walks the invoice's shared item
 * query, leaving it at its end.
 */
#include "printing/outgoing/blocos_fiscais.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/leitura.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

using namespace engine;

int ImprimeResumoIcms(Documento& nota, const ColunasResumo& c) {
  TQuery& r = Reabre(nota, "Q_Resumo", kPelaNota);
  return comum::ImprimeResumoIcms(nota, r, "Q_Resumo", c);
}

double TabelaPauta(const char* tag) {
  auto q = ConsultaPropria(ComEtiqueta(Sql("tabela_pauta"), tag));
  q->Open();
  return q->FieldByName("tabela_pauta").AsFloat();
}

namespace {
constexpr Parametro kReducaoDoItem[] = {{"Sequencial_Produto", Item("Sequencial_Produto")},
                                        {"Sequencial_Pedido", Cab("SEQUENCIAL_PEDIDO")}};

// The base and the tax of what the list price adds to the item, with the order's reduction of the product.
void imprimeBaseEIcms(Documento& nota, int linha, int colunaProduto, int colunaBase, int colunaIcms) {
  // Both checking queries must already be open for the current item; ImprimePautaFiscal reopens
  // them on each pass of its loop.
  TQuery& item = nota.Itens();
  TQuery& pauta = nota.Consulta("Q_VerificaPauta");
  TQuery& reducao = nota.Consulta("Q_VerificaReducao");
  // With price 10, net weight 50 and item total 400 the difference is 100; a reduction of 20 and a
  // rate of 18 then give a base of 80 and a tax of 14.40.
  const double diferenca = pauta.FieldByName("PRECO").AsFloat() * item.FieldByName("PESO_LIQUIDO").AsFloat() -
                           item.FieldByName("TOTAL_ITEM").AsFloat();
  // Reduction and rate count only together. If either is null or there is no row, both become 0:
  // the base is the whole difference and the tax prints as zero.
  const bool comReducao = !reducao.IsEmpty() && !reducao.FieldByName("reducao").IsNull() &&
                          !reducao.FieldByName("aliquota").IsNull();
  const double fator = comReducao ? reducao.FieldByName("reducao").AsFloat() / 100 : 0;
  const double taxa = comReducao ? reducao.FieldByName("aliquota").AsFloat() / 100 : 0;
  const double base = diferenca - diferenca * fator;
  nota.Imp(linha, colunaProduto, AlignRight(item.FieldByName("CODIGO_PRODUTO").AsString(), 7));
  nota.Imp(linha, colunaBase, AlignRight(FormatFloat(kMascaraValorCurto, base), 12));
  nota.Imp(linha, colunaIcms, AlignRight(FormatFloat(kMascaraValorCurto, base * taxa), 12));
}
}  // namespace

// Lists the qualifying items below a heading on linhaInicial, in one of two layouts: product with
// base and tax, or product with list price. When a column is full the list goes on further right.
void ImprimePautaFiscal(Documento& nota, const PautaFiscal& p) {
  const bool baseEIcms = p.valor == ValorPauta::BaseEIcms;
  const double tabela = TabelaPauta(p.tag);
  TQuery& item = nota.Itens();
  TQuery& pauta = nota.Consulta("Q_VerificaPauta");
  int linha = p.linhaInicial;
  const int linhaCabecalho = p.linhaInicial;
  int entradas = 0;
  int colunaProduto = p.colunaProduto;
  int colunaPreco = p.colunaPreco;
  int colunaIcms = p.colunaIcms;
  bool tituloImpresso = false;
  for (item.First(); !item.Eof(); item.Next()) {
    // The parameters come from the current item, so the query is reopened for every row, and only
    // in the layout that prints the tax.
    if (baseEIcms) Reabre(nota, "Q_VerificaReducao", kReducaoDoItem);
    Reabre(nota, pauta, "Q_VerificaPauta", kPautaDoItem, {{"Sequencial_Tabela_Preco", Variant::fromDouble(tabela)}});
    // The comparison is strict: an item sold exactly at the list price is not listed.
    if (pauta.IsEmpty() || !(pauta.FieldByName("PRECO").AsFloat() > item.FieldByName("VALOR_UNITARIO").AsFloat()))
      continue;
    ++entradas;
    // Entries that do not fit are still counted but not printed. The line moves on before
    // printing, so the first entry goes one below linhaInicial.
    if (!(linha < p.ultimaLinha && entradas <= p.maxEntradas)) continue;
    ++linha;
    if (baseEIcms) {
      if (!tituloImpresso) nota.Imp(linhaCabecalho, p.colunaTitulo, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
      tituloImpresso = true;
      imprimeBaseEIcms(nota, linha, colunaProduto, colunaPreco, colunaIcms);
    } else {
      // True for the first entry under the heading line, in the first column and again in a later
      // one if linhaRetorno equals linhaInicial. cabecalhoUmaVez limits the heading to the first
      // column. The title goes one line higher, so this layout needs a free line above
      // linhaInicial.
      if (linha - 1 == linhaCabecalho && !(p.cabecalhoUmaVez && tituloImpresso)) {
        if (!tituloImpresso) {
          nota.Imp(linhaCabecalho - 1, p.colunaProduto, "Pauta Fiscal:");
          tituloImpresso = true;
        }
        nota.Imp(linhaCabecalho, colunaProduto, "Produto   Valor Pauta");
      }
      nota.Imp(linha, colunaProduto, AlignRight(item.FieldByName("CODIGO_PRODUTO").AsString(), 7));
      nota.Imp(linha, colunaPreco,
               AlignRight(FormatFloat(kMascaraValorCurto, pauta.FieldByName("PRECO").AsFloat()), 12));
    }
    if (linha + 1 > p.ultimaLinha) {
      linha = p.linhaRetorno;
      colunaProduto += p.deslocamento;
      colunaPreco += p.deslocamento;
      colunaIcms += p.deslocamento;
    }
  }
}

// Gives the query already open; the caller owns it and ends it by dropping the pointer.
std::unique_ptr<TQuery> AbreClassificacoes(Documento& nota, const char* tag) {
  constexpr Parametro kNota[] = {{"SEQ_NOTA", Cab("SEQUENCIAL_NOTA_SAIDA")}};
  return Abre(nota, {.instrucao = "classificacoes_fiscais_nota", .etiqueta = tag, .parametros = kNota});
}

void ImprimeClassificacoes(Documento& nota, const ListaClassificacao& l) {
  // The temporary pointer lives until the whole call ends, so the query stays open while the
  // shared routine reads it.
  comum::ImprimeClassificacoes(nota, *AbreClassificacoes(nota, l.tag), l.linha, l.colunas, l.porLinha, l.maxLinhas);
}

namespace {

// The load's driver, open: the employee's name, and with the employee's entity its tax number and kind (a driver
// without an entity is then no row).
std::unique_ptr<TQuery> abreMotorista(Documento& nota, const char* tag, bool comEntidade) {
  constexpr Parametro kRomaneio[] = {{"SEQUENCIAL_ROMANEIO", Cab("SEQUENCIAL_ROMANEIO")}};
  return Abre(nota, {.instrucao = comEntidade ? "motorista_romaneio_entidade" : "motorista_romaneio", .etiqueta = tag,
                     .parametros = kRomaneio});
}

}  // namespace

void ImprimeMotorista(Documento& nota, const Motorista& m) {
  auto q = abreMotorista(nota, m.tag, false);
  // The width covers the label too: "Motorista: " takes 11 characters, so a largura of 20 leaves 9
  // for the name.
  if (!q->IsEmpty())
    nota.Imp(m.linha, m.coluna, Copy("Motorista: " + q->FieldByName("NOME_MOTORISTA").AsString(), 1, m.largura));
}

void ImprimeMotoristaDaCarga(Documento& nota, const MotoristaDaCarga& m) {
  auto q = abreMotorista(nota, m.tag, true);
  if (q->IsEmpty()) return;
  nota.Imp(m.linha, m.colunaNome, q->FieldByName("NOME_MOTORISTA").AsString());
  nota.Imp(m.linha, m.colunaDocumento,
           CnpjOuCpf(q->FieldByName("TIPO_ENTIDADE").AsString() == "J", q->FieldByName("CPF_CNPJ").AsString()));
}

// The three parts are independent. A null statement switches its part off, and a query without
// rows prints nothing.
void ImprimeBlocoExterior(Documento& nota, const BlocoExterior& b) {
  if (b.contrato != nullptr) {
    constexpr Parametro kContrato[] = {{"seq_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")}};
    auto q = Abre(nota, {.instrucao = b.contrato, .parametros = kContrato});
    if (!q->IsEmpty())
      nota.Imp(b.lugarContrato.linha, b.lugarContrato.coluna, q->FieldByName("Numero_Contrato").AsString());
  }
  if (b.nota != nullptr) {
    constexpr Parametro kPedido[] = {{"sequencial", Cab("SEQUENCIAL_PEDIDO")}};
    auto q = Abre(nota, {.instrucao = b.nota, .parametros = kPedido});
    if (!q->IsEmpty()) {
      const std::string texto = q->FieldByName("observacao").AsString();
      int linha = b.lugarNota.linha;
      // Slices go on consecutive lines from lugarNota. With notaLimpa the text is filtered and its
      // lines joined before slicing, so the stored line breaks do not decide the cuts.
      for (const std::string& fatia :
           Fatias(b.notaLimpa ? JoinLines(StripSpecialChars(texto)) : texto, b.largura, b.linhas))
        nota.Imp(linha++, b.lugarNota.coluna, fatia);
    }
  }
  if (b.cotacao != nullptr) {
    auto q = Abre(nota, {.instrucao = b.cotacao, .parametros = kPeloPedido});
    // Description and value are joined with nothing between them, so any gap has to come from
    // desc_cotacao itself.
    if (!q->IsEmpty())
      nota.Imp(b.lugarCotacao.linha, b.lugarCotacao.coluna,
               q->FieldByName("desc_cotacao").AsString() +
                   FormatFloat("###,###,##0.000", q->FieldByName("valor_cotacao").AsFloat()));
  }
}

void ImprimeBlocoFiscal(Documento& nota, const BlocoFiscal& b) {
  // The mark replaces both the summary and the list-price block with the suframa map. Without it,
  // an empty UF_CLIENTE leaves all three out.
  if (nota.Trabalho().marca(kMarcaSuframa)) {
    ImprimeMapa(nota, b.suframa);
  } else if (!nota.S("UF_CLIENTE").empty()) {
    // A first line of 0 means the form has no summary, and then Q_Parametros is not consulted. A
    // percentual_base other than 0 drops the summary but not the list-price block.
    if (b.resumo.primeiraLinha != 0 &&
        nota.Consulta("Q_Parametros").FieldByName("percentual_base").AsFloat() == 0)
      ImprimeResumoIcms(nota, b.resumo);
    if (b.pauta.tag != nullptr) ImprimePautaFiscal(nota, b.pauta);
  }
  // These blocks print whichever branch was taken above; a null tag means the form does not have
  // the block.
  if (b.classificacoes.tag != nullptr) ImprimeClassificacoes(nota, b.classificacoes);
  if (b.motorista.tag != nullptr) ImprimeMotorista(nota, b.motorista);
  if (b.motoristaDaCarga.tag != nullptr) ImprimeMotoristaDaCarga(nota, b.motoristaDaCarga);
}

}  // namespace vorna::outgoing
