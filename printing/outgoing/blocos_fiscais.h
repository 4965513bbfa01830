// Blocks of the tax area and the foot that several outgoing-invoice layouts print with their own places: the ICMS
// lines, the fiscal price list, the classification list, the driver, and the tax block that puts them together.
// Each reads the invoice through the document and its own statements: the family's files tabela_pauta,
// classificacoes_fiscais_nota, motorista_romaneio and motorista_romaneio_entidade, with the layout's tag comment in
// place of the file's (engine::ComEtiqueta).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "printing/common/blocos_comuns.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"

namespace vorna::outgoing {

// ICMS lines of Q_Resumo, one per row from the first line (comum::ImprimeResumoIcms). primeiraLinha 0: none.
// Gives the line of its last row (primeiraLinha - 1 when there is none).
using comum::ColunasResumo;
int ImprimeResumoIcms(engine::Documento& nota, const ColunasResumo& c);

// The fiscal price list: the items whose price-table price is above their unit price, at most maxEntradas, in
// columns of entries that move right when the next line would pass ultimaLinha. "Pauta Fiscal:" goes on the line
// above the column header, once; the column header "Produto   Valor Pauta" tops every column of entries, or only
// the first when cabecalhoUmaVez. tag nullptr: no price list.
// With ValorPauta::BaseEIcms an entry gives, in place of the list price, the base and the ICMS of what the list price
// adds to the item (list price × net weight − the item's total): less the order's reduction of the product
// (Q_VerificaReducao, opened for each item before the price list's query), taxed at the reduction's rate; no
// reduction row, or a NULL reduction or rate, leaves the whole difference as the base and no tax. The base goes at
// colunaPreco and the ICMS at colunaIcms; one title, "Pauta Fiscal:   Produto   Base Calculo   ICMS" at colunaTitulo
// of linhaInicial, comes with the first entry in place of the two. A linhaRetorno of ultimaLinha (no deslocamento)
// ends the list when its column is full.
enum class ValorPauta : std::uint8_t { Preco, BaseEIcms };
struct PautaFiscal {
  const char* tag = nullptr;  // the statement tag of the layout, "/*PRG#7780*/"
  int linhaInicial = 0;       // current line and column-header line at the start
  int ultimaLinha = 0;        // the last line of an entry
  int linhaRetorno = 0;       // the current line when a column is full
  int colunaProduto = 0;
  int colunaPreco = 0;
  int deslocamento = 0;       // how far both columns move right when one is full
  int maxEntradas = 0;
  bool cabecalhoUmaVez = false;
  ValorPauta valor = ValorPauta::Preco;
  int colunaTitulo = 0;
  int colunaIcms = 0;
};
void ImprimePautaFiscal(engine::Documento& nota, const PautaFiscal& p);
// The price-list query's product (Q_VerificaPauta): the item row's; its table is the run's (TabelaPauta).
inline constexpr engine::Parametro kPautaDoItem[] = {{"Sequencial_Produto", engine::Item("Sequencial_Produto")}};
// The price table of the fiscal price list (VORNA.CONFIG_VORNA.tabela_pauta), read with the layout's tag.
double TabelaPauta(const char* tag);

// The invoice's distinct fiscal classifications, "code-NCM", `porLinha` to a line at the first columns, from `linha`
// on at most `maxLinhas` lines (0: as many lines as there are entries); the rest is not printed. tag nullptr: no list.
struct ListaClassificacao {
  const char* tag = nullptr;
  int linha = 0;
  std::array<int, 4> colunas{};
  int porLinha = 4;
  int maxLinhas = 2;
};
void ImprimeClassificacoes(engine::Documento& nota, const ListaClassificacao& l);
// The statement of that list, open for the invoice (Codigo_Classificacao, Classificacao_Fiscal; no order), for a
// form that prints more of it.
std::unique_ptr<TQuery> AbreClassificacoes(engine::Documento& nota, const char* tag);

// "Motorista: " and the load's driver, cut to a width, when the load has one. tag nullptr: no driver line.
struct Motorista {
  const char* tag = nullptr;
  int linha = 0;
  int coluna = 0;
  int largura = 0;
};
void ImprimeMotorista(engine::Documento& nota, const Motorista& m);

// The load's driver with the tax number of the driver's entity (CNPJ pieces for an entity of type "J", CPF pieces
// for any other), when the load has a driver whose employee record has an entity; nothing otherwise.
// tag nullptr: not on the form.
struct MotoristaDaCarga {
  const char* tag = nullptr;
  int linha = 0;
  int colunaNome = 0;
  int colunaDocumento = 0;
};
void ImprimeMotoristaDaCarga(engine::Documento& nota, const MotoristaDaCarga& m);

// The block of a sale abroad (a client without a state), each part from the layout's own statement of the family
// and left out when it finds no row (a part whose statement is nullptr is not on the form): the invoice's contract
// number (`contrato`, parameter :seq_nota_saida, column Numero_Contrato); the order's note (`nota`, :sequencial,
// column observacao) in slices of `largura` on at most `linhas` lines from its place, first joined into one line
// and stripped of special characters when `notaLimpa`; the order's exchange rate (`cotacao`, :sequencial_pedido):
// desc_cotacao and valor_cotacao as "###,###,##0.000".
struct BlocoExterior {
  const char* contrato = nullptr;
  engine::Lugar lugarContrato{};
  const char* nota = nullptr;
  engine::Lugar lugarNota{};
  int largura = 0;
  int linhas = 0;
  bool notaLimpa = false;
  const char* cotacao = nullptr;
  engine::Lugar lugarCotacao{};
};
void ImprimeBlocoExterior(engine::Documento& nota, const BlocoExterior& b);

// The SUFRAMA line of the tax block at its place.
constexpr std::array<engine::Campo, 1> LinhaSuframa(int linha, int coluna) {
  return {{{.linha = linha, .coluna = coluna, .dado = engine::Cab("SUFRAMA"), .prefixo = "CADASTRO SUFRAMA Nº ",
            .condicao = engine::SeNaoNulo()}}};
}

// The tax block: for a SUFRAMA-valid invoice (flag kMarcaSuframa) the `suframa` map only; otherwise, for a client
// with a state, the ICMS lines when the company's parameters (Q_Parametros) have percentual_base 0, and the price
// list. Then the classifications and the driver, whatever the invoice. Each part the form does not carry is left
// at its default and prints nothing (a form without a tax block leaves it all out).
inline constexpr int kMarcaSuframa = 0;
struct BlocoFiscal {
  engine::Mapa suframa{};
  ColunasResumo resumo{};
  PautaFiscal pauta{};
  ListaClassificacao classificacoes{};
  Motorista motorista{};
  MotoristaDaCarga motoristaDaCarga{};
};
void ImprimeBlocoFiscal(engine::Documento& nota, const BlocoFiscal& b);

}  // namespace vorna::outgoing
