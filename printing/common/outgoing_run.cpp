#include "printing/common/outgoing_run.h"

#include "platform/text/text.h"
#include "platform/report/rdprint.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "printing/common/outgoing_texts.h"
#include "shell/database_helpers.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

namespace {

constexpr const char* kMensagemItensDemais = "A nota possui mais itens que o permitido!";

void copiaSql(TQuery& destino, TQuery& origem) {
  destino.SQL().Clear();
  destino.SQL().SetText(origem.SQL().Text());
}

void seleciona(TF_Nota_Faturada& F) {
  TQuery& cab = *F.Q_Imprime_Nota;
  cab.Close();
  cab.SQL().Clear();
  cab.SQL().SetText(F.SQLImprimeNota);
  cab.SQL().Add(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)");
  cab.SQL().Add(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
  cab.Open();
  cab.First();
}

void numera(Nota& nota) {
  TF_Nota_Faturada& F = nota.F();
  if (nota.S("SITUACAO") == "I") {
    nota.Numero = nota.N("NOTA_SAIDA");
    return;
  }
  if (F.ModoNumeracao == 0) F.NumeroProximaNota = ReservaNumeroNota(nota.N("CODIGO_EMPRESA"), nota.layout());
  nota.Numero = nota.F().NumeroProximaNota;
}

// The receivables of the order take the invoice's number before anything else is printed, in preview too.
void renumeraTitulos(Nota& nota) {
  TQuery& q = *nota.F().Q_Atualiza_Titulo;
  q.Close();
  q.ParamByName("nota").AsFloat(nota.Numero);
  q.ParamByName("sequencial_pedido").AsFloat(nota.N("SEQUENCIAL_PEDIDO"));
  q.ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  q.ExecSQL();
}

void imprimeItens(Nota& nota) {
  TF_Nota_Faturada& F = nota.F();
  const LayoutAutoNumerado& L = nota.layout();
  F.Q_Fatura->Close();
  TQuery& item = *F.Q_Item_Nota;
  item.Close();
  copiaSql(item, *F.Q_Item_Nota_Frig);
  item.ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  item.Open();
  item.First();
  nota.Linha = L.primeiraLinhaItem - 1;
  nota.LinhasCorpo = 0;
  while (!item.Eof()) {
    ++nota.Linha;
    ++nota.LinhasCorpo;
    if (!item.FieldByName("CODIGO_PRODUTO").IsNull()) {
      L.linhaProduto(nota);
    } else if (item.FieldByName("OBSERVACAO_CORPO").IsNull()) {
      nota.Imp(nota.Linha, L.colunaTexto, Copy(item.FieldByName("DESCRICAO").AsString(), 1, L.larguraDescricaoTexto));
      const double total = item.FieldByName("TOTAL_ITEM").AsFloat();
      if (total > 0) nota.Imp(nota.Linha, L.colunaTotalTexto, PadLeftSpaces(FormatFloat(kMascaraValor, total), 10));
    } else {
      ImprimeTextoCorpo(item.FieldByName("OBSERVACAO_CORPO").AsString(), nota);
      const double desconto = item.FieldByName("DESCONTO_SUFRAMA").AsFloat();
      if (desconto != 0)
        nota.Imp(nota.Linha, L.colunaTotalTexto, PadLeftSpaces(FormatFloat(kMascaraValor, desconto), 10));
    }
    item.Next();
  }
}

void imprimeObservacoes(Nota& nota) {
  TF_Nota_Faturada& F = nota.F();
  ++nota.Linha;
  TQuery& obs = *F.Q_Observacao;
  obs.Close();
  const bool marchant = F.Q_VerificaMarchant->FieldByName("QUANTIDADE").AsFloat() > 0 ||
                        F.Q_VerificaDistribuicao->FieldByName("QUANTIDADE").AsFloat() > 0;
  copiaSql(obs, marchant ? *F.Q_ObservacaoMarchant : *F.Q_Observacao_MetodoC);
  obs.ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  obs.Open();
  for (obs.First(); !obs.Eof(); obs.Next()) ImprimeObservacao(obs.FieldByName("OBSERVACAO").AsString(), nota);
}

void imprimeFreteCif(Nota& nota) {
  const LayoutAutoNumerado& L = nota.layout();
  if (nota.LinhasCorpo < L.limiarLinhaBranca) ++nota.Linha;
  if (nota.Frete > 0) {
    ++nota.LinhasCorpo;
    nota.Imp(nota.Linha, L.colunaTexto,
             "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
                 FormatFloat(kMascaraValorCurto, nota.Frete));
  }
}

void QuebraAborta(Nota& nota) {
  if (nota.LinhasCorpo > nota.layout().limiteCorpo) {
    dialogsOf(nota.RD()).messageBox(kMensagemItensDemais, MessageIcon::Information);
    throw Abort();
  }
}

void abreParametrosEFrete(Nota& nota) {
  TF_Nota_Faturada& F = nota.F();
  TQuery& par = *F.Q_Parametros;
  par.Close();
  par.ParamByName("CODIGO_EMPRESA").AsInteger(CurrentCompany().toInteger());
  par.Open();
  TQuery& frete = *F.Q_Frete;
  frete.Close();
  frete.ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  // The freight kind of the row the item query stands on after its loop: its last row.
  frete.ParamByName("TIPO_FRETE").AsString(F.Q_Item_Nota->FieldByName("tipo_frete").AsString());
  frete.Open();
}

void AtualizaAposImpressao(Nota& nota) {
  TF_Nota_Faturada& F = nota.F();
  TQuery& q = *F.Q_Atualiza_NotaC;
  q.Close();
  q.ParamByName("nota").AsFloat(F.NumeroProximaNota);
  q.ParamByName("empresa").AsFloat(nota.N("CODIGO_EMPRESA"));
  q.ParamByName("sequencial_pedido").AsFloat(nota.N("SEQUENCIAL_PEDIDO"));
  q.ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  q.ParamByName("serie").AsString(nota.S("SERIE_CATEGORIA"));
  q.ParamByName("especie").AsString(nota.S("ESPECIE_CATEGORIA"));
  q.ExecSQL();
  if (F.ModoNumeracao > 0) F.NumeroProximaNota += 1;
}

void imprimeNota(TF_Nota_Faturada** janela, const LayoutAutoNumerado& L) {
  Nota nota(janela, L);
  TRDprint& rd = nota.RD();
  rd.Abrir();
  // A cancelled dialog has already dropped the report: stop before anything is numbered or written.
  if (!rd.Setup()) throw Abort();
  rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? 1 : 0;
  const bool preview = rd.OpcoesPreview.Preview;
  try {
    numera(nota);
    nota.SufframaValida = ValidaSuframa(nota.Cab());
    nota.Frete = nota.N("FRETE");
    L.cabecalho(nota);
    renumeraTitulos(nota);
    L.antesDosItens(nota);
    imprimeItens(nota);
    imprimeObservacoes(nota);
    imprimeFreteCif(nota);
    QuebraAborta(nota);
    abreParametrosEFrete(nota);
    L.fecho(nota);
  } catch (...) {
    // The form goes out with what was placed on it; the error reaches the host as it was raised.
    try {
      nota.RD().Fechar();
    } catch (...) {
    }
    throw;
  }
  // The form is sent before the invoice is marked printed, so that a printer that fails leaves it unprinted.
  nota.RD().Fechar();
  if (!preview && nota.S("SITUACAO") != "I") AtualizaAposImpressao(nota);
  nota.Cab().Next();
}

}  // namespace

std::vector<std::string> sqlBloqueioSequenciaPadrao() {
  return {"Begin ", "lock table vorna_mat.nota_saida_sequencia in exclusive mode; ", "End; "};
}

std::vector<std::string> sqlProximaNotaPadrao() {
  return {"Select Max(sequencia_nota) + 1 proxima_nota ", "  from vorna_mat.nota_saida_sequencia ",
          " where codigo_empresa = :empresa "};
}

std::string Nota::S(const char* campo) const { return Cab().FieldByName(campo).AsString(); }
double Nota::N(const char* campo) const { return Cab().FieldByName(campo).AsFloat(); }
bool Nota::Nulo(const char* campo) const { return Cab().FieldByName(campo).IsNull(); }
void Nota::Imp(int linha, int coluna, const std::string& texto) const { RD().Imp(linha, coluna, texto); }
void Nota::ImpF(int linha, int coluna, const std::string& texto, int fonte) const {
  RD().ImpF(linha, coluna, texto, fonte);
}

double ReservaNumeroNota(double codigoEmpresa, const LayoutAutoNumerado& layout) {
  {
    TQuery bloqueio;
    bloqueio.setDatabaseName("Data_Base");
    for (const auto& linha : layout.sqlBloqueioSequencia) bloqueio.SQL().Add(linha);
    bloqueio.ExecSQL();
  }
  TQuery proxima;
  proxima.setDatabaseName("Data_Base");
  for (const auto& linha : layout.sqlProximaNota) proxima.SQL().Add(linha);
  proxima.ParamByName("empresa").AsFloat(codigoEmpresa);
  proxima.Open();
  // Max over no row is NULL: numbering such a company would print invoice 0.
  if (proxima.IsEmpty() || proxima.FieldByName("proxima_nota").IsNull())
    throw std::runtime_error("A empresa " + FloatToText(codigoEmpresa) +
                             " não possui sequência de notas fiscais (VORNA_MAT.NOTA_SAIDA_SEQUENCIA).");
  return proxima.FieldByName("proxima_nota").AsFloat();
}

void ImprimeObservacao(const std::string& texto, Nota& nota) {
  const LayoutAutoNumerado& L = nota.layout();
  const std::string junto = JoinLines(texto);
  for (int k = 0; k < 3; ++k) {
    const std::string fatia = Copy(junto, k * L.larguraObservacao + 1, L.larguraObservacao);
    if (fatia.empty()) continue;
    nota.Imp(nota.Linha, L.colunaObservacao, fatia);
    ++nota.Linha;
    ++nota.LinhasCorpo;
  }
}

void ImprimeTextoCorpo(const std::string& texto, Nota& nota) {
  const int coluna = nota.layout().colunaTexto;
  if (Pos("\r", texto) == 0) {
    nota.Imp(nota.Linha, coluna, StripSpecialChars(texto));
    return;
  }
  // The line feeds go before the first break is looked for: a line feed ahead of it would otherwise shift the cut
  // and lose the text after the break.
  std::string resto = ReplaceAllText(StripSpecialChars(texto), "\n", "");
  while (!resto.empty()) {
    const long p = Pos("\r", resto);
    if (p == 0) {
      nota.Imp(nota.Linha, coluna, resto);
      return;
    }
    nota.Imp(nota.Linha, coluna, Copy(resto, 1, p - 1));
    resto = Copy(resto, p + 1, static_cast<long>(Length(resto)));
    ++nota.Linha;
    ++nota.LinhasCorpo;
  }
}

void ExecutaNotaSaidaAutoNumerada(TF_Nota_Faturada** janela, const LayoutAutoNumerado& L) {
  TRDprint& rd = *(*janela)->RDprint;
  rd.TamanhoQteLinhas = L.geometria.linhas;
  rd.TamanhoQteColunas = L.geometria.colunas;
  rd.TamanhoQteLPP = L.geometria.lpp;
  rd.FonteTamanhoPadrao = L.geometria.fonte;
  rd.UsaGerenciadorImpr = L.geometria.usaGerenciadorImpr;
  seleciona(**janela);
  while (!(*janela)->Q_Imprime_Nota->Eof()) imprimeNota(janela, L);
  (*janela)->Q_Imprime_Nota->Close();
}

}  // namespace vorna::outgoing
