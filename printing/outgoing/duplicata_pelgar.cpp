// Pelgar duplicata: one form of 36 lines per receivable of the invoices the window lists, on the window's duplicata
// printer, the duplicata amount in the receivable's index. Nothing is written back.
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

constexpr const char* kDuplicatas = "Q_Impressao_Duplicata_Pelgar";
constexpr const char* kMascaraDinheiro = ",0.00";

TQuery& linha(Documento& documento) { return documento.Consulta(kDuplicatas); }

// The first of the columns "a|b" that the row has: the marchant fallback's rows carry fewer of them.
TField* coluna(Documento& documento, const char* nomes) {
  std::string_view resto = nomes;
  while (!resto.empty()) {
    const auto barra = resto.find('|');
    if (TField* f = linha(documento).FindField(resto.substr(0, barra))) return f;
    if (barra == std::string_view::npos) break;
    resto.remove_prefix(barra + 1);
  }
  return nullptr;
}

std::optional<std::string> Texto(Documento& documento, const char* nomes) {
  TField* f = coluna(documento, nomes);
  if (!f) return std::nullopt;
  return f->AsString();
}
std::optional<std::string> TextoEBranco(Documento& documento, const char* nomes) {
  auto texto = Texto(documento, nomes);
  return texto ? *texto + " " : texto;
}
std::optional<std::string> Dinheiro(Documento& documento, const char* nomes) {
  TField* f = coluna(documento, nomes);
  if (!f) return std::nullopt;
  return FormatFloat(kMascaraDinheiro, f->AsFloat());
}
TDateTime emissao(Documento& documento) { return linha(documento).FieldByName("Data_Emissao").AsDateTime(); }
std::optional<std::string> DataEmissao(Documento& documento, const char*) {
  return common::DataExtensoMaiusculo(emissao(documento));
}
std::optional<std::string> ParteEmissao(Documento& documento, const char* mascara) {
  return FormatDateTime(mascara, emissao(documento));
}
std::optional<std::string> Vencimento(Documento& documento, const char*) {
  return common::VencimentoDuplicata(linha(documento));
}
// The CPF mask unless the person is "J"; the fallback's rows have no kind of person, so 14 digits take the CNPJ mask.
std::optional<std::string> Documento_(Documento& documento, const char*) {
  const std::string cgc = linha(documento).FieldByName("CGC").AsString();
  if (TField* tipo = linha(documento).FindField("Tipo_Pessoa")) return common::DocumentoPorTipoPessoa(tipo->AsString(), cgc);
  int digitos = 0;
  for (char c : cgc) digitos += c >= '0' && c <= '9';
  return common::DocumentoPorTipoPessoa(digitos == 14 ? "J" : "F", cgc);
}

constexpr Dado T(const char* colunas) { return PorRegra(Texto, colunas); }
constexpr Dado R(const char* colunas) { return PorRegra(Dinheiro, colunas); }
constexpr Dado D(const char* c) { return Consulta(kDuplicatas, c); }

