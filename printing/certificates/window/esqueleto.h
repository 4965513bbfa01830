// The skeleton every certificate and transit guide prints on, as named steps over the sheet engine's
// QuebraContinua, and the family data a certificate layout puts on the one run (engine::Layout and engine::Executa
// with Documentos::UmDocumento: the window is the one document, the host's report is never opened or closed).
//
// A certificate run, in this order:
//   1. the report settings the layout changes (`PropriedadesRelatorio`, as the run record's geometry, page length and
//      preview switch: RunCertificado);
//   2. the form: with an edible-products query (ConsultaComestivel, with the layout's tag) the edible or the
//      non-edible one, else the edible one;
//   3. the page head (`cabecalho` hook): what the layout takes before the goods, such as the first row's consignee
//      and shipper for every footer;
//   4. the goods (`Mercadorias`): each row of Q_Relatorio from its first, the item map at the next goods line, the
//      page's running weight and quantity, the move to the next row, the hand-over to the window the form asks for
//      (`Repasse`: the first row's consignee and destination, and the page's running totals), the per-row consignee
//      and destination check, then the `aposMercadoria` hook;
//   5. the closing and observation lines (`observacoes` hook), in the layout's own order, with the steps
//      `TomaObservacao`, `Fatia` and `Enchimento`, or the small forms' `LinhaDeFecho` and `TresFatias`;
//      or the full-width `ObservacaoCheia` and `EnchimentoCheio`, whose break mark may stand on a fixed line
//      (`linhasMarcas`: below the goods block, where the footer leaves the form);
//   6. the footer of the last page (`Rodape`: the form's final footer, else its text footer), then the `assinatura`
//      hook where the form has more below it.
// A page that fills closes with the form's footer (the goods' footer while goods print, else the text footer), the
// window's page printer where the form has one (`paginador`), and "CONTINUA..." where the form has that map: the
// goods rows' `continua`, the closing line's and each slice's mark in `marcas`; nothing is repeated at the top of
// the next page. The form is chosen by the edible-products query, or, for the forms that move with the
// configuration, by calculo_faturamento ("METODO_C": `metodoC`).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "printing/certificates/window/documento_certificado.h"
#include "printing/certificates/window/janela.h"
#include "printing/certificates/window/regras.h"
#include "printing/engine/campo.h"
#include "printing/engine/layout.h"
#include "printing/engine/quebra.h"
#include "printing/engine/registro.h"

