// Print maps: a form's fields as data.
//
// A field (`Campo`) says where a text goes (line, column), where its value comes from (`Dado`), how the value becomes
// text (mask, filters, prefix), how the text is fitted (width and `Ajuste`), with which font (`Imp` or `ImpF`), when
// it is printed at all (`Condicao`) and whether its column moves with the map's column offset. A print map is a
// table of fields; `ImprimeMapa` prints one at a base line.
//
// Contract of a field, in the order the engine applies it:
//   1. condition: when `condicao` does not hold, nothing is printed (the place stays empty);
//   2. value: `dado` is read through the document (documento.h); a column or a window member that is not there
//      raises an error that names it. A rule (`Regra`) gives a text or nothing; nothing leaves the place empty;
//   3. text: with a mask, FormatFloat(mask, the value as a number; NULL is 0); without one, the value's text (NULL
//      is ""; numbers with the decimal comma; dates dd/mm/yyyy). A rule's text takes no mask;
//   4. filters, on the value's text: `StripSpecialChars`, then `JoinLines`, then `RemoveAccents`, then `UpperCase`
//      (a-z only);
//   5. prefix: `prefixo` goes in front of the text (it is not filtered);
//   6. fitting to `largura` characters: `Corta` keeps the first ones (Copy), `AlignLeft` / `AlignRight` trim and
//      pad with blanks, `PadLeftSpaces` pads on the left without trimming, `PadRightCut` pads on the right with
//      blanks and keeps the first ones (always exactly the width); a width of 0 fits nothing;
//   7. placing: line = base line + `linha`; column = `coluna`, plus the offset when `desloca`; `Imp` when `fonte` is
//      `kImp`, else `ImpF` with that font set. With `Ancora::Fim` the text ends at `coluna` instead: it starts at
//      `coluna` + 1 - its length (an amount that ends at a form's right edge, whatever its length). The report's own
//      rules for places outside the page hold. Every text but a literal's is stored text and is placed as such (the
//      report and the printer text files make it printable); a `Lit` is the layout's own (Documento::ImpProprio:
//      a printer text file writes its printer codes as they are). `linhas`: the text is one the layout made of
//      lines joined by CR LF, placed with Documento::ImpLinhas (each line on a line of its own).
// A field whose text prints the sheet count (Trab(TotalFolhas), a Modelo with {TotalFolhas}) before the count is
// known takes its place in ImprimeMapa at once and gets its text when the document's last sheet is known
// (Documento::ImpAdiado); it cannot be anchored at its end.
//
// Every position and width counts characters, not bytes. Maps are constexpr tables: every member is a literal type
// and the factory functions below are constexpr.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vorna::engine {

class Documento;
struct Campo;

// ---- where a value comes from ----------------------------------------------------------------------------------

enum class Origem : std::uint8_t {
  Nenhuma,    // no value (a condition on the field's own value uses this)
  Cabecalho,  // a column of the current header row (Documento::Cabecalho)
  Item,       // a column of the current item row (Documento::Itens)
  Consulta,   // a column of the current row of a named query of the document (Documento::Consulta)
  Janela,     // a named value of the window (Documento::Janela): "ValorExtenso", "NumeroProximaNota" ...
  Literal,    // the text itself
  Trabalho,   // a working value of the run (`ValorTrabalho`)
  Modelo,     // a text with working values in it: "Folha {Folha:00} / {TotalFolhas:00} - Continua..."
  Regra,      // a named, tested function of the layout or of printing/common
  Juncao,     // the texts of a small map's fields joined in order (TextoDoMapa): "ENDERECO - BAIRRO"
};

// Working values the run keeps per document (Documento::Trabalho). `Soma` .. `Soma4` are the running sums of the
// body areas: the carried total of area 0 and area 1 (QuebraTransporte) or the page's totals (QuebraContinua).
enum class ValorTrabalho : std::uint8_t { Numero, Folha, TotalFolhas, Linha, LinhasCorpo, Soma, Soma2, Soma3, Soma4 };

// A rule: the text of a field, or nothing (the place stays empty). `argumento` is the field's `Dado::nome`.
using Regra = std::optional<std::string> (*)(Documento& documento, const char* argumento);

// Print maps are constant arrays of pointers, relocated at every load of the library: each of their pages costs a
// copy-on-write fault then, so `Dado`, `Condicao` and `Campo` are kept dense. The small members share the first word
// and the members only one origin (or one test) uses share a union: each is read only after checking `origem`
// (`tipo`), and the factory functions below set the right one.
struct Dado {
  Origem origem = Origem::Nenhuma;
  ValorTrabalho trabalho = ValorTrabalho::Numero;  // Trabalho: which working value
  std::uint32_t nPartes = 0;                        // Juncao: how many fields `partes` holds
  const char* nome = nullptr;  // column, window value, literal text, model text, query name or rule argument
  union {
    const char* coluna = nullptr;  // Consulta: the column of the named query
    Regra regra;                   // Regra: the function
    const Campo* partes;           // Juncao: the fields whose texts are joined
  };
};

