// Duplicatas written as printer text files: one block of 36 lines per receivable of the selected invoices, in
// condensed print, the whole file handed to the printer once it is closed. Kelmor is the model; Rulmet prints the
// same fields on other lines; Gadrin has its own selection (titles, or an invoice's instalments when it has none)
// and marks nothing.
#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/duplicatas.h"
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
// A block as the printer takes it: its lines, in condensed print (17 characters per inch) across the 8 inches of
// an 80-column carriage.
constexpr Geometria kBloco{.linhas = kLinhasBloco, .colunas = 137};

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

// Gadrin's duplicatas (duplicatas_gadrin): the titles of species "CA" of each invoice, or, for an invoice whose order
// has no receivable at all, one row per instalment of its payment condition. The window's duplicata query takes the
// statement and keeps it.
TQuery& SelecionaDuplicatasGadrin(Documento& documento) {
  TQuery& duplicatas = documento.Consulta(kDuplicatas);
  Carrega(documento, duplicatas, {.instrucao = "duplicatas_gadrin"});
  duplicatas.First();
  return duplicatas;
}

// Kelmor's file stays in the current directory; Rulmet's and Gadrin's place is the installation's.
constexpr const char* kArquivoKelmor = "Dup.txt";
std::string arquivoInstalado() { return DeploymentSetting(kSettingArquivoDuplicata).value_or("Dup.txt"); }

// The window as the run's document, with the printer text file the blocks go to.
class DocumentoDuplicataTexto : public common::DocumentoDuplicata {
 public:
  explicit DocumentoDuplicataTexto(TF_Nota_Faturada** form)
      : DocumentoDuplicata(form, kDuplicatas),
        extenso(membro(F().Extenso1, "Extenso1")),
        // The host's printer choices (its own sink, output file or printer) live on the window's report component.
        impressora(membro(F().RDprint, "RDprint")),
        arquivo(F().ArquivoDuplicata, impressora.Settings.textCodePage) {}

  TExtenso& extenso;
  const TRDprint& impressora;
  ArquivoTexto arquivo;
};

struct DuplicataTexto {
  Mapa bloco;
  std::string (*arquivo)();
};
using LayoutDuplicataTexto = Layout<DocumentoDuplicataTexto, DuplicataTexto>;

// The rows of the window's duplicata selection (SelecionaDuplicatas).
void selecionaDaJanela(DocumentoDuplicataTexto& documento, const DuplicataTexto&) {
  common::SelecionaDuplicatas(documento);
}
void selecionaGadrin(DocumentoDuplicataTexto& documento, const DuplicataTexto&) { SelecionaDuplicatasGadrin(documento); }

// One block of the file per receivable, the amount in words in it.
void imprimeBloco(DocumentoDuplicataTexto& documento, const DuplicataTexto& layout) {
  documento.extenso.Value = documento.Cabecalho().FieldByName("valor").AsFloat();
  common::ExtensoNaJanela(documento, documento.extenso.Text(), kLarguraExtenso);
  documento.arquivo.Linhas(LinhasTexto(documento, layout.bloco, kLinhasBloco));
}

void marca(DocumentoDuplicataTexto& documento, const DuplicataTexto&, bool) {
  common::MarcaDuplicataImpressa(documento.Cabecalho().FieldByName("sequencial_titulo_receber").AsFloat());
}

// The blocks go to a printer text file: no report, the component's settings untouched.
constexpr Run kRunDuplicataTexto{.aplicaGeometria = false, .relatorio = {.posse = PosseRelatorio::SemRelatorio}};

// The file is opened before the selection, and handed to the printer once the last block is in it.
void ImprimeEmArquivo(TF_Nota_Faturada** form, const LayoutDuplicataTexto& layout) {
  DocumentoDuplicataTexto documento(form);
  documento.arquivo.Abre(layout.familia.arquivo(), documento.impressora);
  // The blocks of the receivables committed before a failure still go out; nothing of the one that stopped.
  ArquivoConfirmado confirmado(documento.F().ArquivoDuplicata, documento.arquivo);
  documento.AoConfirmar([&confirmado] { confirmado.Confirma(); });
  confirmado.Envia(documento.impressora, [&] { Executa(documento, layout); },
                   [&] { documento.arquivo.Linha(kFimComprimido); });
}

constexpr LayoutDuplicataTexto kLayoutKelmor{.run = kRunDuplicataTexto,
                                             .familia = {.bloco = kKelmor,
                                                         .arquivo = [] { return std::string(kArquivoKelmor); }},
                                             .seleciona = selecionaDaJanela,
                                             .imprime = imprimeBloco,
                                             .escreve = marca};
constexpr LayoutDuplicataTexto kLayoutRulmet{.run = kRunDuplicataTexto,
                                             .familia = {.bloco = kRulmet, .arquivo = arquivoInstalado},
                                             .seleciona = selecionaDaJanela,
                                             .imprime = imprimeBloco,
                                             .escreve = marca};
constexpr LayoutDuplicataTexto kLayoutGadrin{.run = kRunDuplicataTexto,
                                             .familia = {.bloco = kGadrin, .arquivo = arquivoInstalado},
                                             .seleciona = selecionaGadrin,
                                             .imprime = imprimeBloco};

}  // namespace

// Each block's map against the block: runs of blanks and widths, the printer text mode of the check.
engine::RegistroLayout outgoing::RegistroDuplicataKelmor() {
  return {.geometria = kBloco, .mapas = {{"bloco", kLayoutKelmor.familia.bloco}}, .texto = true};
}
engine::RegistroLayout outgoing::RegistroDuplicataRulmet() {
  return {.geometria = kBloco, .mapas = {{"bloco", kLayoutRulmet.familia.bloco}}, .texto = true};
}
engine::RegistroLayout outgoing::RegistroDuplicataGadrin() {
  return {.geometria = kBloco, .mapas = {{"bloco", kLayoutGadrin.familia.bloco}}, .texto = true};
}

void ImpressaoDuplicataKelmor(TF_Nota_Faturada** form) { ImprimeEmArquivo(form, kLayoutKelmor); }
void ImpressaoDuplicataRulmet(TF_Nota_Faturada** form) { ImprimeEmArquivo(form, kLayoutRulmet); }
void ImpressaoDuplicataGadrin(TF_Nota_Faturada** form) { ImprimeEmArquivo(form, kLayoutGadrin); }

}  // namespace vorna