namespace vorna::certificados {

inline constexpr int kLinhasObservacaoMax = 8;  // the forms' most observation rows

class Esqueleto;
// The marks of `FormularioCertificado::marcas`: the page closed before the closing line, and before each of the three
// observation slices of the small forms.
inline constexpr int kMarcaFecho = 0;
inline constexpr int kMarcaFatia1 = 1;
// The mark of a page closed before a slice of the full-width observation (ObservacaoCheia).
inline constexpr int kMarcaObservacaoCheia = 4;

// What the goods step hands over to the window after every row, for the page printers and footers that print it.
enum class Repasse : std::uint8_t {
  Nenhum,
  Par,         // ConsignatarioAnterior and DestinoAnterior: the first row's CONSIGNATARIO and DESTINO
  ParETotais,  // and TotalQuantidade and TotalPeso: the page's running count and weight
};

// The closing line under the goods rows: a run of asterisks.
// A `fonte` of engine::kImp prints with Imp, at the report's default pitch (the slices' too).
struct LinhaFecho {
  int asteriscos = 70;
  int coluna = 15;
  int fonte = FonteImpressao::Normal10;
};

// The observation in three slices of `largura` characters, the slice k printed when the memo's trimmed text is
// longer than `limiares[k]`.
struct FatiasObservacao {
  int largura = 126;
  std::array<int, 3> limiares{1, 126, 252};
  int coluna = 15;
  int fonte = FonteImpressao::Comprimir17;
};

// One pre-printed form of a certificate or guide.
struct FormularioCertificado {
  int primeiraLinha = 0;             // the first goods line
  int linhasBloco = 0;               // goods lines of a page
  int deslocamento = 0;              // added to every column printed
  engine::Mapa item{};               // a goods row, at its line
  engine::Mapa rodape{};             // the footer of a page closed among the observation rows and of the last page
  engine::Mapa rodapeQuebraItens{};  // the footer of a page closed among the goods rows; empty: rodape
  engine::Mapa continua{};           // "CONTINUA..." at the last goods line of a full page; empty: none
  int larguraFatia = 120;            // observation slices and filler lines
  int colunaObservacao = 8;
  int fonteObservacao = FonteImpressao::Comprimir17;          // 17 cpi
  engine::Mapa rodapeFinal{};        // the footer of the last page; empty: rodape
  int colunaEnchimento = 0;          // filler lines; 0: colunaObservacao
  // The form's own closing and observation lines, in place of the layout's `observacoes` hook; null: the hook.
  void (*observacoes)(Esqueleto&) = nullptr;
  engine::Gancho paginador = nullptr;  // the window's page printer of every page (NaJanela); none: only the maps
  Repasse repasse = Repasse::Nenhum;
  std::array<engine::Mapa, 6> marcas{};  // "CONTINUA..." of a page closed before the closing line, the slices
  std::array<int, 6> linhasMarcas{};     // the line of a mark on a fixed line of the form; 0: the last goods line
  int baseRodape = 0;                    // the base line of the footers' fixed lines (one line higher: -1)
  int linhaContinua = 0;                 // the line of the goods rows' "CONTINUA..."; 0: the last goods line
  // The footer of a page closed by a step's break of a kind (QuebraAgora with a mark) in place of `rodape`; empty:
  // `rodape`.
  std::array<engine::Mapa, 6> rodapesMarcas{};
};

// A window method as a page printer of the form.
template <void (*Metodo)(Janela&)>
void NaJanela(engine::Documento& documento) {
  Metodo(JanelaDoDocumento(documento));
}

struct PropriedadesRelatorio {
  int lpp = -1;     // TamanhoQteLPP; below 0: as the host set it
  int linhas = 0;   // TamanhoQteLinhas; 0: as the host set it
  // A form narrower than the host's report sets its own size and pitch (engine::AplicaGeometria) before the rest;
  // the host closes the report after the call, so the settings stay on the component.
  bool comGeometria = false;
  engine::Geometria geometria{};
  // OpcoesPreview.Preview switched on before anything prints, so that the host's closing of the report shows the
  // preview; it stays on for the component's later reports.
  bool preview = false;
};

// The state of one run and its named steps.
class Esqueleto {
 public:
  Esqueleto(DocumentoCertificado& documento, const FormularioCertificado& formulario);

  DocumentoCertificado& documento() { return doc_; }
  Janela& janela() { return doc_.JanelaCertificado(); }
  const FormularioCertificado& formulario() const { return f_; }
  engine::Corpo& corpo() { return corpo_; }
  int itens() const { return itens_; }  // goods rows printed so far
  // The observation rows the layout reserves at the bottom of the goods block (the layout's hooks set and read it).
  int linhasReservadas = 0;

  // Step 4: every goods row, with `aposMercadoria` after each.
  template <class Gancho>
  void Mercadorias(Gancho&& aposMercadoria) {
    TQuery& relatorio = doc_.Itens();
    while (!relatorio.Eof()) {
      mercadoria(relatorio);
      aposMercadoria();
    }
  }