constexpr Campo kPelgar[] = {
    {7, 39, PorRegra(DataEmissao)},
    {12, 3, Lit("R$")},
    {12, 28, Lit("R$")},
    {12, 5, R("valor_nota_saida|valor"), nullptr, 10, Ajuste::AlignRight},
    {12, 16, D("nota_saida")},
    {12, 30, Trab(ValorTrabalho::Soma), kMascaraDinheiro, 10, Ajuste::AlignRight},
    {12, 41, D("numero_titulo")},
    {.linha = 12, .coluna = 53, .dado = PorRegra(Vencimento), .fonte = FonteImpressao::Comprimir12},
    {14, 28, D("desconto"), kMascaraDinheiro},
    {.linha = 14, .coluna = 43, .dado = Lit("_"), .fonte = FonteImpressao::Comprimir12},
    {.linha = 14, .coluna = 50, .dado = D("data_desconto"), .condicao = SeNaoVazio()},
    {.linha = 14, .coluna = 50, .dado = Lit("_"), .fonte = FonteImpressao::Comprimir12, .condicao = SeVazio(D("data_desconto"))},
    {18, 27, D("razao_social")},
    {19, 27, T("endereco_cobranca|endereco")},
    {20, 27, T("praca_pagamento|descricao")},
    {21, 27, T("praca_pagamento|descricao")},
    {.linha = 20, .coluna = 63, .dado = PorRegra(TextoEBranco, "UF_Cobranca|uf"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 21, .coluna = 63, .dado = T("CEP_Cobranca|cep"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 22, .coluna = 27, .dado = PorRegra(Documento_), .fonte = FonteImpressao::Comprimir17},
    {.linha = 22, .coluna = 59, .dado = D("inscricao_estadual"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 24, .coluna = 28, .dado = Janela("LinhaExtenso1"), .filtro = Filtro::StripSpecialChars | Filtro::UpperCase},
    {.linha = 25, .coluna = 28, .dado = Janela("LinhaExtenso2"), .filtro = Filtro::StripSpecialChars | Filtro::UpperCase},
    {.linha = 26, .coluna = 28, .dado = Janela("LinhaExtenso3"), .filtro = Filtro::StripSpecialChars | Filtro::UpperCase},
    {30, 27, R("mora_diaria"), nullptr, 5, Ajuste::AlignRight},
    {32, 23, PorRegra(ParteEmissao, "dd")},
    {32, 29, PorRegra(ParteEmissao, "mm")},
    {32, 35, PorRegra(ParteEmissao, "yyyy")},
};

// The receivable's index on the invoice's emission day; 1 (amounts as stored) when the receivable has none.
double FatorIndice(double sequencialTituloReceber) {
  auto q = Abre("indice_duplicata", {{"p_sequencial_titulo_receber", Variant::fromDouble(sequencialTituloReceber)}});
  if (q->IsEmpty() || q->FieldByName("valor_indice").IsNull()) return 1;
  return q->FieldByName("valor_indice").AsFloat();
}

struct Pelgar {
  Mapa mapa;
};
using LayoutPelgar = Layout<common::DocumentoDuplicata, Pelgar>;

void seleciona(common::DocumentoDuplicata& documento, const Pelgar&) {
  DocumentoNotaFaturada::membro(documento.F().Extenso1, "Extenso1");  // before anything opens
  common::AbreDuplicatasPelgar(documento);
}

// The duplicata's amount in the receivable's index, before its form is opened.
void valorNoIndice(common::DocumentoDuplicata& documento, const Pelgar&) {
  const double fator = FatorIndice(linha(documento).FieldByName("sequencial_titulo_receber").AsFloat());
  documento.Trabalho().Soma[0] = coluna(documento, "valor_duplicata|valor")->AsFloat() * fator;
}

void imprime(common::DocumentoDuplicata& documento, const Pelgar& layout) {
  documento.RD().Setup();  // its answer is not looked at: a cancelled set-up has dropped the form
  TExtenso& extenso = DocumentoNotaFaturada::membro(documento.F().Extenso1, "Extenso1");
  common::ExtensoNaJanela(documento, common::ExtensoAsteriscos(extenso, documento.Trabalho().Soma[0]), 43);
  ImprimeMapa(documento, layout.mapa);
}

// One form per receivable, on the component's own page settings, each opened with the set-up dialog after Abrir.
constexpr LayoutPelgar kLayoutPelgar{
    .run = {.aplicaGeometria = false,
            .relatorio = {.posse = PosseRelatorio::PorDocumento, .setup = false},
            .especie = DocumentKind::Duplicata,
            .colunaNumero = "numero_titulo"},
    .familia = {.mapa = kPelgar},
    .seleciona = seleciona,
    .antesDoDocumento = valorNoIndice,
    .imprime = imprime,
};

}  // namespace

// Checked against the page of the window's duplicata printer as the host designs it (36 lines of 80 columns at 10
// characters per inch), which the routine does not change.
engine::RegistroLayout outgoing::RegistroDuplicataPelgar() {
  return {.geometria = {.linhas = 36, .colunas = 80}, .mapas = {{"duplicata", kLayoutPelgar.familia.mapa}}};
}

void ImpressaoDuplicataPelgar(TF_Nota_Faturada** form) {
  common::DocumentoDuplicata documento(form, kDuplicatas, &TF_Nota_Faturada::RDPrintDup, "RDPrintDup");
  Executa(documento, kLayoutPelgar);
}

}  // namespace vorna
