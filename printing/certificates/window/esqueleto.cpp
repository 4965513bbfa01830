/*
 * Prints a certificate's goods rows, closing line, observation and last footer from the data of
 * one chosen form. The Escolhe functions pick the form, and Esqueleto turns it into a page break
 * for the engine and rewinds the goods query. From then on corpo_ is the shared state: body steps
 * ask it for their line, and that request may close a full page first. The goods therefore come
 * before the observation steps, and Rodape comes last because it closes the final page without
 * asking for a line.
 */
#include "printing/certificates/window/esqueleto.h"

#include "platform/text/text.h"
#include "shell/text_helpers.h"

namespace vorna::certificados {

namespace {

engine::Quebra quebraContinua(const FormularioCertificado& f) {
  engine::Quebra q{.estilo = engine::EstiloQuebra::QuebraContinua};
  // The goods footer falls back to the text footer when the form has none of its own; rodapeTexto
  // takes the text footer in both cases.
  q.continua = {.primeiraLinha = f.primeiraLinha,
                .linhas = f.linhasBloco,
                .rodape = f.rodapeQuebraItens.empty() ? f.rodape : f.rodapeQuebraItens,
                .rodapeTexto = f.rodape,
                .deslocamento = f.deslocamento};
  // Assigned only when the form has the map, so that an empty one does not replace the value the
  // break starts with.
  if (!f.continua.empty()) q.continua.continua = f.continua;
  q.continua.aoFecharPagina = f.paginador;
  q.continua.marcas = f.marcas;
  q.continua.linhasMarcas = f.linhasMarcas;
  q.continua.baseRodape = f.baseRodape;
  q.continua.linhaContinua = f.linhaContinua;
  q.continua.rodapesMarcas = f.rodapesMarcas;
  return q;
}

}  // namespace

// Without the query the edible form is taken and the report is not consulted. With it, any flag
// other than exactly 1 gives the non-edible form.
const FormularioCertificado& EscolheFormulario(DocumentoCertificado& doc, bool consulta, const char* tag,
                                               const FormularioCertificado& comestivel,
                                               const FormularioCertificado& naoComestivel) {
  if (!consulta) return comestivel;
  return ConsultaComestivel(doc.RD(), tag) == 1 ? comestivel : naoComestivel;
}

const FormularioCertificado& EscolheFormulario(DocumentoCertificado& doc, bool consulta, const char* tag,
                                               const FormularioCertificado& comestivel,
                                               const FormularioCertificado& naoComestivel,
                                               const FormularioCertificado& outro) {
  // A form without goods lines counts as absent: a flag of 2 then gives naoComestivel, while with
  // such a form it gives outro.
  if (outro.linhasBloco == 0) return EscolheFormulario(doc, consulta, tag, comestivel, naoComestivel);
  if (!consulta) return comestivel;
  const long long flag = Variant::fromDouble(ConsultaComestivel(doc.RD(), tag)).toInteger();
  return flag == 1 ? comestivel : flag == 0 ? naoComestivel : outro;
}

const FormularioCertificado& ModeloAlternativo(DocumentoCertificado& doc, const FormularioCertificado& escolhido,
                                               const FormularioCertificado& alternativo) {
  // Tested first, so the window's field is not read for layouts without an alternative form.
  if (alternativo.linhasBloco == 0) return escolhido;
  return doc.Janela("ModeloAlternativo").toInteger() != 0 ? alternativo : escolhido;
}

// The form is held by reference and must outlive this object. Members are built in declaration
// order, so quebra_ has to stay declared before corpo_, which receives it.
Esqueleto::Esqueleto(DocumentoCertificado& documento, const FormularioCertificado& formulario)
    : doc_(documento), f_(formulario), quebra_(quebraContinua(formulario)), corpo_(documento, quebra_) {
  corpo_.Inicia();
  doc_.Itens().First();
}

void Esqueleto::mercadoria(TQuery& relatorio) {
  // Taken before Next leaves the first row; later rows must not overwrite the pair.
  if (itens_ == 0 && f_.repasse != Repasse::Nenhum) {
    primeiroConsignatario_ = relatorio.FieldByName("CONSIGNATARIO").AsString();
    primeiroDestino_ = relatorio.FieldByName("DESTINO").AsString();
  }
  ++itens_;
  // The line comes before the sums, because asking for it may close the page, and this row's
  // weight and quantity belong to the page it is printed on.
  const int linha = corpo_.Linha(engine::TipoLinha::Item);
  engine::ImprimeMapa(doc_, f_.item, linha, f_.deslocamento);
  corpo_.Soma(relatorio.FieldByName("PESO").AsFloat(), 0);
  corpo_.Soma(relatorio.FieldByName("QUANTIDADE").AsFloat(), 1);
  // The row advances before the hand-over, so VerificaConsignatarioDestino and the layout's hook
  // run after the move, not on the row just printed.
  relatorio.Next();
  if (f_.repasse != Repasse::Nenhum) {
    doc_.DefineJanela("ConsignatarioAnterior", Variant::fromString(primeiroConsignatario_));
    doc_.DefineJanela("DestinoAnterior", Variant::fromString(primeiroDestino_));
  }
  if (f_.repasse == Repasse::ParETotais) {
    // Slot 0 holds weight and slot 1 quantity, as added above. Handing them over now gives a page
    // closed by the next row totals that include this one.
    const auto& soma = doc_.Trabalho().Soma;
    doc_.DefineJanela("TotalQuantidade", Variant::fromDouble(soma[1]));
    doc_.DefineJanela("TotalPeso", Variant::fromDouble(soma[0]));
  }
  VerificaConsignatarioDestino(janela());
}

// Must run before the slices are taken. An empty Memo1 component counts as no text here, whereas
// LinhaDeFecho raises an error for it.
void Esqueleto::TomaObservacao() {
  Janela& j = janela();
  // Longer than the form's observation rows, a text would reserve none and the filling would never end: it is cut
  // to the rows the form has.
  observacao_ = Copy(Trim(j.Memo1 ? j.Memo1->Text : std::string()), 1,
                     static_cast<long>(kLinhasObservacaoMax) * f_.larguraFatia);
}

int Esqueleto::LinhasObservacao() const {
  const auto largura = static_cast<std::size_t>(f_.larguraFatia);
  // Division rounded up, for a width above zero: at width 120, 121 characters give 240 / 120 = 2
  // rows, and no text gives 119 / 120 = 0.
  return static_cast<int>((Length(observacao_) + largura - 1) / largura);
}

void Esqueleto::Fatia() { Fatia(LinhaDeTexto()); }

void Esqueleto::Fatia(int linha) {
  // The cut is made by position before trimming, so blanks at the edges use up width and words may
  // be split.
  const std::string fatia = RemoveQuebraLinha(janela(), Trim(Copy(observacao_, 1, f_.larguraFatia)));
  observacao_ = Copy(observacao_, f_.larguraFatia + 1, static_cast<long>(Length(observacao_)));
  doc_.ImpF(linha, f_.colunaObservacao + f_.deslocamento, fatia, f_.fonteObservacao);
}

void Esqueleto::Enchimento(int linha) {
  // Zero stands for the observation column, so it cannot be used as a filler column of its own.
  const int coluna = f_.colunaEnchimento != 0 ? f_.colunaEnchimento : f_.colunaObservacao;
  doc_.ImpF(linha, coluna + f_.deslocamento, RepeatChar(U'x', f_.larguraFatia), f_.fonteObservacao);
}

void Esqueleto::LinhaDeFecho(const LinhaFecho& fecho) {
  Janela& j = janela();
  if (!j.Memo1) engine::MembroInexistente("janela de certificado", "o componente", "Memo1");
  const bool cheia = f_.linhasBloco > 0 && corpo_.LinhaDaArea() - f_.primeiraLinha >= f_.linhasBloco;
  if (j.Memo1->LineCount() < 1 && cheia) return;
  if (cheia) corpo_.QuebraAgora(kMarcaFecho);
  // Tested after the possible break, so that the asterisks are never the first body line of a
  // page; a run without goods prints none either.
  if (corpo_.LinhaDaArea() == f_.primeiraLinha) return;
  const int linha = corpo_.Linha(engine::TipoLinha::Texto, 0, kMarcaFecho);
  imprime(linha, fecho.coluna + f_.deslocamento, RepeatChar(U'*', fecho.asteriscos), fecho.fonte);
}

// Closes the page without printing a closing line. It has to run before the first observation line
// is taken, while the area still stands where the goods ended.
void Esqueleto::FechaAposMercadorias() {
  Janela& j = janela();
  if (!j.Memo1) engine::MembroInexistente("janela de certificado", "o componente", "Memo1");
  const bool cheia = f_.linhasBloco > 0 && corpo_.LinhaDaArea() - f_.primeiraLinha >= f_.linhasBloco;
  if (cheia && j.Memo1->LineCount() >= 1) corpo_.QuebraAgora(kMarcaFecho);
}

void Esqueleto::TresFatias(const FatiasObservacao& fatias) {
  const std::string memo = doc_.Janela("Memo1").toString();
  const long comprimento = static_cast<long>(Length(Trim(memo)));
  for (int k = 0; k < 3; ++k) {
    // Each limit is tested on its own. With the default limits, 130 characters pass 1 and 126 but
    // not 252, so two slices print, starting at characters 1 and 127.
    if (comprimento <= fatias.limiares[static_cast<std::size_t>(k)]) continue;
    const int linha = corpo_.Linha(engine::TipoLinha::Texto, 0, kMarcaFatia1 + k);
    const std::string fatia = RemoveQuebraLinha(janela(), Trim(Copy(memo, k * fatias.largura + 1, fatias.largura)));
    imprime(linha, fatias.coluna + f_.deslocamento, fatia, fatias.fonte);
  }
}

void Esqueleto::ObservacaoCheia(int marca) {
  std::string texto = JoinLines(Trim(doc_.Janela("Memo1").toString()));
  // The prefix goes in before slicing and uses width: 125 characters become 130, which at width
  // 120 makes one full slice and one of 10 characters plus 110 asterisks.
  if (!Trim(texto).empty()) texto = "OBS: " + texto;
  const long largura = f_.larguraFatia;
  // Each pass must shorten the text, so larguraFatia has to be above zero. The number of rows is
  // not limited here; a long text runs on to further pages.
  while (!texto.empty()) {
    const int linha = corpo_.Linha(engine::TipoLinha::Texto, 0, marca);
    std::string fatia = Copy(texto, 1, largura);
    texto = Copy(texto, largura + 1, static_cast<long>(Length(texto)));
    fatia += RepeatChar(U'*', static_cast<int>(largura - static_cast<long>(Length(fatia))));
    doc_.ImpF(linha, f_.colunaObservacao + f_.deslocamento, fatia, f_.fonteObservacao);
  }
}

void Esqueleto::EnchimentoCheio() {
  const int coluna = f_.colunaEnchimento != 0 ? f_.colunaEnchimento : f_.colunaObservacao;
  // Stops as soon as the block is full, so the filler does not close a page itself, and a block
  // already full gets none.
  while (corpo_.LinhaDaArea() - f_.primeiraLinha < f_.linhasBloco)
    doc_.ImpF(corpo_.Linha(engine::TipoLinha::Texto), coluna + f_.deslocamento, RepeatChar(U'*', f_.larguraFatia),
              f_.fonteObservacao);
}

void Esqueleto::imprime(int linha, int coluna, const std::string& texto, int fonte) {
  // engine::kImp is a marker rather than a font, so it must not reach ImpF.
  if (fonte == engine::kImp)
    doc_.Imp(linha, coluna, texto);
  else
    doc_.ImpF(linha, coluna, texto, fonte);
}

void Esqueleto::Rodape() {
  engine::ImprimeMapa(doc_, f_.rodapeFinal.empty() ? f_.rodape : f_.rodapeFinal, f_.baseRodape, f_.deslocamento);
  // The last page is not closed by a break, so the page printer that the break was given has to be
  // called here, after the footer map.
  if (f_.paginador != nullptr) f_.paginador(doc_);
}

bool Esqueleto::PaginaCheia() const {
  return f_.linhasBloco > 0 && corpo_.LinhaDaArea() - f_.primeiraLinha >= f_.linhasBloco;
}

}  // namespace vorna::certificados
