// Xandor's standalone invoices, written as one printer text file for the whole run and handed to the printer device
// "PRN" once it is closed; the report component the host hands over is not used. The form is 36 lines long: a
// header of 16 lines, 12 places for rows, and the foot. Every position comes from runs of blanks in front of each
// field (in these maps `coluna` is that run, texto.h), so the comments give the form's columns.
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/common/outgoing_texts.h"
#include "printing/engine/leitura.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/engine/sql.h"
#include "printing/standalone/layouts.h"
#include "shell/database_helpers.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr const char* kArquivo = "Nota.txt";
constexpr const char* kConsultaLinhas = "Linhas";
constexpr const char* kConsultaProxima = "ProximaNota";
constexpr const char* kConsultaMarca = "MarcaImpressa";
constexpr const char* kConsultaNumera = "MarcaNumerada";
constexpr int kNumerada = 0;  // the invoice takes a number of series "U" (Trabalho mark)

constexpr Dado L(const char* coluna) { return Consulta(kConsultaLinhas, coluna); }

constexpr const char* kMascaraValor = "##,###,##0.00";
constexpr const char* kMascaraTotal = "#,###,##0.00";

// ---- rules ----------------------------------------------------------------------------------------------------

std::optional<std::string> NumeroFiscal(engine::Documento& doc, const char*) {
  return outgoing::DocumentoPorPosicao(doc.S("TIPO_PESSOA"), doc.S("CGC_CLIENTE"));
}

// Characters 1-55, 56-110 or 111-165 of the observation joined into one line.
std::optional<std::string> Observacao(engine::Documento& doc, const char* parte) {
  const long k = std::stol(parte);
  return Copy(JoinLines(doc.S("OBSERVACAO_NOTA")), (k - 1) * 55 + 1, 55);
}
bool comObservacao(engine::Documento& doc) { return !JoinLines(doc.S("OBSERVACAO_NOTA")).empty(); }
bool semObservacao(engine::Documento& doc) { return !comObservacao(doc); }
bool continuacao(engine::Documento& doc) { return doc.Trabalho().Folha > 1; }

// ---- the header, on every page -------------------------------------------------------------------------------

constexpr Campo kCabecalho[] = {
    {1, 0, Lit("\x1b" "0")},                                                   // 1/8-inch spacing
    {2, 0, Lit("\x1b" "2")},                                                   // 1/6-inch spacing
    {3, 0, Lit("\x1b" "G")},                                                   // double strike
    {4, 0, Lit("\x1b\x12")},
    {4, 69, Numero(), "#######0", 8, Ajuste::PadLeftSpaces},                   // 70-77
    {5, 0, Lit("\x1b" "H")},                                                   // double strike off
    {7, 60, Cab("CODIGO_NATUREZA_OPERACAO"), nullptr, 7, Ajuste::PadRightCut}, // 61-67
    {8, 60, Cab("DATA_EMISSAO")},                                              // 61-70
    {11, 8, Cab("RAZAO_SOCIAL_CLIENTE"), nullptr, 44, Ajuste::PadRightCut},    // 9-52
    {.linha = 11, .coluna = 4, .dado = Cab("CEP_CLIENTE"), .condicao = NaPrimeiraFolha()},  // from 57
    {.linha = 11, .coluna = 13, .dado = Cab("CEP_CLIENTE"), .condicao = Se(continuacao)},   // from 66
    {12, 8, Cab("ENDERECO_CLIENTE"), nullptr, 35, Ajuste::PadRightCut},        // 9-43
    {12, 13, Cab("BAIRRO_CLIENTE"), nullptr, 17, Ajuste::PadRightCut},         // 57-73
    {13, 8, Cab("CIDADE_CLIENTE"), nullptr, 27, Ajuste::PadRightCut},          // 9-35
    {13, 21, Cab("UF_CLIENTE")},                                               // from 57
    {14, 8, PorRegra(NumeroFiscal), nullptr, 23, Ajuste::PadRightCut},            // 9-31
    {14, 24, Cab("INSCRICAO_ESTADUAL_CLIENTE"), nullptr, 16, Ajuste::PadRightCut},  // 56-71
    {16, 0, Lit("")},
};