// GCC takes an anonymous union a designated initialiser leaves out for a member without an initialiser, although
// its first member has one; the factories below leave it out on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

constexpr Dado Cab(const char* coluna) { return {.origem = Origem::Cabecalho, .nome = coluna}; }
constexpr Dado Item(const char* coluna) { return {.origem = Origem::Item, .nome = coluna}; }
constexpr Dado Consulta(const char* consulta, const char* coluna) {
  return {.origem = Origem::Consulta, .nome = consulta, .coluna = coluna};
}
constexpr Dado Janela(const char* nome) { return {.origem = Origem::Janela, .nome = nome}; }
constexpr Dado Lit(const char* texto) { return {.origem = Origem::Literal, .nome = texto}; }
constexpr Dado Trab(ValorTrabalho v) { return {.origem = Origem::Trabalho, .trabalho = v}; }
constexpr Dado Numero() { return Trab(ValorTrabalho::Numero); }
// Tokens "{Name}" or "{Name:mask}" with Name one of the `ValorTrabalho` names; "{{" is a brace. Numbers without a
// mask print as integers. An unknown name raises an error naming it.
constexpr Dado Modelo(const char* texto) { return {.origem = Origem::Modelo, .nome = texto}; }
constexpr Dado PorRegra(Regra regra, const char* argumento = nullptr) {
  return {.origem = Origem::Regra, .nome = argumento, .regra = regra};
}

// ---- when a field prints ---------------------------------------------------------------------------------------

struct Condicao {
  enum class Tipo : std::uint8_t {
    Sempre,
    NaoNulo, Nulo,             // the value is (not) NULL
    NaoZero, MaiorQueZero,     // the value as a number is not 0 / is above 0
    Igual, Diferente,          // the value's text is (not) `texto`
    Vazio, NaoVazio,           // the value's text is (not) empty
    PrimeiraFolha,             // Folha is 1
    // Of the sheet being printed (Trabalho::UltimaFolha, VariasFolhas): a sheet being left is never the last and
    // its document has several sheets; the sheet the body ended on is the last.
    UltimaFolha,               // the document's last sheet
    ForaDaUltimaFolha,         // not the last sheet
    VariasFolhas,              // the document has more than one sheet
    Marca, SemMarca,           // a flag of the document is (not) set (Documento::Trabalho::marcas)
    AteComprimento,            // the value's text has at most `comprimento` characters
    AlemDoComprimento,         // the value's text has more than `comprimento` characters
    Teste,                     // a named predicate of the layout
  };
  Tipo tipo = Tipo::Sempre;
  int marca = 0;               // Marca, SemMarca: which flag
  Dado dado{};                 // what is tested; Origem::Nenhuma: the field's own value
  union {
    const char* texto = nullptr;    // Igual, Diferente: the text compared with
    bool (*teste)(Documento&);      // Teste: the predicate
    int comprimento;                // AteComprimento, AlemDoComprimento: in characters
  };
};

constexpr Condicao SeNaoNulo(Dado d = {}) { return {.tipo = Condicao::Tipo::NaoNulo, .dado = d}; }
constexpr Condicao SeNulo(Dado d = {}) { return {.tipo = Condicao::Tipo::Nulo, .dado = d}; }
constexpr Condicao SeNaoZero(Dado d = {}) { return {.tipo = Condicao::Tipo::NaoZero, .dado = d}; }
constexpr Condicao SeMaiorQueZero(Dado d = {}) { return {.tipo = Condicao::Tipo::MaiorQueZero, .dado = d}; }
constexpr Condicao SeIgual(Dado d, const char* t) { return {.tipo = Condicao::Tipo::Igual, .dado = d, .texto = t}; }
constexpr Condicao SeDiferente(Dado d, const char* t) {
  return {.tipo = Condicao::Tipo::Diferente, .dado = d, .texto = t};
}
constexpr Condicao SeVazio(Dado d = {}) { return {.tipo = Condicao::Tipo::Vazio, .dado = d}; }
constexpr Condicao SeNaoVazio(Dado d = {}) { return {.tipo = Condicao::Tipo::NaoVazio, .dado = d}; }
// A box that prints a value one way up to a length and another way beyond it (a number box of six digits that
// takes a longer number's last six in another pitch) is two fields at one place, one under each of these. The
// length is that of the value's own text (a number as its plain digits), before any mask or fitting.
constexpr Condicao SeComprimentoAte(Dado d, int n) {
  return {.tipo = Condicao::Tipo::AteComprimento, .dado = d, .comprimento = n};
}
constexpr Condicao SeComprimentoAlem(Dado d, int n) {
  return {.tipo = Condicao::Tipo::AlemDoComprimento, .dado = d, .comprimento = n};
}
constexpr Condicao NaPrimeiraFolha() { return {.tipo = Condicao::Tipo::PrimeiraFolha}; }
constexpr Condicao NaUltimaFolha() { return {.tipo = Condicao::Tipo::UltimaFolha}; }
constexpr Condicao ForaDaUltimaFolha() { return {.tipo = Condicao::Tipo::ForaDaUltimaFolha}; }
constexpr Condicao ComVariasFolhas() { return {.tipo = Condicao::Tipo::VariasFolhas}; }
constexpr Condicao SeMarca(int marca) { return {.tipo = Condicao::Tipo::Marca, .marca = marca}; }
constexpr Condicao SemMarca(int marca) { return {.tipo = Condicao::Tipo::SemMarca, .marca = marca}; }
constexpr Condicao Se(bool (*teste)(Documento&)) { return {.tipo = Condicao::Tipo::Teste, .teste = teste}; }

