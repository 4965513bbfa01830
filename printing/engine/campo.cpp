/*
 * Turns fields into text and places that text on the document's sheets. TextoCampo tests the
 * condition, obtains the value from a rule, a template, a working value or Documento::Le, then
 * filters, prefixes and fits it; an empty optional means there is nothing to place. ImprimeMapa
 * places the fields of a map one by one, and TextoDoMapa joins their texts instead. Both read the
 * document's working values as they stand at the call, so these must be set beforehand.
 */
#include "printing/engine/campo.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "platform/text/text.h"
#include "printing/engine/documento.h"
#include "shell/text_helpers.h"

namespace vorna::engine {
namespace {

struct NomeTrabalho {
  std::string_view nome;
  ValorTrabalho valor;
};
// A template token finds its working value through this table, so a new `ValorTrabalho` needs a
// row here before a template can name it.
constexpr NomeTrabalho kNomesTrabalho[] = {
    {"Numero", ValorTrabalho::Numero},   {"Folha", ValorTrabalho::Folha}, {"TotalFolhas", ValorTrabalho::TotalFolhas},
    {"Linha", ValorTrabalho::Linha},     {"LinhasCorpo", ValorTrabalho::LinhasCorpo},
    {"Soma", ValorTrabalho::Soma},       {"Soma2", ValorTrabalho::Soma2}, {"Soma3", ValorTrabalho::Soma3},
    {"Soma4", ValorTrabalho::Soma4},
};

// The match is exact and case-sensitive, and an empty name such as in "{}" raises the error too;
// `modelo` serves the error message alone.
ValorTrabalho valorPeloNome(std::string_view nome, const char* modelo) {
  for (const auto& n : kNomesTrabalho)
    if (n.nome == nome) return n.valor;
  throw std::invalid_argument("modelo \"" + std::string(modelo) + "\": o valor de trabalho " + std::string(nome) +
                              " não existe");
}

// Without a mask 321.0 gives "321", while 2.5 goes to FloatToText. The 1e15 bound keeps the cast
// to long long within range; infinity fails it and NaN fails the floor test.
std::string numeroComoTexto(double v, const char* mascara) {
  if (mascara != nullptr) return FormatFloat(mascara, v);
  if (v == std::floor(v) && std::fabs(v) < 1e15) return IntToStr(static_cast<long long>(v));
  return FloatToText(v);
}

bool vale(Documento& doc, const Condicao& c, const Dado& proprio) {
  using T = Condicao::Tipo;
  // The sheet, flag and predicate tests return from the first switch, before any value is read, so
  // they work on a field whose source has none.
  const Trabalho& t = doc.Trabalho();
  switch (c.tipo) {
    case T::Sempre: return true;
    case T::PrimeiraFolha: return t.Folha == 1;
    case T::UltimaFolha: return t.UltimaFolha();
    case T::ForaDaUltimaFolha: return !t.UltimaFolha();
    case T::VariasFolhas: return t.VariasFolhas();
    case T::Marca: return t.marca(c.marca);
    case T::SemMarca: return !t.marca(c.marca);
    case T::Teste: return c.teste(doc);
    default: break;
  }
  const Variant v = doc.Le(c.dado.origem == Origem::Nenhuma ? proprio : c.dado);
  switch (c.tipo) {
    case T::NaoNulo: return !(v.isNull() || v.isEmpty());
    case T::Nulo: return v.isNull() || v.isEmpty();
    case T::NaoZero: return v.toDouble() != 0;
    case T::MaiorQueZero: return v.toDouble() > 0;
    case T::Igual: return v.toString() == c.texto;
    case T::Diferente: return v.toString() != c.texto;
    case T::Vazio: return v.toString().empty();
    case T::NaoVazio: return !v.toString().empty();
    case T::AteComprimento: return static_cast<long>(Length(v.toString())) <= c.comprimento;
    case T::AlemDoComprimento: return static_cast<long>(Length(v.toString())) > c.comprimento;
    default: return true;
  }
}

std::string ajusta(std::string texto, const Campo& c) {
  switch (c.ajuste) {
    case Ajuste::Nenhum: return texto;
    case Ajuste::Corta: return Copy(texto, 1, c.largura);
    case Ajuste::AlignLeft: return AlignLeft(texto, c.largura);
    case Ajuste::AlignRight: return AlignRight(texto, c.largura);
    case Ajuste::PadLeftSpaces: return PadLeftSpaces(texto, c.largura);
    // Width 5 and " çb" leave 2 missing characters, giving " çb  "; a longer text makes `falta`
    // zero or negative and is just cut. The sign is tested before the cast, since a negative count
    // would become a huge size.
    case Ajuste::PadRightCut: {
      const long falta = c.largura - Length(texto);
      return Copy(falta > 0 ? texto + std::string(static_cast<std::size_t>(falta), ' ') : texto, 1, c.largura);
    }
  }
  return texto;
}

// The field's text prints the sheet count.
bool leTotalFolhas(const Dado& d) {
  if (d.origem == Origem::Trabalho) return d.trabalho == ValorTrabalho::TotalFolhas;
  // The token is sought without its closing brace so that "{TotalFolhas:00}" matches as well. The
  // source is checked first because `nome` may be null for other sources, and a string_view cannot
  // be built from null.
  return d.origem == Origem::Modelo && std::string_view(d.nome).find("{TotalFolhas") != std::string_view::npos;
}

}  // namespace

std::string TextoModelo(const Documento& documento, const char* modelo) {
  const std::string_view m(modelo);
  std::string out;
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] != '{') {
      out += m[i];
      continue;
    }
    // A doubled brace must be recognised before a token is looked for: "{{x}" gives "{x}", its
    // lone '}' being copied as plain text.
    if (i + 1 < m.size() && m[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t fim = m.find('}', i);
    if (fim == std::string_view::npos)
      throw std::invalid_argument("modelo \"" + std::string(modelo) + "\": falta '}'");
    const std::string_view token = m.substr(i + 1, fim - i - 1);
    const std::size_t dois = token.find(':');
    const std::string_view nome = token.substr(0, dois);
    // The mask is copied because FormatFloat gets a C string and the token has no terminator of
    // its own. "{Folha:}" has an empty mask and counts as unmasked.
    const std::string mascara = dois == std::string_view::npos ? std::string() : std::string(token.substr(dois + 1));
    out += numeroComoTexto(documento.Trabalho().valor(valorPeloNome(nome, modelo)),
                           mascara.empty() ? nullptr : mascara.c_str());
    i = fim;
  }
  return out;
}