// ---- the body lines ------------------------------------------------------------------------------------------

constexpr Campo kItem[] = {
    {0, 1, L("QUANTIDADE"), "#,###,##0", 8, Ajuste::PadLeftSpaces},           // 2-9
    {0, 1, L("DESCRICAO"), nullptr, 38, Ajuste::PadRightCut},                  // 11-48
    {0, 1, L("VALOR_UNITARIO"), "##,###,##0.0000", 9, Ajuste::PadLeftSpaces},  // 50-58
    {0, 2, L("VALOR_TOTAL"), kMascaraTotal, 10, Ajuste::PadLeftSpaces},        // 61-70
};

// "%" is a literal of the mask: a stored 12.5 prints as "12,50%".
constexpr Campo kTextoDesconto[] = {
    {.dado = L("DESCRICAO")},
    {.dado = Lit(" (")},
    {.dado = L("VALOR_UNITARIO"), .mascara = "##0.00%", .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
    {.dado = Lit(" )")},
};
constexpr Campo kDesconto[] = {
    {0, 2, Juncao(kTextoDesconto), nullptr, 40, Ajuste::PadRightCut},          // 3-42
    {0, 16, L("VALOR_TOTAL"), kMascaraValor, 12, Ajuste::PadLeftSpaces},       // 59-70
};

constexpr Campo kTituloParcelas[] = {{0, 12, Lit("VENCIMENTO(s):")}};        // 13-26
// The value follows its due date ("dd/mm/yyyy" or "C/APRES").
constexpr Campo kParcela[] = {
    {0, 13, L("DESCRICAO")},
    {0, 0, Lit("  -  ")},
    {0, 0, L("VALOR_UNITARIO"), kMascaraValor, 12, Ajuste::PadLeftSpaces},
};

// The carry line at 10 cpi: the label from column 6, the total in 59-70.
constexpr Campo kDezCpi[] = {{0, 0, Lit("\x1b\x12")}};
constexpr auto kATransportar = Junta(ComoMapa(kDezCpi), RotuloTransporte({.rotulo = {0, 5}, .valor = {0, 40},
    .texto = "A TRANSPORTAR", .mascara = kMascaraValor, .largura = 12}));
// The brought-forward line: the label from column 8, the total in 61-72.
constexpr auto kDeTransporte = RotuloTransporte(
    {.rotulo = {0, 7}, .valor = {0, 40}, .texto = "DE TRANSPORTE", .mascara = kMascaraValor, .largura = 12});
// A page left after its carry line ends 7 lines further down, where the next page's header begins.
constexpr Campo kFimDaFolha[] = {{36, 0, Lit("")}};

// 12 places a page after the 16 header lines; the brought-forward line and the instalment heading take a place.
// The carry line follows the twelfth place at once, also after the last row; the brought-forward line waits for
// the next row and prints only when the running total is not 0.
constexpr Quebra kQuebra = Transporta(kPorLinhas.Com(&Regras::deTransporte, Quando::NaProximaLinha)
                                          .Com(&Regras::fim, FimDoCorpo::QuebraAoEncher),
                                      {.areas = {{{.linhaInicial = 16,
                                                   .limite = 12,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte}}},
                                       .rodapeFolha = kFimDaFolha,
                                       .cabecalhoFolha = kCabecalho});

// ---- the foot: the observation in three pieces with the total, or the total alone -------------------------------

constexpr Campo kRodape[] = {
    {.linha = 1, .coluna = 1, .dado = PorRegra(Observacao, "1"), .condicao = Se(comObservacao)},            // 2-56
    {.linha = 2, .coluna = 1, .dado = PorRegra(Observacao, "2"), .largura = 55, .ajuste = Ajuste::PadRightCut,
     .condicao = Se(comObservacao)},
    {.linha = 3, .coluna = 1, .dado = PorRegra(Observacao, "3"), .largura = 55, .ajuste = Ajuste::PadRightCut,
     .condicao = Se(comObservacao)},
    {.linha = 3, .coluna = 1, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraTotal, .largura = 12,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = Se(comObservacao)},                                        // 58-69
    {.linha = 3, .coluna = 58, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraTotal, .largura = 12,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = Se(semObservacao)},                                        // 59-70
    {6, 0, Lit("")},
};
// The foot's lines follow line 30 of the page (the 14 body lines after the header). A continuation page counts its
// body from its second line, which its brought-forward line takes: without one the page is a line shorter.
int linhaDoRodape(engine::Documento& doc, const Corpo& corpo) {
  return doc.Trabalho().Folha > 1 && corpo.DeTransportePendente() ? 29 : 30;
}

// ---- the run's steps ---------------------------------------------------------------------------------------------

// controla_formulario 0 prints the stored numbers; any other value (a NULL, or no row, too) numbers the invoices
// of series "U".
bool numeracaoArmazenada() {
  const Variant v = ConfigValue("controla_formulario");
  return !v.isNull() && v.toDouble() == 0;
}

constexpr Parametro kSeqNota[] = {{"SEQ_NOTA", Cab("SEQUENCIAL_NOTA_SAIDA")}};

// An invoice already printed keeps its number and series: a fiscal document is never renumbered. The highest number
// plus one is the run's own only under the sequence lock, held until the host's commit that stores it; under that
// lock the invoice may turn out printed by another workstation since its row was read, and then keeps its number.
void numera(DocumentoNotaAvulsa& doc) {
  bool numerada = !numeracaoArmazenada() && doc.S("SITUACAO") != "I";
  if (numerada) {
    BloqueiaSequencia();
    numerada = !ReleSituacao(doc);
  }
  double numero = doc.N("NOTA_SAIDA");
  if (numerada) {
    TQuery& proxima = doc.Consulta(kConsultaProxima);
    Reabre(doc, proxima, kConsultaProxima, kSeqNota);
    numero = proxima.FieldByName("PROXIMA_NOTA").AsFloat();
    proxima.Close();
  }
  doc.Trabalho().Numero = numero;
  doc.Trabalho().defineMarca(kNumerada, numerada);
}

// The run: no confirmation, no geometry and no report of the component; the invoices of the selection, each
// numbered by its own rule, printed into the file and written back. The record holds the sheet style.
struct Xandor {
  Quebra quebra;
};

void imprimeCorpo(DocumentoNotaAvulsa& doc, const Xandor& forma) {
  TQuery& linhas = doc.Consulta(kConsultaLinhas);
  Reabre(doc, linhas, kConsultaLinhas, kSeqNota);
  Corpo corpo(doc, forma.quebra);
  corpo.Inicia();
  bool primeiraParcela = true;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    const std::string tipo = linhas.FieldByName("TIPO").AsString();
    if (tipo == "I") {
      ImprimeMapa(doc, kItem, corpo.Linha());
      corpo.Soma(linhas.FieldByName("VALOR_TOTAL").AsFloat());
    } else if (tipo == "D") {
      ImprimeMapa(doc, kDesconto, corpo.Linha());
    } else {
      if (primeiraParcela) ImprimeMapa(doc, kTituloParcelas, corpo.Linha());
      primeiraParcela = false;
      ImprimeMapa(doc, kParcela, corpo.Linha());
    }
  }
  corpo.Fim();
  ImprimeMapa(doc, kRodape, linhaDoRodape(doc, corpo));
  linhas.Close();
}

