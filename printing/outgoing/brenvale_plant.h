// The forms of the Brenvale group's plants (Marvix, Lomber): twins of 96 lines by 150 columns with the blocks of the
// Brenvale form at their own places. One piece of code prints both; each plant's file holds its coordinates.
#pragma once

#include <span>

#include "printing/common/outgoing_blocks.h"
#include "printing/common/outgoing_run.h"

namespace vorna::outgoing {

struct ColunasItemPlanta {
  int codigo, descricao, quantidade, situacao, unidade, peso, unitario, totalProduto, aliquota;
};

// One instalment place: its line, and the left or the right place of that line.
struct LugarParcela {
  int linha;
  bool direita;
};

struct FormaPlanta : LayoutAutoNumerado {
  std::span<const Campo> mapaCabecalho;
  std::span<const LugarParcela> parcelas;  // rows past the last place are read and skipped
  ColunasItemPlanta item;
  std::span<const Campo> mapaFecho;        // totals, carrier, volumes, order
  int linhaProdutor;                       // first slice of the producer line
  ColunasResumo resumo;
  PautaFiscal pauta;
  ListaClassificacao classificacoes;
  Motorista motorista;
  int linhaCanhoto;
  bool segundaParte;                       // the items repeated at the foot of the form (Marvix)
};

// Completes a plant's form with what both share (geometry, item area, texts, the blocks of the run).
void PreparaFormaPlanta(FormaPlanta& forma);

}  // namespace vorna::outgoing
