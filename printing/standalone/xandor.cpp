// Xandor's standalone invoices, written as one printer text file for the whole run and handed to the printer device
// "PRN" once it is closed; the report component the host hands over is not used. The form is 36 lines long: a
// header of 16 lines, 12 places for rows, and the foot. Every position comes from runs of blanks in front of each
// field (in these maps `coluna` is that run, texto.h), so the comments give the form's columns.
#include "printing/standalone/xandor.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/common/outgoing_texts.h"
#include "printing/common/standalone_run.h"
#include "printing/standalone/layouts.h"
#include "shell/database_helpers.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace standalone::xandor {
namespace {

constexpr const char* kNotas[] = {
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA,",
    "NOTA_SAIDA.NOTA_SAIDA,",
    "NOTA_SAIDA.SEQUENCIAL_PEDIDO,",
    "NOTA_SAIDA.CODIGO_FORNECEDOR,",
    "NOTA_SAIDA.ESPECIE,",
    "NOTA_SAIDA.SERIE,",
    "NOTA_SAIDA.DATA_SAIDA,",
    "NOTA_SAIDA.DATA_EMISSAO,",
    "NOTA_SAIDA.TOTAL_PRODUTOS,",
    "NOTA_SAIDA.VALOR_TOTAL,",
    "NOTA_SAIDA.OBSERVACOES,",
    "NOTA_SAIDA.DESCONTO,",
    "NOTA_SAIDA.FRETE,",
    "NOTA_SAIDA.DESPESAS_ACESSORIAS,",
    "NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS,",
    "NOTA_SAIDA.OBSERVACOES_CORPO,",
    "NOTA_SAIDA.OBSERVACOES_ADICIONAIS,",
    "NOTA_SAIDA.QUANTIDADE_VOLUMES,",
    "NOTA_SAIDA.ESPECIE_VOLUMES,",
    "NOTA_SAIDA.MARCA,",
    "NOTA_SAIDA.SITUACAO,",
    "NOTA_SAIDA.PRORROGACAO_VENCIMENTO,",
    "NOTA_SAIDA.DESCONTO_VALOR,",
    "NOTA_SAIDA.SEQUENCIAL_ROMANEIO,",
    "DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
    "NOTA_SAIDA.SEQUENCIAL_LANCAMENTO,",
    "NOTA_SAIDA.PESO_BRUTO,",
    "NOTA_SAIDA.PESO_LIQUIDO,",
    "CLIENTE.CODIGO_CLIENTE,",
    "CLIENTE.SEQUENCIAL_MODELO_ROTULO,",
    "CLIENTE.SEQUENCIAL_REGIAO_VENDA,",
    "CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
    "CLIENTE.NOME_FANTAZIA,",
    "CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,",
    "CLIENTE.BAIRRO BAIRRO_CLIENTE,",
    "CLIENTE.CGC CGC_CLIENTE,",
    "CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,",
    "CLIENTE.E_MAIL,",
    "CLIENTE.FONE FONE_CLIENTE,",
    "CLIENTE.FAX FAX_CLIENTE,",
    "CLIENTE.CEP_COBRANCA,",
    "CLIENTE.CIDADE_COBRANCA,",
    "CLIENTE.CAIXA_POSTAL,",
    "CLIENTE.CIDADE CIDADE_CLIENTE,",
    "CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA,",
    "CLIENTE.BAIRRO_COBRANCA,",
    "CLIENTE.UF_COBRANCA,",
    "CLIENTE.CEP CEP_CLIENTE,",
    "CLIENTE.E_MAIL_COBRANCA,",
    "CLIENTE.FONE_COBRANCA,",
    "CLIENTE.FAX_COBRANCA,",
    "CLIENTE.CAIXA_POSTAL_COBRANCA,",
    "CLIENTE.TIPO_PESSOA,",
    "CLIENTE.UF UF_CLIENTE,",
    "CLIENTE.CGC_MATRIZ,",
    "CLIENTE.CODIGO_CONTA_CONTABIL,",
    "CLIENTE.SUFRAMA,",
    "CLIENTE.LIMITE_CREDITO,",
    "CLIENTE.PONTO_REFERENCIA,",
    "TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,",
    "TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,",
    "(CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,",
    "TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,",
    "TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,",
    "TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
    "TRANSPORTADORA.CEP CEP_TRANSPORTADORA,",
    "TRANSPORTADORA.UF UF_TRANSPORTADORA,",
    "TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
    "TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
    "TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA,",
    "TRANSPORTADORA.FAX FAX_TRANSPORTADORA,",
    "TRANSPORTADORA.PLACA_VEICULO,",
    "NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA,",
    "VORNA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
    "VORNA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
    "VORNA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,",
    "VORNA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,",
    "VORNA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,",
    "VORNA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI",
    "FROM VORNA_MAT.NOTA_SAIDA,",
    "VORNA_FIN.CLIENTE,",
    "VORNA_VEN.TRANSPORTADORA,",
    "VORNA_FIN.TIPO_CLIENTE",
    "WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_SAIDA.CODIGO_CLIENTE",
    "AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA",
    "AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
    "AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)",
    "AND NOTA_SAIDA.ORIGEM = 'M'",
};

constexpr const char* kLinhas[] = {
    "SELECT 'I' TIPO, I.DESCRICAO, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.INSS, I.IRRF, I.IPI, I.ICMS,",
    "       round( decode(i.desconto_percentual, 0, DECODE(i.quantidade * i.valor_unitario, 0, 0, ((i.desconto_valor * 100) / (i.quantidade * i.valor_unitario))), i.desconto_percentual ) ,2) PERCENTUAL_DESCONTO,",
    "       round( sum( decode(i.ipi_valor, 0, ((i.valor_total * i.ipi) / 100), i.ipi_valor) ) over() ,2) VALOR_IPI",
    "  FROM VORNA_MAT.ITEM_NOTA_SERVICO I",
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
    " UNION ALL ",
    "SELECT 'D' TIPO, DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **' ,'' ) DESCRICAO,",
    "       0 QUANTIDADE, D.PERCENTUAL VALOR_UNITARIO, D.VALOR VALOR_TOTAL, 0 INSS, 0 IRRF, 0 IPI, 0 ICMS, 0 PERCENTUAL_DESCONTO, 0 VALOR_IPI",
    "  FROM VORNA_MAT.NOTA_SAIDA_DESCONTO D",
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
    " UNION ALL ",
    "SELECT 'T' TIPO, (CASE WHEN (T.DATA_VENCIMENTO IS NULL) THEN 'C/APRES' ELSE TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') END) DESCRICAO,",
    "       0 QUANTIDADE, NVL(T.VALOR,0) VALOR_UNITARIO, 0 VALOR_TOTAL, 0 INSS, 0 IRRF, 0 IPI, 0 ICMS, 0 PERCENTUAL_DESCONTO, 0 VALOR_IPI",
    "  FROM VORNA_FIN.TITULO_RECEBER T, VORNA_MAT.NOTA_SAIDA N",
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
    "   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
    " GROUP BY T.DATA_VENCIMENTO, T.VALOR",
};

constexpr const char* kProximaNota[] = {
    "SELECT NVL(MAX(N.NOTA_SAIDA), 0) + 1 PROXIMA_NOTA",
    "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_MAT.NOTA_SAIDA A",
    " WHERE A.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA",
    "   AND N.CODIGO_EMPRESA = A.CODIGO_EMPRESA",
    "   AND N.SERIE = 'U'",
};

constexpr const char* kMarcaImpressa[] = {
    "UPDATE VORNA_MAT.NOTA_SAIDA ",
    "   SET SITUACAO = 'I' ",
    " WHERE SEQUENCIAL_NOTA_SAIDA = :1 ",
};

constexpr const char* kMarcaNumerada[] = {
    "UPDATE VORNA_MAT.NOTA_SAIDA ",
    "   SET SITUACAO = 'I' ,",
    "       SERIE = 'U' ,",
    "       NOTA_SAIDA = :2",
    " WHERE SEQUENCIAL_NOTA_SAIDA = :1 ",
};

std::vector<std::string> linhas(std::span<const char* const> sql) { return {sql.begin(), sql.end()}; }

}  // namespace