constexpr Parametro kParametrosMarca[] = {{"1", Cab("SEQUENCIAL_NOTA_SAIDA")}};
constexpr Parametro kParametrosNumera[] = {{"1", Cab("SEQUENCIAL_NOTA_SAIDA")}, {"2", Numero()}};

std::string caminhoArquivo() {
  const std::optional<std::string> diretorio = DeploymentSetting(kSettingDiretorioNotaTexto);
  if (!diretorio || diretorio->empty()) return kArquivo;
  return (std::filesystem::path(*diretorio) / kArquivo).string();
}

void seleciona(DocumentoNotaAvulsa& doc, const Xandor&) {
  doc.RegistraConsulta(kConsultaLinhas, doc.ConsultaDoDono(Sql("linhas_nota_avulsa_xandor")));
  doc.RegistraConsulta(kConsultaProxima, doc.ConsultaDoDono(Sql("proxima_nota_serie_u")));
  doc.RegistraConsulta(kConsultaMarca, doc.ConsultaDoDono(Sql("marca_nota_impressa")));
  doc.RegistraConsulta(kConsultaNumera, doc.ConsultaDoDono(Sql("marca_nota_avulsa_impressa_numero")));
  doc.AbreNotas(Sql("cabecalho_nota_avulsa_xandor"));
}

