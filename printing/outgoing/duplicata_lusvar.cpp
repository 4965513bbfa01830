// Lusvar duplicata: one form of 36 lines per open receivable the host lists, on the window's duplicata printer, with
// the special conditions asked once per window, the rural property of a point-of-sale sale and the agreement note;
// marked printed only when the person confirms the set-up.
#include "platform/text/text.h"
#include "platform/ui/dialogs.h"
#include "printing/common/duplicatas.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/layouts.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr const char* kDuplicatas = "Q_Impressao_Duplicata";
constexpr const char* kPropriedade = "Q_Propriedade_Rural";  // the run's own query, reached by this name
constexpr const char* kMascaraDinheiro = ",0.00";
constexpr int kMarcaAcordo = 0;  // the receivable has an instruction of a commercial agreement

constexpr const char* kSelecao[] = {
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,",
    "       DECODE(CFG.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO) DATA_VENCIMENTO,",
    "       T.VALOR, T.DESCONTO, T.DATA_DESCONTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
    "       CL.RAZAO_SOCIAL, CL.ENDERECO || ' ' || CL.NUMERO ENDERECO, CL.CEP, CL.CGC, CL.TIPO_PESSOA,",
    "       CL.INSCRICAO_ESTADUAL,",
    "       CL.ENDERECO_COBRANCA || DECODE(CL.NUMERO_COBRANCA, NULL, NULL, ' ' || CL.NUMERO_COBRANCA) ||",
    "       DECODE(CL.CEP_COBRANCA, NULL, NULL, ' - CEP.' || CL.CEP_COBRANCA) ||",
    "       DECODE(CL.CIDADE_COBRANCA, NULL, NULL, ' - ' || CL.CIDADE_COBRANCA) ||",
    "       DECODE(CL.UF_COBRANCA, NULL, NULL, '-' || CL.UF_COBRANCA) PRACA_PAGAMENTO,",
    "       NVL(CL.BAIRRO_COBRANCA, NVL(CL.BAIRRO, ' - ')) BAIRRO_COBRANCA,",
    "       CL.CIDADE DESCRICAO, CL.UF,",
    "       DECODE(R.CODIGO_REPRESENTANTE, NULL, NULL, R.CODIGO_REPRESENTANTE || ' - ' || ENT.NOME) REPRESENTANTE,",
    "       DECODE(B.CODIGO_BANCO, NULL, NULL, B.CODIGO_BANCO || ' - ' || B.NOME) BANCO,",
    "       T.ABATIMENTO, TO_CHAR(NF.DATA_SAIDA, 'DD') NOTA_DIA_SAIDA",
    "  FROM VORNA_FIN.TITULO_RECEBER T, VORNA_FIN.CLIENTE CL, VORNA_FIN.REPRESENTANTE R, VORNA_VEN.ENTIDADE ENT,",
    "       VORNA_FIN.BANCO B, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, VORNA_MAT.NOTA_SAIDA NF,",
    "       VORNA_FIN.ESPECIE_COBRANCA EC, VORNA.CONFIG_VORNA CFG",
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 2)",
    "   AND T.DATA_BAIXA IS NULL",
    "   AND CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
    "   AND R.CODIGO_REPRESENTANTE (+) = T.CODIGO_REPRESENTANTE",
    "   AND ENT.ID_ENTIDADE (+) = R.ID_ENTIDADE",
    "   AND B.CODIGO_BANCO (+) = T.CODIGO_BANCO",
    "   AND RT.SEQUENCIAL_TITULO_RECEBER (+) = T.SEQUENCIAL_TITULO_RECEBER",
    "   AND NF.SEQUENCIAL_NOTA_SAIDA (+) = RT.SEQUENCIAL_NOTA_SAIDA",
    "   AND EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER",
};

constexpr const char* kObservacao[] = {
    "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,",
    "t.observacao2, t.observacao3, t.observacao4", " From Vorna_fin.titulo_receber_observacao t",
    " Where t.sequencial_titulo_receber =:sequencial_titulo_receber"};

constexpr const char* kPropriedadeRural[] = {
    "SELECT PR.INSCRICAO_PRODUTOR, PR.ENDERECO, PR.CIDADE, PR.CEP, PR.UF",
    "  FROM VORNA_FIN.VENDA_PDV V, VORNA_COOP.PROPRIEDADE_RURAL PR",
    " WHERE V.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber",
    "   AND PR.ID_PROPRIEDADE_RURAL = V.ID_PROPRIEDADE_RURAL"};

constexpr const char* kAcordo[] = {
    "SELECT COUNT(1) QUANTIDADE",
    "  FROM VORNA_FIN.INSTRUCAO_TITULO IT, VORNA_FIN.INSTRUCAO_COBRANCA IC, VORNA_VEN.ITEM_PEDIDO IP",
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber",
    "   AND IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA",
    "   AND IC.CAMPO_MODIFICACAO = 'A'",
    "   AND IP.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO",
    "   AND IP.DESCONTO_CONTRATUAL > 0"};

