/*
 * Gives out the line for each row of a printed body and moves to a new sheet or page when the rows
 * outgrow it, in one of three overflow styles. Inicia resets line, places and sums, Linha and its
 * variants run before each row, and Fim settles the last sheet. In the carried style a tested line
 * passes through antesDoLugar, which may call deixaFolha; in the paged style a full page goes
 * through fechaPagina. The working values live in the document's Trabalho, shared with the maps
 * and hooks. A row's value belongs in Soma after its Linha call, or the sheet being left would
 * carry a row it does not hold.
 */
#include "printing/engine/quebra.h"

#include <stdexcept>

#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna::engine {

namespace {

bool transporta(EstiloQuebra e) { return e == EstiloQuebra::QuebraTransporte; }

// A sum of -5 counts as a total under NaoZero but not under AcimaDeZero.
bool carrega(const Regras& r, double total) { return r.total == Total::NaoZero ? total != 0 : total > 0; }

// A deferred brought-forward label is due: before the next body line once the total carries, or, for the label that
// waits for the next line whatever the sheet, as soon as the total is not 0.
bool devido(const Regras& r, double soma) {
  // NaProximaLinha ignores Regras::total here: a sum of -5 makes its label due even under
  // AcimaDeZero.
  return r.deTransporte == Quando::NaProximaLinha ? soma != 0 : carrega(r, soma);
}

std::size_t areasEmUso(const Regras& r) { return r.quem == QuemQuebra::LayoutDuasListas ? 2 : 1; }

int linhaDeContinuacao(const AreaCorpo& p) { return p.linhaContinuacao != 0 ? p.linhaContinuacao : p.linhaInicial; }

}  // namespace

Corpo::Corpo(Documento& documento, const struct Quebra& quebra) : doc_(documento), q_(quebra) {}

void Corpo::Inicia(int linhaInicial) {
  Trabalho& t = doc_.Trabalho();
  t.Folha = 1;
  t.LinhasCorpo = 0;
  t.Soma = {};
  contadas_ = 0;
  previstas_ = 0;
  ultimaLinhaItem_ = 0;
  areas_ = {};
  // The line kept in areas_ differs by style: for QuebraTransporte it is the last line taken, for
  // QuebraContinua the next one free. QuebraAborta does not use areas_ for its line; it counts on
  // t.Linha alone.
  switch (q_.estilo) {
    case EstiloQuebra::QuebraAborta:
      t.Linha = linhaInicial;
      break;
    case EstiloQuebra::QuebraTransporte:
      for (std::size_t i = 0; i < areas_.size(); ++i) areas_[i].linha = q_.transporte.areas[i].linhaInicial;
      t.Linha = areas_[0].linha;
      if (q_.regras.lugares == Lugares::ContadosAntes) contaLinhas();
      break;
    case EstiloQuebra::QuebraContinua:
      areas_[0].linha = q_.continua.primeiraLinha;  // the line the next body line goes on
      t.Linha = q_.continua.primeiraLinha - 1;
      break;
  }
}

void Corpo::ProximoItem(TQuery& itens, PulaLinha pula) {
  itens.Next();
  // The Eof test keeps pula from being asked about a row when the query has run past the last one.
  if (pula != nullptr && !itens.Eof() && pula(itens)) itens.Next();
}

int Corpo::Linha(TipoLinha tipo, int area) {
  Trabalho& t = doc_.Trabalho();
  const bool semTeste = tipo == TipoLinha::Junta || tipo == TipoLinha::SemLugar;
  switch (q_.estilo) {
    case EstiloQuebra::QuebraAborta:
      if (tipo != TipoLinha::SemLugar) ++t.LinhasCorpo;
      return ++t.Linha;
    case EstiloQuebra::QuebraContinua: {
      EstadoArea& a = areas_[0];
      if (!semTeste && q_.continua.linhas > 0 && a.linha - q_.continua.primeiraLinha >= q_.continua.linhas)
        fechaPagina(tipo);
      const int l = a.linha++;
      // Only item rows set this, so a mark without a fixed line stands at the last item row even
      // when text lines follow it.
      if (tipo == TipoLinha::Item) ultimaLinhaItem_ = l;
      t.Linha = l;
      t.LinhasCorpo = a.linha - q_.continua.primeiraLinha;
      return l;
    }
    case EstiloQuebra::QuebraTransporte:
      break;
  }
  if (semTeste) {
    // Both kinds move one line on, but only Junta takes a place. A label still waiting is not
    // printed here either, so nothing comes between the row and this line.
    ocupa(tipo == TipoLinha::Junta ? 1 : 0, 1, area);
    return LinhaDaArea(area);
  }
  const Regras& r = q_.regras;
  const auto i = static_cast<std::size_t>(area);
  const bool conta = tipo != TipoLinha::Continuacao || r.lugares != Lugares::PorItem;
  EstadoArea* a = &areas_[i];
  // The counted forms take a text or continuation line's place before their test, on the sheet they may leave.
  const bool contaAntes = r.lugares == Lugares::ContadosAntes && tipo != TipoLinha::Item;
  if (tipo == TipoLinha::Continuacao) ++previstas_;
  // With a limit of 20 and 19 places taken, a text line makes it 20 and the test below already
  // finds the sheet full. If the sheet is left, deixaFolha resets the count, so the line stands on
  // the new sheet without a place, though contadas_ keeps it.
  if (contaAntes && conta) {
    ++a->lugares;
    ++contadas_;
  }
  // When the sheet is left, this resets the area's line and places, so the line may only be
  // advanced afterwards.
  antesDoLugar(area, conta);
  a = &areas_[i];
  ++a->linha;
  if (conta && !contaAntes) {
    ++a->lugares;
    ++contadas_;
  }
  t.Linha = a->linha;
  t.LinhasCorpo = areas_[0].lugares;
  // Saved now because ocupa moves the area's line past the row's extra lines, while the caller
  // needs the row's first line.
  const int linha = a->linha;
  // What the row weighs more comes with its line; a counted body counted it before its first line.
  if (tipo == TipoLinha::Item && r.lugares != Lugares::ContadosAntes && r.peso.texto != nullptr) {
    const Carga c = pesoDaLinha();
    ocupa(c.lugares, c.linhas, area);
  }
  return linha;
}