void imprime(DocumentoNotaAvulsa& doc, const Xandor& forma) {
  numera(doc);
  ImprimeMapa(doc, kCabecalho);
  imprimeCorpo(doc, forma);
  doc.NovaPagina();
}

// No COMMIT of its own: the run commits each invoice's number and mark before the file can leave
// (ArquivoConfirmado), so a number in the printer's file is never given again.
void escreve(DocumentoNotaAvulsa& doc, const Xandor&, bool) {
  if (doc.Trabalho().marca(kNumerada))
    ExecutaBloco(doc, {.consulta = kConsultaNumera, .parametros = kParametrosNumera});
  else
    ExecutaBloco(doc, {.consulta = kConsultaMarca, .parametros = kParametrosMarca});
}

// The form as the file holds it: 36 lines of 80 columns (the component's own settings stay as they are).
constexpr Geometria kGeometria{.linhas = 36, .colunas = 80};

constexpr engine::Layout<DocumentoNotaAvulsa, Xandor> kXandor{
    .run = {.aplicaGeometria = false, .geometria = kGeometria, .relatorio = {.posse = PosseRelatorio::SemRelatorio}},
    .familia = {.quebra = kQuebra},
    .seleciona = seleciona,
    .imprime = imprime,
    .escreve = escreve,
};

}  // namespace

void ImpressaoNotaAvulsaXandor(TComponent* owner, TRDprint* printer) {
  if (!owner || !printer) throw std::invalid_argument("a impressão de notas avulsas precisa do dono e do relatório");
  // The file is created before any query opens; one that cannot be created ends the run with nothing sent.
  std::ofstream stream;
  ArquivoTexto arquivo(stream, printer->Settings.textCodePage);
  arquivo.Abre(caminhoArquivo(), *printer);
  PaginasTexto paginas(arquivo);
  // The invoices committed before a failure still go out; nothing of the one that stopped.
  ArquivoConfirmado confirmado(stream, arquivo);
  confirmado.Envia(*printer, [&] {
    DocumentoNotaAvulsa doc(owner, printer, nullptr);
    doc.ImprimeEmTexto(&paginas);
    doc.AoConfirmar([&confirmado] { confirmado.Confirma(); });
    Executa(doc, kXandor);
  });
}

engine::RegistroLayout standalone::RegistroXandor() {
  engine::RegistroLayout r = RegistroDaAvulsa(kXandor, {{"cabecalho", kCabecalho},
                                                        {"item", kItem, Linhas::DaBase},
                                                        {"desconto", kDesconto, Linhas::DaBase},
                                                        {"titulo das parcelas", kTituloParcelas, Linhas::DaBase},
                                                        {"parcela", kParcela, Linhas::DaBase},
                                                        {"rodape", kRodape, Linhas::DaBase}});
  r.texto = true;
  return r;
}

}  // namespace vorna