// The window with the run's rural-property query under a name of its own.
class DocumentoLusvar : public DocumentoNotaFaturada {
 public:
  DocumentoLusvar(TF_Nota_Faturada** form, TQuery& propriedade)
      : DocumentoNotaFaturada(form, &TF_Nota_Faturada::RDPrintDup, "RDPrintDup"), propriedade_(propriedade) {}
  TQuery& Consulta(std::string_view nome) override {
    return nome == kPropriedade ? propriedade_ : DocumentoNotaFaturada::Consulta(nome);
  }

 private:
  TQuery& propriedade_;
};

TQuery& linha(Documento& documento) { return documento.Consulta(kDuplicatas); }
TDateTime emissao(Documento& documento) { return linha(documento).FieldByName("data_emissao").AsDateTime(); }

std::optional<std::string> DataEmissao(Documento& documento, const char*) {
  return common::DataExtensoMaiusculo(emissao(documento));
}
std::optional<std::string> MesEmissao(Documento& documento, const char*) {
  return common::MesMaiusculo(emissao(documento));
}
std::optional<std::string> AnoEmissao(Documento& documento, const char*) {
  return FormatDateTime("yyyy", emissao(documento));
}
std::optional<std::string> Vencimento(Documento& documento, const char*) {
  return common::VencimentoDuplicata(linha(documento));
}
std::optional<std::string> Abatimento(Documento& documento, const char*) {
  return "R$ " + linha(documento).FieldByName("abatimento").AsString() + " " +
         (documento.Trabalho().marca(kMarcaAcordo) ? "REF. ACORDO COMERCIAL" : "");
}
bool descontoSemAbatimento(Documento& documento) {
  TQuery& q = linha(documento);
  return !(q.FieldByName("abatimento").AsFloat() > 0) && q.FieldByName("desconto").AsFloat() > 0;
}
// "PROPRIEDADE|ROW": the rural property's column when it is not empty, else the duplicata row's.
std::optional<std::string> PropriedadeOu(Documento& documento, const char* colunas) {
  const std::string_view c = colunas;
  const auto barra = c.find('|');
  TQuery& propriedade = documento.Consulta(kPropriedade);
  if (!propriedade.Eof()) {
    std::string valor = propriedade.FieldByName(c.substr(0, barra)).AsString();
    if (!valor.empty()) return valor;
  }
  return linha(documento).FieldByName(c.substr(barra + 1)).AsString();
}
std::optional<std::string> UfComBranco(Documento& documento, const char* colunas) {
  return *PropriedadeOu(documento, colunas) + " ";
}
std::optional<std::string> DocumentoCliente(Documento& documento, const char*) {
  return common::DocumentoPorTipoPessoa(linha(documento).FieldByName("Tipo_Pessoa").AsString(),
                                        linha(documento).FieldByName("CGC").AsString());
}
std::optional<std::string> DiaSaida(Documento& documento, const char*) {
  std::string dia = linha(documento).FieldByName("nota_dia_saida").AsString();
  if (TrimSpaces(dia).empty()) return std::nullopt;
  return dia;
}

constexpr Dado D(const char* c) { return Consulta(kDuplicatas, c); }
constexpr Dado P(const char* colunas) { return PorRegra(PropriedadeOu, colunas); }
constexpr Filtro kExtenso = Filtro::StripSpecialChars | Filtro::UpperCase;

