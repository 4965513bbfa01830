#include "printing/common/outgoing_blocks.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

std::unique_ptr<TQuery> ConsultaPropria(const std::vector<std::string>& linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const auto& linha : linhas) q->SQL().Add(linha);
  return q;
}

void ImprimeCampos(Nota& nota, std::span<const Campo> mapa) {
  for (const Campo& c : mapa) {
    const std::optional<std::string> texto = c.regra(nota, c.argumento);
    if (!texto) continue;
    if (c.fonte == kSemFonte)
      nota.Imp(c.linha, c.coluna, *texto);
    else
      nota.ImpF(c.linha, c.coluna, *texto, c.fonte);
  }
}

std::optional<std::string> Texto(Nota& nota, const char* campo) { return nota.S(campo); }
std::optional<std::string> Valor(Nota& nota, const char* campo) { return FormatFloat(kMascaraValor, nota.N(campo)); }
std::optional<std::string> PesoTotal(Nota& nota, const char* campo) {
  return FormatFloat(kMascaraPesoTotal, nota.N(campo));
}
std::optional<std::string> TextoSeNaoZero(Nota& nota, const char* campo) {
  if (nota.N(campo) == 0) return std::nullopt;
  return nota.S(campo);
}
std::optional<std::string> Literal(Nota&, const char* texto) { return std::string(texto); }
std::optional<std::string> Numero(Nota& nota, const char*) { return NumeroNotaTexto(nota.Numero); }
std::optional<std::string> Natureza40(Nota& nota, const char*) {
  return Copy(nota.S("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
}
std::optional<std::string> Cfop(Nota& nota, const char*) { return CodigoOperacao(nota.S("CODIGO_NATUREZA_OPERACAO")); }
std::optional<std::string> Documento(Nota& nota, const char*) {
  return DocumentoCliente(nota.S("TIPO_PESSOA"), nota.S("CGC_CLIENTE"));
}
std::optional<std::string> Inscricao(Nota& nota, const char*) {
  return InscricaoCliente(nota.S("TIPO_PESSOA"), nota.S("INSCRICAO_ESTADUAL_CLIENTE"));
}
std::optional<std::string> CaixaFrete(Nota& nota, const char*) { return TextoCaixaFrete(nota); }
std::optional<std::string> Pedido(Nota& nota, const char*) { return "Pedido No. - " + nota.S("NUMERO_PEDIDO"); }

std::string TextoCaixaFrete(Nota& nota) {
  TF_Nota_Faturada& F = nota.F();
  if (F.Q_Parametros->FieldByName("imprime_frete_nota").AsFloat() == 0 &&
      F.Q_Frete->FieldByName("tipo_frete").AsFloat() != 1)
    return "0,00";
  return FormatFloat(kMascaraValor, nota.Frete);
}

void ImprimeResumoIcms(Nota& nota, const ColunasResumo& c) {
  TQuery& r = *nota.F().Q_Resumo;
  r.Close();
  r.ParamByName("Sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  r.Open();
  int linha = c.primeiraLinha;
  for (r.First(); !r.Eof(); r.Next(), ++linha) {
    nota.Imp(linha, c.natureza, AlignRight(r.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
    nota.Imp(linha, c.base, AlignRight(FormatFloat(kMascaraValorCurto, r.FieldByName("BASE_CALCULO").AsFloat()), 12));
    nota.Imp(linha, c.observacao, AlignLeft(r.FieldByName("OBSERVACAO").AsString(), c.larguraObservacao));
    nota.Imp(linha, c.imposto,
             AlignRight(FormatFloat(kMascaraValorCurto, r.FieldByName("IMPOSTO_DEBITADO").AsFloat()), 12));
    nota.Imp(linha, c.aliquota, FormatFloat(kMascaraAliquotaResumo, r.FieldByName("Aliquota").AsFloat()));
  }
}

void ImprimePautaFiscal(Nota& nota, const PautaFiscal& p) {
  double tabela = 0;
  {
    auto q = ConsultaPropria({std::string("SELECT ") + p.tag + " C.tabela_pauta  ", "  FROM vorna.config_vorna C"});
    q->Open();
    tabela = q->FieldByName("tabela_pauta").AsFloat();
  }
  TF_Nota_Faturada& F = nota.F();
  TQuery& item = *F.Q_Item_Nota;
  TQuery& pauta = *F.Q_VerificaPauta;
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

void ImprimeClassificacoes(Nota& nota, const ListaClassificacao& l) {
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

void ImprimeMotorista(Nota& nota, const Motorista& m) {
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

}  // namespace vorna::outgoing
