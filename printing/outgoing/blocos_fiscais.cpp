#include "printing/outgoing/blocos_fiscais.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

using namespace engine;

int ImprimeResumoIcms(Documento& nota, const ColunasResumo& c) {
  TQuery& r = nota.Consulta("Q_Resumo");
  r.Close();
  r.ParamByName("Sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  r.Open();
  return comum::ImprimeResumoIcms(nota, r, "Q_Resumo", c);
}

double TabelaPauta(const char* tag) {
  auto q = ConsultaPropria(ComEtiqueta(Sql("tabela_pauta"), tag));
  q->Open();
  return q->FieldByName("tabela_pauta").AsFloat();
}

void ImprimePautaFiscal(Documento& nota, const PautaFiscal& p) {
  const double tabela = TabelaPauta(p.tag);
  TQuery& item = nota.Itens();
  TQuery& pauta = nota.Consulta("Q_VerificaPauta");
  int linha = p.linhaInicial;
  const int linhaCabecalho = p.linhaInicial;
  int entradas = 0;
  int colunaProduto = p.colunaProduto;
  int colunaPreco = p.colunaPreco;
  bool tituloImpresso = false;
  for (item.First(); !item.Eof(); item.Next()) {
    pauta.Close();
    pauta.ParamByName("Sequencial_Produto").AsFloat(item.FieldByName("Sequencial_Produto").AsFloat());
    pauta.ParamByName("Sequencial_Tabela_Preco").AsFloat(tabela);
    pauta.Open();
    if (pauta.IsEmpty() || !(pauta.FieldByName("PRECO").AsFloat() > item.FieldByName("VALOR_UNITARIO").AsFloat()))
      continue;
    ++entradas;
    if (!(linha < p.ultimaLinha && entradas <= p.maxEntradas)) continue;
    ++linha;
    if (linha - 1 == linhaCabecalho && !(p.cabecalhoUmaVez && tituloImpresso)) {
      if (!tituloImpresso) {
        nota.Imp(linhaCabecalho - 1, p.colunaProduto, "Pauta Fiscal:");
        tituloImpresso = true;
      }
      nota.Imp(linhaCabecalho, colunaProduto, "Produto   Valor Pauta");
    }
    nota.Imp(linha, colunaProduto, AlignRight(item.FieldByName("CODIGO_PRODUTO").AsString(), 7));
    nota.Imp(linha, colunaPreco, AlignRight(FormatFloat(kMascaraValorCurto, pauta.FieldByName("PRECO").AsFloat()), 12));
    if (linha + 1 > p.ultimaLinha) {
      linha = p.linhaRetorno;
      colunaProduto += p.deslocamento;
      colunaPreco += p.deslocamento;
    }
  }
}

std::unique_ptr<TQuery> AbreClassificacoes(Documento& nota, const char* tag) {
  auto q = ConsultaPropria(ComEtiqueta(Sql("classificacoes_fiscais_nota"), tag));
  q->ParamByName("SEQ_NOTA").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  q->Open();
  return q;
}

void ImprimeClassificacoes(Documento& nota, const ListaClassificacao& l) {
  comum::ImprimeClassificacoes(nota, *AbreClassificacoes(nota, l.tag), l.linha, l.colunas, l.porLinha, l.maxLinhas);
}

namespace {

// The load's driver, open: the employee's name, and with the employee's entity its tax number and kind (a driver
// without an entity is then no row).
std::unique_ptr<TQuery> abreMotorista(Documento& nota, const char* tag, bool comEntidade) {
  auto q = ConsultaPropria(ComEtiqueta(Sql(comEntidade ? "motorista_romaneio_entidade" : "motorista_romaneio"), tag));
  q->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(nota.N("SEQUENCIAL_ROMANEIO"));
  q->Open();
  return q;
}

}  // namespace

void ImprimeMotorista(Documento& nota, const Motorista& m) {
  auto q = abreMotorista(nota, m.tag, false);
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

void ImprimeBlocoFiscal(Documento& nota, const BlocoFiscal& b) {
  if (nota.Trabalho().marca(kMarcaSuframa)) {
    ImprimeMapa(nota, b.suframa);
  } else if (!nota.S("UF_CLIENTE").empty()) {
    if (b.resumo.primeiraLinha != 0 &&
        nota.Consulta("Q_Parametros").FieldByName("percentual_base").AsFloat() == 0)
      ImprimeResumoIcms(nota, b.resumo);
    if (b.pauta.tag != nullptr) ImprimePautaFiscal(nota, b.pauta);
  }
  if (b.classificacoes.tag != nullptr) ImprimeClassificacoes(nota, b.classificacoes);
  if (b.motorista.tag != nullptr) ImprimeMotorista(nota, b.motorista);
  if (b.motoristaDaCarga.tag != nullptr) ImprimeMotoristaDaCarga(nota, b.motoristaDaCarga);
}

}  // namespace vorna::outgoing
