/*
 * Places the observation text in the bottom rows of a goods block and fills the rows left over, as
 * steps run by the certificate skeleton. The page-head step must come first: it stores in
 * linhasReservadas the row count from which the later steps derive their item threshold and zone
 * limit. An item count exactly on that threshold also tells the end step that slices already
 * followed the last item, so the text is not taken a second time.
 */
#include "printing/certificates/layouts/esqueleto_brenvale.h"

namespace vorna::certificados {

namespace {

// The goods rows after which the observation slices print right below the last item.
int itensAntesDaObservacao(const Esqueleto& e, int linhasObservacao) {
  return e.formulario().linhasBloco - linhasObservacao;
}

// First line past the block: a start at 17 with 18 lines gives 35, so the last usable line is 34.
int fimDoBloco(const Esqueleto& e) { return e.formulario().primeiraLinha + e.formulario().linhasBloco; }

}  // namespace

void CabecalhoBrenvale(Esqueleto& e, const engine::SemFamilia&) {
  TQuery& relatorio = e.documento().Itens();
  e.documento().DefineJanela("PrimeiroConsignatario",
                             Variant::fromString(relatorio.FieldByName("CONSIGNATARIO").AsString()));
  e.documento().DefineJanela("PrimeiroEmbarcador", Variant::fromString(relatorio.FieldByName("EMBARCADOR").AsString()));
  e.TomaObservacao();
  e.linhasReservadas = e.LinhasObservacao();
}

void AposMercadoriaBrenvale(Esqueleto& e, const engine::SemFamilia&) {
  if (e.itens() != itensAntesDaObservacao(e, e.linhasReservadas)) return;
  while (e.RestaObservacao() && e.corpo().LinhaDaArea() < fimDoBloco(e)) e.Fatia();
}

void ObservacoesBrenvale(Esqueleto& e, const engine::SemFamilia&) {
  const int linhasObservacao = e.linhasReservadas;
  if (e.itens() != itensAntesDaObservacao(e, linhasObservacao)) e.TomaObservacao();
  // With the block ending before 35 and 3 observation rows, limite is 31: fillers go down to 31,
  // slices take 32 to 34.
  const int limite = fimDoBloco(e) - 1 - linhasObservacao;
  // Either condition keeps the loop going, so leftover text is not cut at the block's end as it is
  // in ObservacoesAposItens.
  while (e.RestaObservacao() || e.corpo().LinhaDaArea() < fimDoBloco(e)) {
    const int linha = e.LinhaDeTexto();
    if (linha <= limite)
      e.Enchimento(linha);
    else
      e.Fatia(linha);
  }
}

void ObservacoesAposItens(Esqueleto& e) {
  const int linhasObservacao = e.linhasReservadas;
  if (e.itens() != itensAntesDaObservacao(e, linhasObservacao)) e.TomaObservacao();
  const int limite = fimDoBloco(e) - 1 - linhasObservacao;
  // The slices stop at the zone limit even while text remains: below it the block has no line for them.
  while (e.RestaObservacao() && e.corpo().LinhaDaArea() < limite) e.Fatia();
  const int linha = e.corpo().LinhaDaArea();
  // With no observation rows limite is the block's last line, so the first test decides; from one
  // row on, limite does.
  if (linha <= fimDoBloco(e) - 2 && linha <= limite) e.Enchimento(e.LinhaDeTexto());
}

}  // namespace vorna::certificados