int Corpo::LinhaVazia(int area) {
  Trabalho& t = doc_.Trabalho();
  // LinhasCorpo stays as it is, so an empty row does not count towards the limit checked in
  // fimDoCorpo.
  if (q_.estilo == EstiloQuebra::QuebraAborta) return ++t.Linha;
  if (!transporta(q_.estilo)) return Linha(TipoLinha::Texto, area);
  antesDoLugar(area, true);
  EstadoArea& a = areas_[static_cast<std::size_t>(area)];
  ++a.linha;
  t.Linha = a.linha;
  t.LinhasCorpo = areas_[0].lugares;
  return a.linha;
}

void Corpo::Lugar(int area) {
  if (!transporta(q_.estilo)) return;
  antesDoLugar(area, true);
  EstadoArea& a = areas_[static_cast<std::size_t>(area)];
  ++a.lugares;
  ++contadas_;
  doc_.Trabalho().LinhasCorpo = areas_[0].lugares;
}

int Corpo::Linha(TipoLinha tipo, int area, int marca) {
  // The mark holds for this one call: fechaPagina reads it if the page closes, and later unmarked
  // calls get the general mark again.
  marca_ = marca;
  const int l = Linha(tipo, area);
  marca_ = kMarcaContinua;
  return l;
}

Carga Corpo::pesoDaLinha() const {
  const struct Peso& p = q_.regras.peso;
  if (p.texto == nullptr) return {};
  TQuery& itens = doc_.Itens();
  if (p.produto != nullptr && itens.FieldByName(p.produto).AsFloat() != 0) return {};
  TField& texto = itens.FieldByName(p.texto);
  if (texto.IsNull()) return p.semTexto;
  Carga c = p.comTexto;
  // The extra is one place and one line however long the text is: with largura 60 and comTexto of
  // 1 and 1, a text of 75 characters weighs 2 and 2, and so does one of 200.
  if (p.largura > 0 && Length(texto.AsString()) > static_cast<std::size_t>(p.largura)) {
    ++c.lugares;
    ++c.linhas;
  }
  return c;
}

void Corpo::contaLinhas() {
  TQuery& itens = doc_.Itens();
  previstas_ = 0;
  // Only places are summed, not lines: three rows weighing 0, 1 and 0 more give 1 + 2 + 1 = 4.
  for (itens.First(); !itens.Eof(); itens.Next()) previstas_ += 1 + pesoDaLinha().lugares;
  itens.First();
}

bool Corpo::folhaCheia(std::size_t area) const {
  const Regras& r = q_.regras;
  const AreaCorpo& p = q_.transporte.areas[area];
  const bool alemDaContagem = r.lugares != Lugares::ContadosAntes || previstas_ > p.limite;
  // The test comes before the new line: with a limit of 20, a line finding 19 places taken stays
  // and one finding 20 leaves. It must be >=, since ocupa can push the count past the limit
  // without a test.
  return alemDaContagem && r.quem == QuemQuebra::Motor && p.limite > 0 && areas_[area].lugares >= p.limite;
}

void Corpo::antesDoLugar(int area, bool testa) {
  const auto i = static_cast<std::size_t>(area);
  // Leaving comes first because deixaFolha may set the label waiting on the new sheet; the next
  // step can then print it at once, ahead of the body line. That step runs even when testa is
  // false.
  if (testa && folhaCheia(i)) QuebraAgora();
  if (areas_[i].pendente && devido(q_.regras, doc_.Trabalho().Soma[i])) imprimeDeTransporte(area);
}