constexpr Campo kLusvar[] = {
    {7, 56, PorRegra(DataEmissao)},
    {9, 7, PorRegra(MesEmissao)},
    {9, 22, PorRegra(AnoEmissao)},
    {.linha = 11, .coluna = 29, .dado = D("numero_titulo"), .fonte = kComprimir17},
    {11, 38, Lit("R$")},
    {11, 41, D("valor"), kMascaraDinheiro, 10, Ajuste::AlignRight},
    {.linha = 11, .coluna = 53, .dado = D("numero_titulo"), .fonte = kComprimir17},
    {.linha = 11, .coluna = 62, .dado = PorRegra(Vencimento), .fonte = kComprimir12},
    {.linha = 13, .coluna = 36, .dado = PorRegra(Abatimento), .fonte = kComprimir17,
     .condicao = SeMaiorQueZero(D("abatimento"))},
    {.linha = 13, .coluna = 38, .dado = D("desconto"), .condicao = Se(descontoSemAbatimento)},
    {.linha = 13, .coluna = 60, .dado = D("data_desconto"), .condicao = Se(descontoSemAbatimento)},
    {.linha = 14, .coluna = 38, .dado = Janela("CondicoesEspeciais"), .fonte = kComprimir17},
    {15, 39, D("razao_social")},
    {16, 39, P("ENDERECO|ENDERECO")},
    {17, 39, P("CIDADE|descricao")},
    {.linha = 17, .coluna = 66, .dado = P("CEP|cep"), .fonte = kComprimir17},
    {.linha = 17, .coluna = 77, .dado = PorRegra(UfComBranco, "UF|uf"), .fonte = kComprimir17},
    {.linha = 18, .coluna = 39, .dado = D("praca_pagamento"), .largura = 70, .ajuste = Ajuste::Corta,
     .fonte = kComprimir17},
    {.linha = 19, .coluna = 39, .dado = D("bairro_cobranca"), .largura = 50, .ajuste = Ajuste::Corta,
     .fonte = kComprimir17},
    {.linha = 20, .coluna = 39, .dado = PorRegra(DocumentoCliente), .fonte = kComprimir17},
    {.linha = 20, .coluna = 66, .dado = P("INSCRICAO_PRODUTOR|inscricao_estadual"), .fonte = kComprimir17},
    {.linha = 22, .coluna = 38, .dado = Janela("LinhaExtenso1"), .filtro = kExtenso},
    {.linha = 23, .coluna = 38, .dado = Janela("LinhaExtenso2"), .filtro = kExtenso},
    {.linha = 24, .coluna = 38, .dado = Janela("LinhaExtenso3"), .filtro = kExtenso},
    {31, 29, PorRegra(DiaSaida)},
    {32, 29, D("descricao_especie_cobranca")},
    {.linha = 33, .coluna = 29, .dado = D("representante"), .largura = 52, .ajuste = Ajuste::Corta,
     .prefixo = "REPRESENTANTE.: "},
};

// One line per observation from line 13.
constexpr Campo kObservacaoLinha[] = {
    {0, 2, Consulta("Q_Titulo_Observacao", "Observacao1")},
    {0, 5, Consulta("Q_Titulo_Observacao", "observacao2")},
    {0, 13, Consulta("Q_Titulo_Observacao", "observacao3")},
    {0, 17, Consulta("Q_Titulo_Observacao", "observacao4"), "0.00", 10, Ajuste::AlignRight},
};

void CondicoesEspeciais(Documento& documento) {
  if (documento.Janela("CondicoesEspeciaisInformadas").toBool()) return;
  const std::string resposta = dialogsOf(documento.RD()).inputBox("Condições Especiais", "", "5,00%");
  documento.DefineJanela(
      "CondicoesEspeciais",
      Variant::fromString(TrimSpaces(resposta).empty()
                              ? std::string()
                              : ReplaceAllText("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES", "%S", resposta)));
  documento.DefineJanela("CondicoesEspeciaisInformadas", Variant::fromBool(true));
}

void trocaSql(TQuery& consulta, std::span<const char* const> linhas) {
  consulta.Close();
  consulta.SQL().Clear();
  for (const char* l : linhas) consulta.SQL().Add(l);
}

bool temAcordo(double titulo) {
  auto q = ConsultaPropria(kAcordo);
  q->ParamByName("p_sequencial_titulo_receber").AsFloat(titulo);
  q->Open();
  return q->FieldByName("QUANTIDADE").AsFloat() > 0;
}

}  // namespace

void ImpressaoDuplicataLusvar(TF_Nota_Faturada** form) {
  auto propriedade = ConsultaPropria(kPropriedadeRural);
  DocumentoLusvar documento(form, *propriedade);
  TExtenso& extenso = DocumentoNotaFaturada::membro(documento.F().Extenso1, "Extenso1");
  CondicoesEspeciais(documento);
  TQuery& duplicatas = documento.Consulta(kDuplicatas);
  trocaSql(duplicatas, kSelecao);
  duplicatas.Open();
  duplicatas.First();
  TQuery& observacoes = documento.Consulta("Q_Titulo_Observacao");
  trocaSql(observacoes, kObservacao);
  for (; !duplicatas.Eof(); duplicatas.Next()) {
    documento.NovoDocumento();
    const double titulo = duplicatas.FieldByName("sequencial_titulo_receber").AsFloat();
    TRDprint& rd = documento.RD();
    rd.Abrir();
    documento.Trabalho().defineMarca(kMarcaAcordo, temAcordo(titulo));
    propriedade->Close();
    propriedade->ParamByName("p_sequencial_titulo_receber").AsFloat(titulo);
    propriedade->Open();
    common::ExtensoNaJanela(documento, common::ExtensoAsteriscos(extenso, duplicatas.FieldByName("valor").AsFloat()),
                            43);
    ImprimeMapa(documento, kLusvar);
    observacoes.Close();
    observacoes.ParamByName("sequencial_titulo_receber").AsFloat(titulo);
    observacoes.Open();
    ImprimeLinhas(documento, observacoes, kObservacaoLinha, 13);
    if (rd.Setup()) common::MarcaDuplicataImpressa(titulo);
    rd.Fechar();
  }
}

}  // namespace vorna