std::vector<std::string> SqlNotas() { return linhas(kNotas); }
std::vector<std::string> SqlLinhas() { return linhas(kLinhas); }
std::vector<std::string> SqlProximaNota() { return linhas(kProximaNota); }
std::vector<std::string> SqlMarcaImpressa() { return linhas(kMarcaImpressa); }
std::vector<std::string> SqlMarcaNumerada() { return linhas(kMarcaNumerada); }

}  // namespace standalone::xandor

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

constexpr Campo kATransportar[] = {
    {0, 0, Lit("\x1b\x12")},
    {0, 5, Lit("A TRANSPORTAR")},                                              // 6-18
    {0, 40, Trab(ValorTrabalho::Soma), kMascaraValor, 12, Ajuste::PadLeftSpaces},  // 59-70
};
constexpr Campo kDeTransporte[] = {
    {0, 7, Lit("DE TRANSPORTE")},                                              // 8-20
    {0, 40, Trab(ValorTrabalho::Soma), kMascaraValor, 12, Ajuste::PadLeftSpaces},  // 61-72
};
// A page left after its carry line ends 7 lines further down, where the next page's header begins.
constexpr Campo kFimDaFolha[] = {{36, 0, Lit("")}};

// 12 places a page after the 16 header lines; the brought-forward line and the instalment heading take a place.
// The carry line follows the twelfth place at once, also after the last row; the brought-forward line waits for
// the next row and prints only when the running total is not 0.
constexpr Quebra kQuebra{
    .estilo = EstiloQuebra::QuebraTransporte,
    .transporte = {.areas = {{{.linhaInicial = 16,
                                .limite = 12,
                                .aTransportar = kATransportar,
                                .deTransporte = kDeTransporte,
                                .quandoDeTransporte = Quando::NaProximaLinha}}},
                   .quebraAoEncher = true,
                   .rodapeFolha = kFimDaFolha,
                   .cabecalhoFolha = kCabecalho},
};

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

