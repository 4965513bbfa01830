#include "printing/outgoing/nota_folhas.h"

#include "platform/text/text.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "printing/outgoing/nota_saida.h"

namespace vorna::outgoing {

using namespace engine;

namespace {

void avisoEPara(Documento& nota, const std::string& texto) {
  dialogsOf(nota.RD()).messageBox(texto, MessageIcon::Warning);
  throw Abort();
}

void definePorta(DocumentoNotaFaturada& nota, const RunFolhas& r) {
  auto q = ConsultaPropria({ComTag(" SELECT ", r.tag, "porta_impressora FROM VORNA_VEN.TIPO_FATURAMENTO "),
                            "  WHERE id_tipo_faturamento = :tipo_faturamento "});
  q->ParamByName("tipo_faturamento")
      .AsInteger(TipoFaturamento(nota.S("ESPECIE"), nota.S("CATEGORIA_PEDIDO_NOTA")));
  q->Open();
  if (q->IsEmpty()) avisoEPara(nota, kMensagemSemPorta);
  nota.RD().PortaComunicacao = q->FieldByName("porta_impressora").AsString();
}

std::string serieDaEmpresa(DocumentoNotaFaturada& nota, const RunFolhas& r) {
  auto q = ConsultaPropria({ComTag("select ", r.tag, "controla_numeracao_nota, serie from vorna_ven.parametros "),
                            " where codigo_empresa = :empresa "});
  q->ParamByName("empresa").AsFloat(nota.N("CODIGO_EMPRESA"));
  q->Open();
  if (r.serie == RegraSerie::UmSemControle) {
    if (q->IsEmpty() || q->FieldByName("controla_numeracao_nota").AsFloat() == 0) return "1";
    return q->FieldByName("serie").AsString();
  }
  if (q->IsEmpty() || q->FieldByName("serie").IsNull())
    avisoEPara(nota, "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a "
                     "empresa " + FloatToText(nota.N("CODIGO_EMPRESA")) + ".");
  return q->FieldByName("serie").AsString();
}

void marcaImpressa(DocumentoNotaFaturada& nota, const RunFolhas& r, const std::string& serie) {
  auto q = ConsultaPropria({" BEGIN ", ComTag(" UPDATE ", r.tag, "VORNA_MAT.NOTA_SAIDA "), "    SET SITUACAO = 'I', ",
                            "        SERIE    = :serie  ", "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ",
                            ComTag(" UPDATE ", r.tag, "VORNA_VEN.PEDIDO "), "    SET DATA_IMPRESSAO_NOTA = SYSDATE ",
                            "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ", " COMMIT; ", " END; "});
  q->ParamByName("serie").AsString(serie);
  q->ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  q->ParamByName("sequencial_pedido").AsFloat(nota.N("SEQUENCIAL_PEDIDO"));
  q->ExecSQL();
}

void imprimeItens(DocumentoNotaFaturada& nota, const LayoutNotaFolhas& L) {
  AbreItens(nota, L.itens.consulta);
  TQuery& item = nota.Itens();
  Corpo corpo(nota, L.quebra);
  corpo.IniciaFolhas(item, "TOTAL_ITEM", L.itens.pula);
  for (; !item.Eof(); Corpo::ProximoItem(item, L.itens.pula)) {
    const int linha = corpo.Linha();
    if (!item.FieldByName("CODIGO_PRODUTO").IsNull())
      ImprimeMapa(nota, L.itens.produto, linha);
    else if (item.FieldByName("OBSERVACAO_CORPO").IsNull())
      ImprimeMapa(nota, L.itens.texto, linha);
    else if (!L.itens.corpo.empty())
      ImprimeMapa(nota, L.itens.corpo, linha);
    else
      ImprimeTextoCorpo(nota, item.FieldByName("OBSERVACAO_CORPO").AsString(), L.itens.colunaTextoCorpo, false);
    corpo.Soma(item.FieldByName("TOTAL_ITEM").AsFloat());
  }
  corpo.Fim();
  // A text row of several lines leaves the line at its last one; the item query stands after its last row.
}

}  // namespace

std::string ComTag(const char* antes, const char* tag, const char* depois) {
  std::string s(antes);
  if (*tag != '\0') s += std::string(tag) + " ";
  return s + depois;
}

int TipoFaturamento(const std::string& especie, const std::string& categoria) {
  if (especie == "NS" && categoria == "99") return 4;
  if (especie == "NA" && categoria == "150") return 5;
  return 3;
}

void ExecutaNotaSaidaFolhas(TF_Nota_Faturada** janela, const LayoutNotaFolhas& L, const GanchoFolhas& aposItens) {
  DocumentoNotaFaturada nota(janela);
  const RunFolhas& r = L.run;
  if (r.confirma && !DocumentoNotaFaturada::membro(nota.F().PrintDialog1, "PrintDialog1").Execute()) return;
  AplicaGeometria(nota.RD(), L.geometria);
  Seleciona(nota.Cabecalho(), nota.F().SQLImprimeNota);
  std::string serie;
  ParaCadaDocumento(
      nota, {.posse = PosseRelatorio::PorDocumento, .setup = r.setup},
      {.antesDoDocumento =
           [&](Documento&) {
             if (r.portaPorTipo) definePorta(nota, r);
             serie = serieDaEmpresa(nota, r);
           },
       .imprime =
           [&](Documento&) {
             NumeroArmazenado(nota);
             ImprimeMapa(nota, L.cabecalho);
             ImprimeMapa(nota, L.primeiraFolha);
             if (L.aposPrimeiraFolha != nullptr) L.aposPrimeiraFolha(nota);
             imprimeItens(nota, L);
             if (aposItens) aposItens(nota);
             ImprimeMapa(nota, L.ultimaFolha);
             ImprimeMapa(nota, L.rodape);
           },
       .escreve =
           [&](Documento&, bool) {
             if (r.pulaImpressa && nota.S("SITUACAO") == "I") return;
             marcaImpressa(nota, r, serie);
           }});
}

}  // namespace vorna::outgoing
