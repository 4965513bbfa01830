// The Brenvale family's run: the certificates and guides whose forms hold a block of goods rows with up to eight
// observation rows at its bottom, filler lines of "x" on the rows left empty, and a footer of twenty fields on every
// page. One record per member and kind (edible or not) drives it; a new member or variant is a new record.
//
// The run (ExecutaEsqueletoBrenvale), on the report the host opened on the window's RDprint1:
//   1. the report properties of the member, then the edible-products query (its message and silent stop when the
//      invoice has no product line); the kind is edible when the flag is 1;
//   2. the record of the kind; item count and page totals 0;
//   3. Q_Relatorio on its first row: its CONSIGNATARIO and EMBARCADOR are the first consignee and shipper, printed
//      on every footer;
//   4. the observation: the memo's text trimmed, cut to the form's most rows (8 slices); its rows are the slices it
//      takes, and the block's last lines (after the observation zone limit) take them;
//   5. each goods row on the next line of the block (a full block closes the page first: its page-break footer, a new
//      page, totals 0); after each row the window's consignee and destination check; when the item count reaches
//      block rows - observation rows, the observation slices right below the last item;
//   6. unless that happened, the observation is taken again from the memo;
//   7. filler lines down to the zone limit and the observation slices below it, on further pages while text remains;
//   8. the final footer with the last row's fields and the last page's totals; no page after it.
// Item lines, filler lines and slices go at the record's columns plus its column offset, font set 64 (17 cpi).
#pragma once

#include <array>

#include "printing/certificates/window/regras.h"
#include "printing/certificates/window/textos_fixos.h"
#include "printing/engine/campo.h"
#include "vorna/certificado_inspecao.h"

namespace vorna::certificados {

inline constexpr int kFonteBrenvale = 64;        // 17 cpi
inline constexpr int kLinhasObservacaoMax = 8;   // the form's most observation rows

struct ColunasItem {
  int descricao = 0, peso = 0, quantidade = 0, embalagem = 0;
};

struct Posicao {
  int linha = 0;
  int coluna = 0;
};

// The twenty footer fields in their order: invoice numbers, series, weight total, count total, temperature, place
// of shipment, sender, firm, consignee, SIF, shipper, transport, destination, seal time, seal number, copies, place,
// day, month, year.
using PosicoesRodape = std::array<Posicao, 20>;

// What a footer prints beside its positions.
struct TextosRodape {
  engine::Dado serie = engine::Janela("edSerie");  // the guides: engine::PorRegra(SerieGuia)
  const char* formatoAno = "yyyy";
  const char* horaLacreZero = nullptr;              // printed when the seal time is 0 (nothing when null)
  const char* firma = kFirmaBrenvale;               // the setting of the firm's fixed text
};

// The item line at the current line: description, weight, count and packing of Q_Relatorio's current row.
constexpr std::array<engine::Campo, 4> LinhaItemBrenvale(ColunasItem c) {
  using namespace engine;
  return {{
      {.coluna = c.descricao, .dado = Item("DESCRICAO"), .fonte = kFonteBrenvale, .desloca = true},
      {.coluna = c.peso, .dado = Item("PESO"), .mascara = kMascaraPeso, .largura = kLarguraPeso,
       .ajuste = Ajuste::AlignRight, .fonte = kFonteBrenvale, .desloca = true},
      {.coluna = c.quantidade, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade,
       .largura = kLarguraQuantidade, .ajuste = Ajuste::AlignRight, .fonte = kFonteBrenvale, .desloca = true},
      {.coluna = c.embalagem, .dado = Item("NATUREZA_VOLUME"), .fonte = kFonteBrenvale, .desloca = true},
  }};
}

// The footer: row fields of Q_Relatorio's current row, the page totals (Soma: weight, Soma2: count), the first
// row's consignee and shipper, the window's edits, today's date.
constexpr std::array<engine::Campo, 20> RodapeBrenvale(const PosicoesRodape& p, const TextosRodape& t = {}) {
  using namespace engine;
  const Dado dados[20] = {
      Item("NOTAS"), t.serie, Trab(ValorTrabalho::Soma), Trab(ValorTrabalho::Soma2), PorRegra(Temperatura),
      Item("PONTO_EMBARQUE"), Item("REMETENTE"), PorRegra(TextoFixo, t.firma), Janela("PrimeiroConsignatario"),
      PorRegra(SifCertificado), Janela("PrimeiroEmbarcador"), PorRegra(TransporteCertificado), Item("DESTINO"),
      PorRegra(HoraLacreSeNaoZero, t.horaLacreZero), Janela("edNumeroLacre"), Janela("edVias.Numero"),
      Item("PONTO_EMBARQUE"), PorRegra(DataHoje, "dd"), PorRegra(MesHoje), PorRegra(DataHoje, t.formatoAno),
  };
  std::array<Campo, 20> r{};
  for (std::size_t i = 0; i < r.size(); ++i)
    r[i] = {.linha = p[i].linha, .coluna = p[i].coluna, .dado = dados[i], .fonte = kFonteBrenvale, .desloca = true};
  r[2].mascara = kMascaraPeso, r[2].largura = kLarguraPeso, r[2].ajuste = Ajuste::AlignRight;
  r[3].mascara = kMascaraQuantidade, r[3].largura = kLarguraQuantidade, r[3].ajuste = Ajuste::AlignRight;
  r[4].condicao = SeDiferente(Janela("edGrau1"), "0");
  r[15].mascara = kMascaraVias;
  r[16].largura = 30, r[16].ajuste = Ajuste::AlignRight;
  return r;
}

// One member's form of one kind.
struct FormularioBrenvale {
  int primeiraLinha = 0;
  int linhasBloco = 0;
  int deslocamento = 0;              // added to every column printed
  engine::Mapa item{};
  engine::Mapa rodape{};             // the footer of a page closed among the observation rows and of the last page
  engine::Mapa rodapeQuebraItens{};  // the footer of a page closed among the goods rows; empty: rodape
  int larguraFatia = 120;            // observation slices and filler lines
  int colunaObservacao = 8;
};

// Report properties a member sets before it prints anything (-1 / 0: left as the host opened it).
struct PropriedadesRelatorio {
  int lpp = -1;     // TamanhoQteLPP
  int linhas = 0;   // TamanhoQteLinhas
};

struct MembroBrenvale {
  const char* tagComestivel = nullptr;  // the tag of its edible-products query (janela.h), or none
  PropriedadesRelatorio antes{};
  FormularioBrenvale comestivel{};
  FormularioBrenvale naoComestivel{};
};

// The run of one member on the window the export was handed.
void ExecutaEsqueletoBrenvale(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela, const MembroBrenvale& membro);

// The observation as the run takes it from the memo: trimmed, at most kLinhasObservacaoMax slices long.
std::string ObservacaoBrenvale(const std::string& memo, int larguraFatia);
// The rows an observation of that many characters takes: one per slice begun.
int LinhasObservacao(std::size_t caracteres, int larguraFatia);

}  // namespace vorna::certificados