  // The observation text of the window's memo, trimmed and cut to the form's observation rows; slices are taken
  // off its front.
  void TomaObservacao();
  bool RestaObservacao() const { return !observacao_.empty(); }
  int LinhasObservacao() const;  // the rows what is left of the text takes
  // The next slice at the next text line: its characters trimmed, their line breaks as blanks.
  void Fatia();
  void Fatia(int linha);
  // A line of "x" over the slices' width, where the form's observation zone is left empty.
  void Enchimento(int linha);
  // A text line of the page (the page closes first when it is full).
  int LinhaDeTexto() { return corpo_.Linha(engine::TipoLinha::Texto); }
  // The closing line (the small forms): when Memo1 has a line or the page is not full: a full page is closed first
  // (mark kMarcaFecho); then, unless the line is the page's first, the asterisks at the form's shift.
  void LinhaDeFecho(const LinhaFecho& fecho);
  // Right after the goods: when Memo1 has a line and the goods block is exactly full, the page is closed now (mark
  // kMarcaFecho), so that the observation starts on a page of its own; a memo without lines leaves the full page to
  // the last footer.
  void FechaAposMercadorias();
  // The observation in three slices (the small forms): the length taken on the memo's trimmed text, each slice cut
  // from the text as typed, trimmed and its line breaks as blanks, at its own line (a full page closed first, mark
  // kMarcaFatia1 + k).
  void TresFatias(const FatiasObservacao& fatias);
  // The observation in full-width slices: Memo1 trimmed, its lines joined (JoinLines) and "OBS: " in front when any
  // text is left; slices of the form's `larguraFatia` characters as they come, the last one padded with "*" to that
  // width, each at the next text line (a full page closed first, with the mark `marca`), at `colunaObservacao`.
  void ObservacaoCheia(int marca = kMarcaObservacaoCheia);
  // Lines of `larguraFatia` "*" at the filler column while the page's goods block is not full.
  void EnchimentoCheio();
  // Step 6: the last page's footer.
  void Rodape();
  // The page's goods block is full: the next body line would close it.
  bool PaginaCheia() const;

 private:
  void mercadoria(TQuery& relatorio);
  void imprime(int linha, int coluna, const std::string& texto, int fonte);

