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
  const Campo linha[] = {
      {0, c.natureza, Consulta("Q_Resumo", "CODIGO_NATUREZA_OPERACAO"), nullptr, 7, Ajuste::AlignRight},
      {0, c.base, Consulta("Q_Resumo", "BASE_CALCULO"), kMascaraValorCurto, 12, Ajuste::AlignRight},
      {0, c.observacao, Consulta("Q_Resumo", "OBSERVACAO"), nullptr, c.larguraObservacao, Ajuste::AlignLeft},
      {0, c.imposto, Consulta("Q_Resumo", "IMPOSTO_DEBITADO"), kMascaraValorCurto, 12, Ajuste::AlignRight},
      {0, c.aliquota, Consulta("Q_Resumo", "Aliquota"), kMascaraAliquotaResumo},
  };
  return c.primeiraLinha - 1 + ImprimeLinhas(nota, r, linha, c.primeiraLinha);
}

void ImprimePautaFiscal(Documento& nota, const PautaFiscal& p) {
  double tabela = 0;
  {
    auto q = ConsultaPropria({std::string("SELECT ") + p.tag + " C.tabela_pauta  ", "  FROM vorna.config_vorna C"});
    q->Open();
    tabela = q->FieldByName("tabela_pauta").AsFloat();
  }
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
    if (linha - 1 == linhaCabecalho) {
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

void ImprimeClassificacoes(Documento& nota, const ListaClassificacao& l) {
  auto q = ConsultaPropria({
      std::string(" SELECT ") + l.tag + " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ",
      "        CF.CODIGO_NCM Classificacao_Fiscal ",
      "   FROM Vorna_Fis.Classificacao_Fiscal CF, ",
      "        VORNA_VEN.PRODUTO P, ",
      "        VORNA_VEN.ITEM_SAIDA_PRODUTO NS ",
      "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal ",
      "    AND P.Sequencial_Produto                = NS.Sequencial_Produto ",
      "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA ",
  });
  q->ParamByName("SEQ_NOTA").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  q->Open();
  int n = 0;
  for (q->First(); !q->Eof() && n < 8; q->Next(), ++n) {
    nota.Imp(l.linha + n / 4, l.colunas[static_cast<std::size_t>(n % 4)],
             q->FieldByName("Codigo_Classificacao").AsString() + "-" +
                 q->FieldByName("Classificacao_Fiscal").AsString());
  }
}

void ImprimeMotorista(Documento& nota, const Motorista& m) {
  auto q = ConsultaPropria({
      std::string(" SELECT ") + m.tag + " R.SEQUENCIAL_ROMANEIO, ",
      "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA ",
      "   FROM VORNA_VEN.ROMANEIO R, ",
      "        VORNA_RH.FUNCIONARIO F",
      "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO ",
      "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ",
  });
  q->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(nota.N("SEQUENCIAL_ROMANEIO"));
  q->Open();
  if (!q->IsEmpty())
    nota.Imp(m.linha, m.coluna, Copy("Motorista: " + q->FieldByName("NOME_MOTORISTA").AsString(), 1, m.largura));
}

void ImprimeBlocoFiscal(Documento& nota, const BlocoFiscal& b) {
  if (nota.Trabalho().marca(kMarcaSuframa)) {
    ImprimeMapa(nota, b.suframa);
  } else if (!nota.S("UF_CLIENTE").empty()) {
    if (nota.Consulta("Q_Parametros").FieldByName("percentual_base").AsFloat() == 0) ImprimeResumoIcms(nota, b.resumo);
    ImprimePautaFiscal(nota, b.pauta);
  }
  ImprimeClassificacoes(nota, b.classificacoes);
  ImprimeMotorista(nota, b.motorista);
}

}  // namespace vorna::outgoing