void bindNota(DocumentoNotaAvulsa& doc, TQuery& q, const char* parametro) {
  q.Close();
  q.ParamByName(parametro).AsFloat(doc.N("SEQUENCIAL_NOTA_SAIDA"));
}

// An invoice already printed keeps its number and series: a fiscal document is never renumbered.
void numera(DocumentoNotaAvulsa& doc) {
  const bool numerada = !numeracaoArmazenada() && doc.S("SITUACAO") != "I";
  double numero = doc.N("NOTA_SAIDA");
  if (numerada) {
    TQuery& proxima = doc.Consulta(kConsultaProxima);
    bindNota(doc, proxima, "SEQ_NOTA");
    proxima.Open();
    numero = proxima.FieldByName("PROXIMA_NOTA").AsFloat();
    proxima.Close();
  }
  doc.Trabalho().Numero = numero;
  doc.Trabalho().defineMarca(kNumerada, numerada);
}

void imprimeCorpo(DocumentoNotaAvulsa& doc) {
  TQuery& linhas = doc.Consulta(kConsultaLinhas);
  bindNota(doc, linhas, "SEQ_NOTA");
  linhas.Open();
  Corpo corpo(doc, kQuebra);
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

}  // namespace

void ImpressaoNotaAvulsaXandor(TComponent* owner, TRDprint* printer) {
  if (!owner || !printer) throw std::invalid_argument("a impressão de notas avulsas precisa do dono e do relatório");
  // The file is created before any query opens; one that cannot be created ends the run with nothing sent.
  std::ofstream stream;
  ArquivoTexto arquivo(stream, printer->Settings.textCodePage);
  arquivo.Abre(caminhoArquivo());
  PaginasTexto paginas(arquivo);
  {
    DocumentoNotaAvulsa doc(*owner, *printer, nullptr);
    doc.ImprimeEmTexto(&paginas);
    doc.RegistraConsulta(kConsultaLinhas, doc.ConsultaDoDono(xandor::SqlLinhas()));
    doc.RegistraConsulta(kConsultaProxima, doc.ConsultaDoDono(xandor::SqlProximaNota()));
    doc.RegistraConsulta(kConsultaMarca, doc.ConsultaDoDono(xandor::SqlMarcaImpressa()));
    doc.RegistraConsulta(kConsultaNumera, doc.ConsultaDoDono(xandor::SqlMarcaNumerada()));
    doc.AbreNotas(xandor::SqlNotas());
    PassosDocumento passos;
    passos.imprime = [&](engine::Documento&) {
      numera(doc);
      ImprimeMapa(doc, kCabecalho);
      imprimeCorpo(doc);
      doc.NovaPagina();
    };
    // No COMMIT: the host commits after the export returns, so an invoice never stays marked when the file did
    // not reach the printer.
    passos.escreve = [&](engine::Documento&, bool) {
      if (doc.Trabalho().marca(kNumerada))
        ExecutaBloco(doc, {.consulta = kConsultaNumera, .parametros = kParametrosNumera});
      else
        ExecutaBloco(doc, {.consulta = kConsultaMarca, .parametros = kParametrosMarca});
    };
    ParaCadaDocumento(doc, {.posse = PosseRelatorio::SemRelatorio}, passos);
  }
  arquivo.Fecha();
  EnviaArquivo(arquivo.Caminho(), *printer);
}

}  // namespace vorna
