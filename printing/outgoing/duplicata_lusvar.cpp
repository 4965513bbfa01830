// Lusvar duplicata: one form of 36 lines per open receivable the host lists, on the window's duplicata printer, with
// the special conditions asked once per window, the rural property of a point-of-sale sale and the agreement note;
// marked printed only when the person confirms the set-up.
#include "platform/port/dialogs.h"
#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/duplicatas.h"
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

// The window with the run's rural-property query under a name of its own.
class DocumentoLusvar : public common::DocumentoDuplicata {
 public:
  explicit DocumentoLusvar(TF_Nota_Faturada** form)
      : DocumentoDuplicata(form, kDuplicatas, &TF_Nota_Faturada::RDPrintDup, "RDPrintDup"),
        propriedade(ConsultaPropria(Sql("propriedade_rural_duplicata"))) {}
  TQuery& Consulta(std::string_view nome) override {
    return nome == kPropriedade ? *propriedade : DocumentoDuplicata::Consulta(nome);
  }

  std::unique_ptr<TQuery> propriedade;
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
    {.linha = 11, .coluna = 29, .dado = D("numero_titulo"), .fonte = FonteImpressao::Comprimir17},
    {11, 38, Lit("R$")},
    {11, 41, D("valor"), kMascaraDinheiro, 10, Ajuste::AlignRight},
    {.linha = 11, .coluna = 53, .dado = D("numero_titulo"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 11, .coluna = 62, .dado = PorRegra(Vencimento), .fonte = FonteImpressao::Comprimir12},
    {.linha = 13, .coluna = 36, .dado = PorRegra(Abatimento), .fonte = FonteImpressao::Comprimir17,
     .condicao = SeMaiorQueZero(D("abatimento"))},
    {.linha = 13, .coluna = 38, .dado = D("desconto"), .condicao = Se(descontoSemAbatimento)},
    {.linha = 13, .coluna = 60, .dado = D("data_desconto"), .condicao = Se(descontoSemAbatimento)},
    {.linha = 14, .coluna = 38, .dado = Janela("CondicoesEspeciais"), .fonte = FonteImpressao::Comprimir17},
    {15, 39, D("razao_social")},
    {16, 39, P("ENDERECO|ENDERECO")},
    {17, 39, P("CIDADE|descricao")},
    {.linha = 17, .coluna = 66, .dado = P("CEP|cep"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 17, .coluna = 77, .dado = PorRegra(UfComBranco, "UF|uf"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 18, .coluna = 39, .dado = D("praca_pagamento"), .largura = 70, .ajuste = Ajuste::Corta,
     .fonte = FonteImpressao::Comprimir17},
    {.linha = 19, .coluna = 39, .dado = D("bairro_cobranca"), .largura = 50, .ajuste = Ajuste::Corta,
     .fonte = FonteImpressao::Comprimir17},
    {.linha = 20, .coluna = 39, .dado = PorRegra(DocumentoCliente), .fonte = FonteImpressao::Comprimir17},
    {.linha = 20, .coluna = 66, .dado = P("INSCRICAO_PRODUTOR|inscricao_estadual"), .fonte = FonteImpressao::Comprimir17},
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

bool temAcordo(double titulo) {
  auto q = Abre("acordo_comercial_duplicata", {{"p_sequencial_titulo_receber", Variant::fromDouble(titulo)}});
  return q->FieldByName("QUANTIDADE").AsFloat() > 0;
}

struct Lusvar {
  Mapa mapa;
  Mapa observacao;  // one line per observation of the receivable
  int linhaObservacoes = 0;
};
using LayoutLusvar = Layout<DocumentoLusvar, Lusvar>;

// The special conditions (once per window), then the open receivables the host lists (duplicatas_lusvar) on the
// window's duplicata query and its observation query set to the receivable's observations (observacao_titulo).
void seleciona(DocumentoLusvar& documento, const Lusvar&) {
  DocumentoNotaFaturada::membro(documento.F().Extenso1, "Extenso1");  // before anything is asked
  CondicoesEspeciais(documento);
  TQuery& duplicatas = documento.Consulta(kDuplicatas);
  Carrega(documento, duplicatas, {.instrucao = "duplicatas_lusvar"});
  duplicatas.First();
  Substitui(documento.Consulta("Q_Titulo_Observacao"), "observacao_titulo");
}

// The form, then the set-up dialog: the receivable is marked printed only when the person confirms it.
void imprime(DocumentoLusvar& documento, const Lusvar& layout) {
  const double titulo = linha(documento).FieldByName("sequencial_titulo_receber").AsFloat();
  documento.Trabalho().defineMarca(kMarcaAcordo, temAcordo(titulo));
  Reabre(documento, *documento.propriedade, "propriedade_rural_duplicata", {},
         {{"p_sequencial_titulo_receber", Variant::fromDouble(titulo)}});
  TExtenso& extenso = DocumentoNotaFaturada::membro(documento.F().Extenso1, "Extenso1");
  common::ExtensoNaJanela(documento, common::ExtensoAsteriscos(extenso, linha(documento).FieldByName("valor").AsFloat()),
                          43);
  ImprimeMapa(documento, layout.mapa);
  TQuery& observacoes =
      Reabre(documento, "Q_Titulo_Observacao", {}, {{"sequencial_titulo_receber", Variant::fromDouble(titulo)}});
  ImprimeLinhas(documento, observacoes, layout.observacao, layout.linhaObservacoes);
  if (documento.RD().Setup()) common::MarcaDuplicataImpressa(titulo);
}

// One form per receivable, on the component's own page settings; its set-up dialog comes once the form is placed.
constexpr LayoutLusvar kLayoutLusvar{
    .run = {.aplicaGeometria = false,
            .relatorio = {.posse = PosseRelatorio::PorDocumento, .setup = false},
            .especie = DocumentKind::Duplicata,
            .colunaNumero = "numero_titulo"},
    .familia = {.mapa = kLusvar, .observacao = kObservacaoLinha, .linhaObservacoes = 13},
    .seleciona = seleciona,
    .imprime = imprime,
};

}  // namespace

// Checked against the page of the window's duplicata printer as the host designs it (36 lines of 80 columns at 10
// characters per inch), which the routine does not change.
engine::RegistroLayout outgoing::RegistroDuplicataLusvar() {
  return {.geometria = {.linhas = 36, .colunas = 80},
          .mapas = {{"duplicata", kLayoutLusvar.familia.mapa},
                    {"observacao", kLayoutLusvar.familia.observacao, Linhas::DaBase}}};
}

void ImpressaoDuplicataLusvar(TF_Nota_Faturada** form) {
  DocumentoLusvar documento(form);
  Executa(documento, kLayoutLusvar);
}

}  // namespace vorna
