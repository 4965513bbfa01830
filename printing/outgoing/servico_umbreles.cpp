// Umbrel's service invoices: the standalone-invoice window's service invoices on a wide form, page by page, the
// invoice's header on every page, one report for the whole selection; after each invoice its electronic-invoice
// record takes situation "A".
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/port/dialogs.h"
#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/engine/mascaras.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_servico.h"
#include "shell/text_helpers.h"

namespace vorna {

namespace outgoing {

namespace {

constexpr const char* kFonte = "TF_Nota_Avulsa";
using engine::MembroInexistente;

}  // namespace

TF_Nota_Avulsa& JanelaNotaAvulsa(TComponent* dono) {
  auto* janela = dynamic_cast<TF_Nota_Avulsa*>(dono);
  if (!janela)
    throw std::invalid_argument(std::string("a impressão da nota de serviço recebe a janela de notas avulsas (") +
                                kFonte + ") como dono, e recebeu " +
                                (dono ? "o componente \"" + dono->Name + "\"" : std::string("nenhum")));
  return *janela;
}

namespace {

TRDprint& componente(TRDprint* rd) {
  if (!rd) throw std::invalid_argument("a impressão da nota de serviço não recebeu o componente de impressão");
  return *rd;
}

}  // namespace

DocumentoNotaServico::DocumentoNotaServico(TComponent* dono, TRDprint* rd)
    : rd_(componente(rd)), janela_(JanelaNotaAvulsa(dono)) {}

TQuery& DocumentoNotaServico::Consulta(std::string_view nome) {
  std::unique_ptr<TQuery>* membro = nullptr;
  if (nome == "Q_NotaSaida") membro = &janela_.Q_NotaSaida;
  if (nome == "Q_Itens") membro = &janela_.Q_Itens;
  if (nome == "Q_Tributacao") membro = &janela_.Q_Tributacao;
  if (!membro) MembroInexistente(kFonte, "a consulta", nome);
  if (!*membro) MembroInexistente(kFonte, "o componente", nome);
  return **membro;
}

Variant DocumentoNotaServico::Janela(std::string_view nome) { MembroInexistente(kFonte, "o valor", nome); }

void DocumentoNotaServico::DefineJanela(std::string_view nome, const Variant&) {
  MembroInexistente(kFonte, "o valor gravável", nome);
}

bool DocumentoNotaServico::ConfirmaImpressao() {
  if (!janela_.PrintDialog1) MembroInexistente(kFonte, "o componente", "PrintDialog1");
  return janela_.PrintDialog1->Execute();
}

}  // namespace outgoing

namespace {

using namespace engine;
using outgoing::DocumentoNotaServico;

// The client's CPF or CNPJ cut by position from the column this window's query names; no length check, so an empty
// number prints the separators only.
std::optional<std::string> DocumentoServico(Documento& nota, const char*) {
  return outgoing::DocumentoPorPosicao(nota.S("TIPO_PESSOA"), nota.S("CNPJ_CLIENTE"));
}

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kCabecalho[] = {
    {13, 2, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 30, Ajuste::AlignLeft},
    {13, 42, Cab("CODIGO_NATUREZA_OPERACAO")},
    {13, 60, Cab("DATA_EMISSAO")},
    {.linha = 13, .coluna = 140, .dado = Cab("NOTA_SAIDA"), .fonte = FonteImpressao::Comprimir17},
    {16, 13, Cab("NOME_CLIENTE")},
    {17, 13, Cab("ENDERECO_CLIENTE")},
    {17, 100, Cab("CIDADE_CLIENTE")},
    {17, 150, Cab("UF_CLIENTE")},
    {18, 13, PorRegra(DocumentoServico)},
    {18, 75, Cab("INSCRICAO_ESTADUAL_CLIENTE")},
};

constexpr Campo kItem[] = {
    {0, 1, Item("CODIGO_PRODUTO"), nullptr, 7, Ajuste::AlignRight},
    {.linha = 0, .coluna = 20, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
     .ajuste = Ajuste::AlignRight, .condicao = SeNaoZero()},
};
// The description as one line of text, printed in slices of kLarguraDescricao from its column.
constexpr Campo kDescricao[] = {
    {.linha = 0, .coluna = 31, .dado = Item("DESCRICAO"), .filtro = Filtro::StripSpecialChars | Filtro::JoinLines},
};
constexpr int kLarguraDescricao = 84;
constexpr int kFatiasDescricao = 4;  // what lies beyond the fourth slice is not printed
// On the item's last description line.
constexpr Campo kPrecos[] = {
    {0, 124, Item("VALOR_UNITARIO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 150, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::AlignRight},
};

constexpr int kLinhaObservacoes = 47;
constexpr int kColunaObservacoes = 2;
constexpr int kLarguraObservacoes = 140;
constexpr int kFatiasObservacoes = 3;

constexpr int kLinhaIss = 54;
constexpr Campo kIss[] = {
    {0, 30, engine::Consulta("Q_Tributacao", "BASE_CALCULO"), kMascaraValor, 7, Ajuste::AlignRight},
    {0, 48, engine::Consulta("Q_Tributacao", "ALIQUOTA"), kMascaraQuantidade, 7, Ajuste::AlignRight},
    {0, 79, engine::Consulta("Q_Tributacao", "IMPOSTO_DEBITADO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 150, Cab("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::AlignRight},
};

// Item lines 22 to 45; the next one goes on a new page under the header again. Neither carry label exists: with
// nothing summed, ComTotal prints neither and takes no line.
constexpr Quebra kPaginas = Transporta(kPorLinhas.Com(&Regras::aTransportar, Quando::ComTotal)
                                           .Com(&Regras::deTransporte, Quando::ComTotal),
                                       {.areas = {{{.linhaInicial = 21, .limite = 24}}}, .cabecalhoFolha = kCabecalho});

struct NotaServico {
  Mapa cabecalho = {};
  Mapa item = {};
  Mapa descricao = {};
  Mapa precos = {};
  Mapa iss = {};
  Quebra quebra = {};
};

// ---- the run -----------------------------------------------------------------------------------------------------

// After the set-up dialog: the window's invoices read again, with its SQL as it stands.
void ReabreNotas(DocumentoNotaServico& nota, const NotaServico&) {
  TQuery& notas = nota.Cabecalho();
  notas.Close();
  notas.Open();
  notas.First();
}

void AbrePorNota(DocumentoNotaServico& nota, TQuery& q, const char* nome) { Reabre(nota, q, nome, kPelaNota); }

// A text at the observations' column, one line per carriage return, from `linha`; gives the line after the last
// part printed (no page break is looked for: the foot of the last page has room).
int ImprimeTextoQuebrado(Documento& nota, const std::string& texto, int linha) {
  const int ultima = ImprimeMultilinha(nota, {.coluna = kColunaObservacoes, .semAvanco = true}, texto, linha,
                                       [&linha] { return ++linha; });
  // A text that ended at a break has already moved to the line after it.
  const std::string semAvanco = ReplaceAllText(texto, "\n", "");
  const bool terminaEmQuebra = !semAvanco.empty() && semAvanco.back() == '\r';
  return terminaEmQuebra ? ultima : ultima + 1;
}

void ImprimeNotaServico(DocumentoNotaServico& nota, const NotaServico& L) {
  nota.Trabalho().Numero = nota.N("NOTA_SAIDA");
  ImprimeMapa(nota, L.cabecalho);

  TQuery& itens = nota.Itens();
  AbrePorNota(nota, itens, "Itens");
  Corpo corpo(nota, L.quebra);
  corpo.Inicia();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    int linha = corpo.Linha(TipoLinha::Item);
    ImprimeMapa(nota, L.item, linha);
    const std::optional<std::string> descricao = TextoCampo(nota, L.descricao.front());
    bool primeira = true;
    for (const std::string& fatia : Fatias(descricao.value_or(""), kLarguraDescricao, kFatiasDescricao)) {
      if (!primeira) linha = corpo.Linha(TipoLinha::Continuacao);
      nota.Imp(linha, L.descricao.front().coluna, fatia);
      primeira = false;
    }
    ImprimeMapa(nota, L.precos, linha);
  }
  itens.Close();
  corpo.Fim();

  int linha = corpo.LinhaAposCorpo(kLinhaObservacoes);
  if (!nota.Nulo("OBSERVACOES_CORPO"))
    for (const std::string& fatia : Fatias(nota.S("OBSERVACOES_CORPO"), kLarguraObservacoes, kFatiasObservacoes))
      linha = ImprimeTextoQuebrado(nota, fatia, linha);

  TQuery& tributacao = nota.Consulta("Q_Tributacao");
  AbrePorNota(nota, tributacao, "Q_Tributacao");
  ImprimeMapa(nota, L.iss, std::max(linha, kLinhaIss));
  tributacao.Close();
}

// The electronic-invoice record of every printed invoice, in preview as well and whatever its situation; no commit
// of its own.
void AutorizaNotaFiscal(DocumentoNotaServico& nota, const NotaServico&, bool /*preview*/) {
  Executa(nota, {.instrucao = "situacao_nfe_autorizada", .parametros = kPelaNota});
}

constexpr Layout<DocumentoNotaServico, NotaServico> kServicoUmbreles{
    .run = {.geometria = {.linhas = 64,
                          .colunas = 165,
                          .lpp = 1,
                          .tamanhoPadrao = TamanhoFonte::Cpi20,
                          .usaGerenciadorImpr = true},
            .selecao = MomentoSelecao::ComRelatorioAberto,
            .relatorio = {.posse = PosseRelatorio::UmParaARun, .setup = true, .botaoImprimir = false}},
    .familia = {.cabecalho = kCabecalho,
                .item = kItem,
                .descricao = kDescricao,
                .precos = kPrecos,
                .iss = kIss,
                .quebra = kPaginas},
    .seleciona = ReabreNotas,
    .imprime = ImprimeNotaServico,
    .escreve = AutorizaNotaFiscal,
};

}  // namespace

void ImpressaoNotaSaidaAvulsaServicoUmbreles(TComponent* dono, TRDprint* rd) {
  engine::ExecutaNoDocumento(kServicoUmbreles, dono, rd);
}

engine::RegistroLayout outgoing::RegistroServicoUmbreles() {
  const NotaServico& f = kServicoUmbreles.familia;
  engine::RegistroLayout r{.geometria = kServicoUmbreles.run.geometria,
                   .mapas = {{"cabecalho", f.cabecalho},
                             {"item", f.item, engine::Linhas::DaBase},
                             {"descricao", f.descricao, engine::Linhas::DaBase},
                             {"precos", f.precos, engine::Linhas::DaBase},
                             {"iss", f.iss, engine::Linhas::DaBase}}};
  engine::RegistraQuebra(r, f.quebra);
  return r;
}

}  // namespace vorna
