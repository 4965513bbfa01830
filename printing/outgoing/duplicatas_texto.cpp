// Duplicatas written as printer text files: one block of 36 lines per receivable of the selected invoices, in
// condensed print, the whole file handed to the printer once it is closed. Kelmor is the model; Rulmet prints the
// same fields on other lines; Gadrin has its own selection (titles, or an invoice's instalments when it has none)
// and marks nothing.
#include "platform/text/text.h"
#include "printing/common/duplicatas.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/layouts.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr const char* kDuplicatas = "Q_Impressao_Duplicata";
constexpr Dado D(const char* coluna) { return Consulta(kDuplicatas, coluna); }

// A column of the duplicata row trimmed of blanks.
std::optional<std::string> Aparado(Documento& documento, const char* coluna) {
  return TrimSpaces(documento.Consulta(kDuplicatas).FieldByName(coluna).AsString());
}
constexpr Dado DAparado(const char* coluna) { return PorRegra(Aparado, coluna); }

constexpr const char* kInicioComprimido = "\x1b\x0f";  // ESC SI
constexpr const char* kFimComprimido = "\x1b\x12";     // ESC DC2
constexpr int kLinhasBloco = 36;
constexpr int kLarguraExtenso = 90;

// In these maps `coluna` is the run of blanks in front of the field (texto.h).
constexpr Campo kKelmor[] = {
    {1, 0, Lit(kInicioComprimido)},
    {6, 90, D("data_emissao")},
    {10, 38, D("nota_saida"), kMascaraNumeroNota},
    {10, 17, D("valor"), kMascaraValor},
    {10, 17, D("numero_titulo")},
    {10, 9, D("data_vencimento")},
    {17, 47, D("razao_social")},
    {18, 47, D("endereco")},
    {19, 47, DAparado("descricao")},
    {19, 54, D("uf")},
    {20, 47, D("descricao")},
    {20, 0, Lit(" - ")},
    {20, 0, D("uf")},
    {20, 43, D("cep")},
    {21, 47, D("endereco")},
    {22, 47, D("cgc")},
    {22, 43, D("inscricao_estadual")},
    {.linha = 25, .coluna = 47, .dado = Janela("LinhaExtenso1"), .filtro = Filtro::UpperCase},
    {.linha = 26, .coluna = 47, .dado = Janela("LinhaExtenso2"), .filtro = Filtro::UpperCase},
    {.linha = 27, .coluna = 47, .dado = Janela("LinhaExtenso3"), .filtro = Filtro::UpperCase},
};

constexpr Campo kRulmet[] = {
    {1, 0, Lit(kInicioComprimido)},
    {8, 90, D("data_emissao")},
    {11, 38, D("nota_saida"), kMascaraNumeroNota},
    {11, 17, D("valor"), kMascaraValor},
    {11, 17, D("numero_titulo")},
    {11, 9, D("data_vencimento")},
    {16, 47, D("razao_social")},
    {17, 47, D("endereco")},
    {18, 47, DAparado("descricao")},
    {18, 11, D("uf")},
    {18, 8, D("cep")},
    {19, 47, D("descricao")},
    {19, 0, Lit(" - ")},
    {19, 0, D("uf")},
    {20, 47, D("cgc")},
    {20, 43, D("inscricao_estadual")},
    {.linha = 22, .coluna = 47, .dado = Janela("LinhaExtenso1"), .filtro = Filtro::UpperCase},
    {.linha = 23, .coluna = 47, .dado = Janela("LinhaExtenso2"), .filtro = Filtro::UpperCase},
    {.linha = 24, .coluna = 47, .dado = Janela("LinhaExtenso3"), .filtro = Filtro::UpperCase},
};

constexpr Campo kGadrin[] = {
    {1, 0, Lit(kInicioComprimido)},
    {7, 98, D("data_emissao")},
    {11, 35, D("nota_saida"), kMascaraNumeroNota},
    {11, 17, D("valor"), kMascaraValor},
    {11, 17, D("numero_titulo")},
    {11, 13, D("data_vencimento")},
    {16, 39, D("razao_social")},
    {.linha = 17, .coluna = 39, .dado = DAparado("endereco"), .largura = 66, .ajuste = Ajuste::PadRightCut},
    {17, 10, D("BAIRRO")},
    {.linha = 18, .coluna = 39, .dado = DAparado("descricao"), .largura = 62, .ajuste = Ajuste::PadRightCut},
    {18, 3, D("uf")},
    {18, 8, D("cep")},
    {19, 39, D("descricao")},
    {19, 0, Lit(" - ")},
    {19, 0, D("uf")},
    {20, 39, D("cgc")},
    {20, 44, D("inscricao_estadual")},
    {.linha = 22, .coluna = 39, .dado = Janela("LinhaExtenso1"), .filtro = Filtro::UpperCase},
    {.linha = 23, .coluna = 39, .dado = Janela("LinhaExtenso2"), .filtro = Filtro::UpperCase},
    {.linha = 24, .coluna = 39, .dado = Janela("LinhaExtenso3"), .filtro = Filtro::UpperCase},
};