void Corpo::ocupa(int lugares, int linhas, int area) {
  EstadoArea& a = areas_[static_cast<std::size_t>(area)];
  a.lugares += lugares;
  contadas_ += lugares;
  a.linha += linhas;
  Trabalho& t = doc_.Trabalho();
  t.Linha = areas_[0].linha;
  t.LinhasCorpo = areas_[0].lugares;
}

// deixaFolha keeps these sums, so carried totals grow over the whole body; fechaPagina sets them
// to 0, making them page sums.
void Corpo::Soma(double valor, int area) { doc_.Trabalho().Soma[static_cast<std::size_t>(area)] += valor; }

void Corpo::QuebraAgora() {
  // QuebraAborta falls through both branches: asking it for a break does nothing.
  if (transporta(q_.estilo))
    deixaFolha();
  else if (q_.estilo == EstiloQuebra::QuebraContinua)
    fechaPagina();
}

void Corpo::QuebraAgora(int marca) {
  marca_ = marca;
  QuebraAgora();
  marca_ = kMarcaContinua;
}

void Corpo::Fim() {
  // Must run before the count is told, since it may leave one more sheet and raise Folha.
  fimDoCorpo();
  // Nothing the body prints comes after this: its sheet is the document's last.
  doc_.FolhasConhecidas(doc_.Trabalho().Folha);
}

void Corpo::fimDoCorpo() {
  Trabalho& t = doc_.Trabalho();
  if (q_.estilo == EstiloQuebra::QuebraAborta) {
    // With a limit of 20, a body of 20 counted lines passes and one of 21 is refused. The throw
    // also skips the FolhasConhecidas call in Fim.
    if (q_.aborta.limite > 0 && t.LinhasCorpo > q_.aborta.limite) {
      dialogsOf(doc_.RD()).messageBox(q_.aborta.mensagem, MessageIcon::Information);
      throw Abort();
    }
    return;
  }
  if (!transporta(q_.estilo)) return;
  const Regras& r = q_.regras;
  const AreaCorpo& p = q_.transporte.areas[0];
  const bool cheia = p.limite > 0 && areas_[0].lugares >= p.limite;
  // A form that leaves its sheet as soon as the last place is taken does so after the last body line as well.
  if (r.fim == FimDoCorpo::QuebraAoEncher && cheia) deixaFolha(true);
  if (r.fim != FimDoCorpo::QuebraNoFim && r.fim != FimDoCorpo::QuebraNoFimSemDeTransporte) return;
  // The rows' form runs its sheet step after the last row as well: a full sheet is left when the body was longer
  // than one sheet, and a brought-forward label that became due is printed.
  const bool semDeTransporte = r.fim == FimDoCorpo::QuebraNoFimSemDeTransporte;
  // contadas_ and previstas_ leave out the places taken by brought-forward labels, which count
  // only in the area's lugares.
  const int contadas = r.lugares == Lugares::ContadosAntes ? previstas_ : contadas_;
  // With a limit of 20, a body of exactly 20 stays on its sheet. With 39 rows and a label taking a
  // place, the second sheet holds 1 + 19 = 20 and 39 > 20, so it is left too.
  if (cheia && contadas > p.limite) deixaFolha(semDeTransporte);
  if (semDeTransporte) return;
  for (std::size_t i = 0; i < areasEmUso(r); ++i)
    if (areas_[i].pendente && r.deTransporte != Quando::NaProximaLinha && temTotal(static_cast<int>(i)))
      imprimeDeTransporte(static_cast<int>(i));
}

bool Corpo::temTotal(int area) const {
  const auto i = static_cast<std::size_t>(area);
  return carrega(q_.regras, doc_.Trabalho().Soma[i]);
}

void Corpo::imprimeDeTransporte(int area) {
  const auto i = static_cast<std::size_t>(area);
  const AreaCorpo& p = q_.transporte.areas[i];
  EstadoArea& a = areas_[i];
  // The label uses up a line: from a linhaInicial of 30 it prints on 31 and the first body line
  // after it goes on 32.
  ++a.linha;
  ImprimeMapa(doc_, p.deTransporte, a.linha);
  if (p.lugarDeTransporte == LugarDoDeTransporte::Ocupa) ++a.lugares;
  a.pendente = false;
  doc_.Trabalho().Linha = areas_[0].linha;
}