// Accents go before upper case, which changes a-z alone: "ação" becomes "acao", then "ACAO"; the
// other order would end in "AcaO".
std::string Filtra(std::string texto, Filtro filtro) {
  if (tem(filtro, Filtro::StripSpecialChars)) texto = StripSpecialChars(texto);
  if (tem(filtro, Filtro::JoinLines)) texto = JoinLines(texto);
  if (tem(filtro, Filtro::RemoveAccents)) texto = RemoveAccents(texto);
  if (tem(filtro, Filtro::UpperCase)) texto = UpperCase(texto);
  return texto;
}

std::optional<std::string> TextoCampo(Documento& documento, const Campo& c) {
  if (!vale(documento, c.condicao, c.dado)) return std::nullopt;
  std::string texto;
  switch (c.dado.origem) {
    case Origem::Regra: {
      std::optional<std::string> r = c.dado.regra(documento, c.dado.nome);
      // Returning here skips the prefix too, unlike a NULL value, which becomes an empty text and
      // still gets its prefix.
      if (!r) return std::nullopt;
      texto = std::move(*r);
      break;
    }
    case Origem::Modelo:
      texto = TextoModelo(documento, c.dado.nome);
      break;
    case Origem::Trabalho:
      texto = numeroComoTexto(documento.Trabalho().valor(c.dado.trabalho), c.mascara);
      break;
    default: {
      const Variant v = documento.Le(c.dado);
      texto = c.mascara != nullptr ? FormatFloat(c.mascara, v.toDouble()) : v.toString();
    }
  }
  // The prefix goes in after the filters, which must not alter it, and before the fitting, so its
  // characters count towards `largura`.
  texto = Filtra(std::move(texto), c.filtro);
  if (c.prefixo != nullptr) texto.insert(0, c.prefixo);
  return ajusta(std::move(texto), c);
}

std::string TextoDoMapa(Documento& documento, Mapa mapa) {
  std::string texto;
  for (const Campo& c : mapa)
    if (std::optional<std::string> t = TextoCampo(documento, c)) texto += *t;
  return texto;
}

void ImprimeMapa(Documento& documento, Mapa mapa, int linhaBase, int deslocamento) {
  for (const Campo& c : mapa) {
    const int linha = linhaBase + c.linha;
    int coluna = c.desloca ? c.coluna + deslocamento : c.coluna;
    if (!documento.Trabalho().TotalFolhasConhecido() && leTotalFolhas(c.dado)) {
      // The count is known at the document's last sheet: the field takes its place now and its text then.
      if (!vale(documento, c.condicao, c.dado)) continue;
      // Anchoring at the end needs the text's length, which is unknown until the sheet count is. A
      // field whose condition fails has been skipped by now and does not raise this.
      if (c.ancora == Ancora::Fim)
        throw std::logic_error("um campo com o total de folhas não se alinha pelo fim antes da última folha");
      documento.ImpAdiado(linha, coluna, c);
      continue;
    }
    std::optional<std::string> texto = TextoCampo(documento, c);
    if (!texto) continue;
    // Eight characters ending at column 80 start at 80 + 1 - 8 = 73; the offset is already in
    // `coluna`.
    if (c.ancora == Ancora::Fim) coluna += 1 - static_cast<int>(Length(*texto));
    // The order of these tests matters: `linhas` wins over the source, and a literal goes to
    // ImpProprio whatever its font, even kImp.
    if (c.linhas)
      documento.ImpLinhas(linha, coluna, *texto, c.fonte);
    else if (c.dado.origem == Origem::Literal)
      documento.ImpProprio(linha, coluna, *texto, c.fonte);
    else if (c.fonte == kImp)
      documento.Imp(linha, coluna, *texto);
    else
      documento.ImpF(linha, coluna, *texto, c.fonte);
  }
}

}  // namespace vorna::engine