// Gadrin's duplicatas: the titles of species "CA" of each invoice, or, for an invoice whose order has no
// receivable at all, one row per instalment of its payment condition.
constexpr const char* kSelecaoGadrin[] = {
    "SELECT * FROM (",
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO,",
    "       DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
    "       T.DESCONTO, T.VALOR, TO_CHAR(T.DATA_DESCONTO, 'DD/MM/YYYY') DATA_DESCONTO,",
    "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, CL.RAZAO_SOCIAL, CL.ENDERECO || ' ' || CL.NUMERO ENDERECO, CL.CEP, CL.CGC,",
    "       CL.INSCRICAO_ESTADUAL, CL.BAIRRO, CL.CIDADE DESCRICAO, CL.UF, 'titulo' TIPO",
    "  FROM VORNA_FIN.TITULO_RECEBER T, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.ESPECIE_TITULO E,",
    "       VORNA_MAT.NOTA_SAIDA NF, VORNA_FIN.CLIENTE CL, VORNA.CONFIG_VORNA C",
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
    "   AND (R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA",
    "        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))",
    "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
    "   AND E.TIPO = 'CA'",
    "   AND CL.CODIGO_CLIENTE = NF.CODIGO_CLIENTE",
    "UNION ALL",
    "SELECT 0, NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA), NF.DATA_EMISSAO + PC.DIAS, NF.DESCONTO, NF.VALOR_TOTAL, NULL,",
    "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, CL.RAZAO_SOCIAL, CL.ENDERECO || ' ' || CL.NUMERO, CL.CEP, CL.CGC,",
    "       CL.INSCRICAO_ESTADUAL, CL.BAIRRO, CL.CIDADE, CL.UF, 'nota_fiscal'",
    "  FROM VORNA_MAT.NOTA_SAIDA NF, VORNA_VEN.PEDIDO P, VORNA_VEN.PARCELA_CONDICAO PC, VORNA_FIN.CLIENTE CL",
    " WHERE P.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO",
    "   AND PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
    "   AND CL.CODIGO_CLIENTE = NF.CODIGO_CLIENTE",
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER X WHERE X.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO)",
    ")",
    "where sequencial_nota_saida in ( SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0) ",
    "order by nota_saida",
};

// Built in a query of its own, then copied as text into the window's duplicata query, which keeps it.
TQuery& SelecionaDuplicatasGadrin(Documento& documento) {
  auto propria = ConsultaPropria(kSelecaoGadrin);
  TQuery& duplicatas = documento.Consulta(kDuplicatas);
  duplicatas.Close();
  duplicatas.SQL().Clear();
  duplicatas.SQL().SetText(propria->SQL().Text());
  duplicatas.Open();
  duplicatas.First();
  return duplicatas;
}

// Kelmor's file stays in the current directory; Rulmet's and Gadrin's place is the installation's.
constexpr const char* kArquivoKelmor = "Dup.txt";
std::string arquivoInstalado() { return DeploymentSetting(kSettingArquivoDuplicata).value_or("Dup.txt"); }

struct LayoutDuplicataTexto {
  Mapa bloco;
  std::string (*arquivo)();
  TQuery& (*seleciona)(Documento&);
  bool marca;
};

void ExecutaDuplicataTexto(TF_Nota_Faturada** form, const LayoutDuplicataTexto& layout) {
  DocumentoNotaFaturada documento(form);
  TF_Nota_Faturada& janela = documento.F();
  TExtenso& extenso = DocumentoNotaFaturada::membro(janela.Extenso1, "Extenso1");
  // The host's printer choices (its own sink, output file or printer) live on the window's report component.
  const TRDprint& impressora = DocumentoNotaFaturada::membro(janela.RDprint, "RDprint");
  ArquivoTexto arquivo(janela.ArquivoDuplicata, impressora.Settings.textCodePage);
  arquivo.Abre(layout.arquivo());
  TQuery& duplicatas = layout.seleciona(documento);
  for (; !duplicatas.Eof(); duplicatas.Next()) {
    extenso.Value = duplicatas.FieldByName("valor").AsFloat();
    common::ExtensoNaJanela(documento, extenso.Text(), kLarguraExtenso);
    arquivo.Linhas(LinhasTexto(documento, layout.bloco, kLinhasBloco));
    if (layout.marca) common::MarcaDuplicataImpressa(duplicatas.FieldByName("sequencial_titulo_receber").AsFloat());
  }
  arquivo.Linha(kFimComprimido);
  arquivo.Fecha();
  EnviaArquivo(arquivo.Caminho(), impressora);
}

constexpr LayoutDuplicataTexto kLayoutKelmor{
    .bloco = kKelmor, .arquivo = [] { return std::string(kArquivoKelmor); },
    .seleciona = common::SelecionaDuplicatas, .marca = true};
constexpr LayoutDuplicataTexto kLayoutRulmet{
    .bloco = kRulmet, .arquivo = arquivoInstalado, .seleciona = common::SelecionaDuplicatas, .marca = true};
constexpr LayoutDuplicataTexto kLayoutGadrin{
    .bloco = kGadrin, .arquivo = arquivoInstalado, .seleciona = SelecionaDuplicatasGadrin, .marca = false};

}  // namespace

void ImpressaoDuplicataKelmor(TF_Nota_Faturada** form) { ExecutaDuplicataTexto(form, kLayoutKelmor); }
void ImpressaoDuplicataRulmet(TF_Nota_Faturada** form) { ExecutaDuplicataTexto(form, kLayoutRulmet); }
void ImpressaoDuplicataGadrin(TF_Nota_Faturada** form) { ExecutaDuplicataTexto(form, kLayoutGadrin); }

}  // namespace vorna