  DocumentoCertificado& doc_;
  const FormularioCertificado& f_;
  engine::Quebra quebra_;
  engine::Corpo corpo_;
  std::string observacao_;
  int itens_ = 0;
  std::string primeiroConsignatario_, primeiroDestino_;
};

// A certificate family's data on the one run (engine::Layout, Documentos::UmDocumento): how the form is chosen, the
// forms, the family's own data and its hooks on the skeleton's steps.
template <class Familia = engine::SemFamilia>
struct Certificado {
  bool consultaComestivel = true;        // the edible-products query chooses the form
  const char* tagComestivel = nullptr;   // that query's tag, or none
  FormularioCertificado comestivel{};
  FormularioCertificado naoComestivel{};
  Familia familia{};
  void (*cabecalho)(Esqueleto&, const Familia&) = nullptr;
  void (*aposMercadoria)(Esqueleto&, const Familia&) = nullptr;
  void (*observacoes)(Esqueleto&, const Familia&) = nullptr;
  void (*assinatura)(Esqueleto&, const Familia&) = nullptr;
  bool testaMetodoC = false;             // calculo_faturamento chooses the form: METODO_C `metodoC`, else `comestivel`
  FormularioCertificado metodoC{};
  // The form of an edible flag other than 0 and 1, the flag read as an integer; no goods lines: `naoComestivel`.
  FormularioCertificado outroComestivel{};
  // The form the host selects by the window's ModeloAlternativo (any value but 0) in place of the one chosen above; no
  // goods lines: none.
  FormularioCertificado alternativo{};
};

template <class Familia = engine::SemFamilia>
using LayoutDoCertificado = engine::Layout<DocumentoCertificado, Certificado<Familia>>;

// Step 2.
const FormularioCertificado& EscolheFormulario(DocumentoCertificado& documento, bool consulta, const char* tag,
                                               const FormularioCertificado& comestivel,
                                               const FormularioCertificado& naoComestivel);
// The same with a form of its own for a flag (read as an integer) other than 0 and 1, when `outro` has goods lines.
const FormularioCertificado& EscolheFormulario(DocumentoCertificado& documento, bool consulta, const char* tag,
                                               const FormularioCertificado& comestivel,
                                               const FormularioCertificado& naoComestivel,
                                               const FormularioCertificado& outro);
// `alternativo` when it has goods lines and the window's ModeloAlternativo is not 0, else `escolhido`.
const FormularioCertificado& ModeloAlternativo(DocumentoCertificado& documento, const FormularioCertificado& escolhido,
                                               const FormularioCertificado& alternativo);

// Steps 2 to 6: the certificate run's print hook.
template <class Familia>
void ImprimeCertificado(DocumentoCertificado& doc, const Certificado<Familia>& L) {
  const FormularioCertificado& escolhido =
      L.testaMetodoC ? (MetodoC() ? L.metodoC : L.comestivel)
                     : EscolheFormulario(doc, L.consultaComestivel, L.tagComestivel, L.comestivel, L.naoComestivel,
                                         L.outroComestivel);
  Esqueleto e(doc, ModeloAlternativo(doc, escolhido, L.alternativo));
  if (L.cabecalho) L.cabecalho(e, L.familia);
  e.Mercadorias([&] {
    if (L.aposMercadoria) L.aposMercadoria(e, L.familia);
  });
  if (e.formulario().observacoes)
    e.formulario().observacoes(e);
  else if (L.observacoes)
    L.observacoes(e, L.familia);
  e.Rodape();
  if (L.assinatura) L.assinatura(e, L.familia);
}

// The certificate run: one document, the window, printed into the report the host opened and closes, after the
// settings the layout changes (step 1). Nothing is numbered or written back.
constexpr engine::Run RunCertificado(const PropriedadesRelatorio& p = {}) {
  return {.aplicaGeometria = p.comGeometria,
          .geometria = p.geometria,
          .relatorio = {.posse = engine::PosseRelatorio::DoHost},
          .sempreEmPreview = p.preview,
          .documentos = engine::Documentos::UmDocumento,
          .comprimento = {.lpp = p.lpp, .linhas = p.linhas}};
}

// A certificate layout: the family's data on the certificate run with the report settings it changes.
template <class Familia>
constexpr LayoutDoCertificado<Familia> NoEsqueleto(const Certificado<Familia>& certificado,
                                                   const PropriedadesRelatorio& antes = {}) {
  return {.run = RunCertificado(antes), .familia = certificado, .imprime = ImprimeCertificado<Familia>};
}

// What a certificate layout registers: the report's size as the host opens it, its forms' goods rows and footers.
template <class Familia>
engine::RegistroLayout RegistroCertificado(const LayoutDoCertificado<Familia>& layout,
                                           const engine::Geometria& geometria = {.linhas = 66, .colunas = 160}) {
  const Certificado<Familia>& L = layout.familia;
  engine::RegistroLayout r{.geometria = geometria};
  if (layout.run.comprimento.linhas > 0) r.geometria.linhas = layout.run.comprimento.linhas;
  if (layout.run.aplicaGeometria) r.geometria = layout.run.geometria;
  for (const FormularioCertificado* f :
       {&L.comestivel, &L.naoComestivel, &L.metodoC, &L.outroComestivel, &L.alternativo}) {
    r.mapas.push_back({"item", f->item, engine::Linhas::DaBase});
    r.mapas.push_back({"rodape", f->rodape});
    r.mapas.push_back({"rodape dos itens", f->rodapeQuebraItens});
    r.mapas.push_back({"continua", f->continua, engine::Linhas::DaBase});
    r.mapas.push_back({"rodape final", f->rodapeFinal});
    for (engine::Mapa m : f->marcas) r.mapas.push_back({"marca da quebra", m, engine::Linhas::DaBase});
    for (engine::Mapa m : f->rodapesMarcas) r.mapas.push_back({"rodape da quebra", m});
  }
  return r;
}

}  // namespace vorna::certificados