#pragma GCC diagnostic pop

// ---- how the text is made and fitted ---------------------------------------------------------------------------

enum class Ajuste : std::uint8_t { Nenhum, Corta, AlignLeft, AlignRight, PadLeftSpaces, PadRightCut };

enum class Filtro : std::uint8_t {
  Nenhum = 0,
  StripSpecialChars = 1,
  JoinLines = 2,
  UpperCase = 4,
  RemoveAccents = 8,  // after JoinLines, before UpperCase: Portuguese accented letters to their plain ones
};
constexpr Filtro operator|(Filtro a, Filtro b) {
  return static_cast<Filtro>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool tem(Filtro f, Filtro bit) { return (static_cast<std::uint8_t>(f) & static_cast<std::uint8_t>(bit)) != 0; }

inline constexpr int kImp = -1;  // `fonte` of a field printed with Imp

// Which end of the text `coluna` names: its first character (the default) or its last.
enum class Ancora : std::uint8_t { Inicio, Fim };

struct Campo {
  int linha = 0;                   // from the base line of ImprimeMapa (0 for maps of fixed lines)
  int coluna = 0;
  Dado dado{};
  const char* mascara = nullptr;   // FormatFloat mask; nullptr: the value's text
  int largura = 0;
  Ajuste ajuste = Ajuste::Nenhum;
  Filtro filtro = Filtro::Nenhum;
  const char* prefixo = nullptr;
  int fonte = kImp;
  Condicao condicao{};
  bool desloca = false;            // the column moves by the map's column offset
  Ancora ancora = Ancora::Inicio;  // Fim: the text ends at `coluna`
  bool linhas = false;             // the text's CR LF pairs are its lines (Documento::ImpLinhas)
};
// Dense, as said at `Dado`: three words for a source, five for a condition.
static_assert(sizeof(Dado) == 3 * sizeof(void*) && sizeof(Condicao) == 5 * sizeof(void*));

using Mapa = std::span<const Campo>;

// A text through the filters, in the order of step 4 above.
std::string Filtra(std::string texto, Filtro filtro);

// A value made of several: the texts of `partes` (each with its own source, mask and prefix) joined in order, as
// TextoDoMapa joins them. A NULL part adds nothing but its prefix.
//   constexpr Campo kEnderecoBairro[] = {{.dado = Cab("ENDERECO")}, {.dado = Cab("BAIRRO"), .prefixo = " - "}};
//   {16, 6, Juncao(kEnderecoBairro)},
template <std::size_t N>
constexpr Dado Juncao(const Campo (&partes)[N]) {
  return {.origem = Origem::Juncao, .nPartes = N, .partes = partes};
}

// The text a field prints, or nothing when its condition fails or its rule gives nothing.
std::optional<std::string> TextoCampo(Documento& documento, const Campo& campo);

// Prints every field of the map in order, at linhaBase + linha; fields with `desloca` at coluna + deslocamento.
void ImprimeMapa(Documento& documento, Mapa mapa, int linhaBase = 0, int deslocamento = 0);

// The texts of the map's fields joined in order, each as it would print (fields whose condition fails or whose rule
// gives nothing add nothing); places and fonts are not used. A text made of several values, such as an instalment
// "number  due date  value" that runs along a line.
std::string TextoDoMapa(Documento& documento, Mapa mapa);

// The text of a `Modelo` source with the document's working values.
std::string TextoModelo(const Documento& documento, const char* modelo);

}  // namespace vorna::engine