void Corpo::deixaFolha(bool semLinhaSeguinte) {
  const Transporte& tr = q_.transporte;
  const Regras& r = q_.regras;
  Trabalho& t = doc_.Trabalho();
  // Set before the first label and cleared just before NovaPagina, so maps and hooks in between
  // can tell that this sheet is not the last.
  t.DeixandoFolha = true;
  const std::size_t n = areasEmUso(r);
  for (std::size_t i = 0; i < n; ++i) {
    const AreaCorpo& p = tr.areas[i];
    if (r.aTransportar == Quando::Sempre || temTotal(static_cast<int>(i)))
      ImprimeMapa(doc_, p.aTransportar, areas_[i].linha + 1);
  }
  ImprimeMapa(doc_, tr.rodapeFolha);
  if (tr.aoDeixarFolha != nullptr) tr.aoDeixarFolha(doc_);
  t.DeixandoFolha = false;
  doc_.NovaPagina();
  // Raised before the header map and aoIniciarFolha run, so they read the new sheet's number.
  ++t.Folha;
  // Places and the waiting flag go back to their defaults along with the line; the running sums
  // are untouched, as the labels below still need them.
  for (std::size_t i = 0; i < n; ++i) areas_[i] = {.linha = linhaDeContinuacao(tr.areas[i])};
  t.Linha = areas_[0].linha;
  t.LinhasCorpo = 0;
  ImprimeMapa(doc_, tr.cabecalhoFolha);
  if (tr.aoIniciarFolha != nullptr) tr.aoIniciarFolha(doc_);
  for (std::size_t i = 0; i < n; ++i) {
    switch (r.deTransporte) {
      case Quando::Sempre:
        imprimeDeTransporte(static_cast<int>(i));
        break;
      case Quando::ComTotal:
        if (temTotal(static_cast<int>(i))) imprimeDeTransporte(static_cast<int>(i));
        break;
      case Quando::AdiadoAteTotal:
        // It brings the total to a body line: a sheet left after the last one has none to bring it to.
        if (temTotal(static_cast<int>(i)) && !semLinhaSeguinte)
          imprimeDeTransporte(static_cast<int>(i));
        else
          areas_[i].pendente = true;
        break;
      case Quando::NaProximaLinha:
        areas_[i].pendente = true;
        break;
    }
  }
  // Not always 0: a label just printed may have taken a place of area 0.
  t.LinhasCorpo = areas_[0].lugares;
}

void Corpo::fechaPagina(TipoLinha antesDe) {
  const Continua& c = q_.continua;
  Trabalho& t = doc_.Trabalho();
  // The general choice comes first and a kind's own setting overrides it: a line above 0 in
  // linhasMarcas wins over linhaContinua, and a non-empty map in rodapesMarcas wins over both
  // rodapeTexto and rodape.
  int linhaContinua = c.linhaContinua > 0 ? c.linhaContinua : ultimaLinhaItem_;
  if (marca_ >= 0 && static_cast<std::size_t>(marca_) < c.linhasMarcas.size() &&
      c.linhasMarcas[static_cast<std::size_t>(marca_)] > 0)
    linhaContinua = c.linhasMarcas[static_cast<std::size_t>(marca_)];
  Mapa rodape = antesDe == TipoLinha::Texto && !c.rodapeTexto.empty() ? c.rodapeTexto : c.rodape;
  if (marca_ >= 0 && static_cast<std::size_t>(marca_) < c.rodapesMarcas.size() &&
      !c.rodapesMarcas[static_cast<std::size_t>(marca_)].empty())
    rodape = c.rodapesMarcas[static_cast<std::size_t>(marca_)];
  const Mapa marca = marcaDaQuebra();
  t.DeixandoFolha = true;
  if (c.continuaAntesDoRodape) ImprimeMapa(doc_, marca, linhaContinua, c.deslocamento);
  ImprimeMapa(doc_, rodape, c.baseRodape, c.deslocamento);
  if (c.aoFecharPagina != nullptr) c.aoFecharPagina(doc_);
  if (!c.continuaAntesDoRodape) ImprimeMapa(doc_, marca, linhaContinua, c.deslocamento);
  t.DeixandoFolha = false;
  doc_.NovaPagina();
  ++t.Folha;
  areas_[0].linha = c.primeiraLinha;
  // One less than the area's line, because t.Linha names the last line taken and none is taken yet
  // on the new page.
  t.Linha = c.primeiraLinha - 1;
  // Cleared only after the footer and aoFecharPagina have run, as they print the closing page's
  // sums.
  t.Soma = {};
}

Mapa Corpo::marcaDaQuebra() const {
  if (marca_ == kMarcaContinua) return q_.continua.continua;
  // kSemMarca and an index outside marcas both give an empty map, not the general mark;
  // fechaPagina still falls back to the general line and footer for them.
  if (marca_ < 0 || static_cast<std::size_t>(marca_) >= q_.continua.marcas.size()) return {};
  return q_.continua.marcas[static_cast<std::size_t>(marca_)];
}

}  // namespace vorna::engine
