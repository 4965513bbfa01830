/*
 * Gathers the field maps of a page break into a layout register, then checks a register's maps
 * against the form geometry. Maps must be registered before the check, which visits only what the
 * register holds. For each field it estimates the printed width from known text and font pitch,
 * then tests line, columns, number mask and starting position. Failed tests become messages in the
 * returned list, so one run reports several problems and an empty list means none was found.
 */
#include "printing/engine/registro.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna::engine {

namespace {

// The characters a field takes when it fits no width: its literal text (as far as it is known without a
// document) and its prefix.
int larguraConhecida(const Campo& campo) {
  // A declared width counts only when the field is fitted to it; otherwise the text may run past
  // it.
  if (campo.largura > 0 && campo.ajuste != Ajuste::Nenhum) return campo.largura;
  int largura = campo.prefixo != nullptr ? static_cast<int>(Length(campo.prefixo)) : 0;
  if (campo.dado.origem == Origem::Literal && campo.dado.nome != nullptr)
    largura += static_cast<int>(Length(campo.dado.nome));
  // Data known only at print time adds nothing, so the result can be a lower bound; at least one
  // character is assumed.
  return std::max(largura, 1);
}

// The characters per inch a field prints at: its font's pitch (the lowest pitch bit wins), else the form's default
// pitch; expanded print takes twice the width.
double cpiDoCampo(const Campo& campo, int cpiPadrao) {
  double cpi = cpiPadrao;
  if (campo.fonte != kImp) {
    // The order sets the priority: the loop stops at the first bit found. For example, 40 is 32 +
    // 8, giving 12 and then 6 once halved.
    static constexpr std::pair<int, int> kPassos[] = {{16, 10}, {32, 12}, {64, 17}, {128, 20}, {256, 15}};
    for (const auto& [bit, passo] : kPassos) {
      if ((campo.fonte & bit) != 0) {
        cpi = passo;
        break;
      }
    }
    if ((campo.fonte & 8) != 0) cpi /= 2;
  }
  return cpi;
}

// The columns of the form's default pitch that `caracteres` characters of the field take on paper.
int colunasNoPapel(const Campo& campo, int caracteres, int cpiPadrao) {
  const double colunas = caracteres * cpiPadrao / cpiDoCampo(campo, cpiPadrao);
  // Rounds a partly used column up while leaving whole results alone: 10 characters at 17 per inch
  // on a 10 pitch form give 5.88, hence 6, but exactly 5 stays 5.
  return std::max(1, static_cast<int>(colunas + 0.999));
}

}  // namespace

void RegistraQuebra(RegistroLayout& r, const Quebra& q) {
  const auto mapa = [&r](const char* nome, Mapa m, Linhas linhas) {
    // Empty maps are left out; the line mode stored here later selects which line range applies.
    if (!m.empty()) r.mapas.push_back({nome, m, linhas});
  };
  for (const AreaCorpo& a : q.transporte.areas) {
    mapa("a transportar", a.aTransportar, Linhas::DaBase);
    mapa("de transporte", a.deTransporte, Linhas::DaBase);
  }
  mapa("rodape da folha", q.transporte.rodapeFolha, Linhas::Fixas);
  mapa("cabecalho da folha", q.transporte.cabecalhoFolha, Linhas::Fixas);
  mapa("continua", q.continua.continua, Linhas::DaBase);
  for (const Mapa& m : q.continua.marcas) mapa("marca da quebra", m, Linhas::DaBase);
  mapa("rodape da pagina", q.continua.rodape, Linhas::Fixas);
  mapa("rodape de texto", q.continua.rodapeTexto, Linhas::Fixas);
}

bool MascaraValida(const char* mascara) {
  if (mascara == nullptr || *mascara == '\0') return true;  // an empty mask is FloatToText
  bool aspas = false;
  char aspa = 0;
  int secoes = 1;
  bool digito = false;
  for (const char* p = mascara; *p != '\0'; ++p) {
    const char c = *p;
    if (aspas) {
      // Only the quote character that opened the text closes it; semicolons and digit marks inside
      // are skipped.
      if (c == aspa) aspas = false;
      continue;
    }
    if (c == '"' || c == '\'') {
      aspas = true;
      aspa = c;
    } else if (c == ';') {
      ++secoes;
    } else if (c == '0' || c == '#') {
      digito = true;
    }
  }
  // One digit mark in any section is enough, so "0;;" passes with three sections while "0;;;"
  // fails.
  return !aspas && secoes <= 3 && digito;
}

std::vector<std::string> VerificaLayout(const RegistroLayout& r) {
  std::vector<std::string> faltas;
  const Geometria& g = r.geometria;
  std::set<std::pair<int, int>> sobrepostas;
  for (const Sobreposicao& s : r.sobreposicoes) sobrepostas.emplace(s.linha, s.coluna);
  for (const MapaDoLayout& m : r.mapas) {
    // Starts afresh for each map, so fields of different maps may share a position.
    std::set<std::pair<int, int>> ocupadas;
    for (std::size_t i = 0; i < m.mapa.size(); ++i) {
      const Campo& c = m.mapa[i];
      auto falta = [&](const std::string& oque) {
        faltas.push_back(std::string(r.exportacao) + " " + m.nome + "[" + std::to_string(i) + "]: " + oque);
      };
      const bool fixa = m.linhas == Linhas::Fixas;
      const int ultimaLinha = g.linhas + r.linhasAlemDaPagina;
      // Fixed lines count from 1 and may use the extra lines past the page; base-relative ones are
      // offsets from 0 to one less than the form's lines.
      if (fixa ? (c.linha < 1 || c.linha > ultimaLinha) : (c.linha < 0 || c.linha >= g.linhas))
        falta("linha " + std::to_string(c.linha) + " fora do formulário de " + std::to_string(g.linhas) + " linhas");
      const int largura = larguraConhecida(c);
      // Text layouts count columns from 0, so column 0 with width 5 covers 1 to 5. Elsewhere an
      // end anchor names the last column: 40 with width 10 starts at 31.
      const int primeira = r.texto ? c.coluna + 1 : c.ancora == Ancora::Fim ? c.coluna - largura + 1 : c.coluna;
      const int ultima = r.texto ? c.coluna + largura : primeira + colunasNoPapel(c, largura, pitchCpi(g.tamanhoPadrao)) - 1;
      if (r.texto ? (c.coluna < 0 || ultima > g.colunas) : (primeira < 1 || ultima > g.colunas))
        falta("colunas " + std::to_string(primeira) + " a " + std::to_string(ultima) + " fora das " +
              std::to_string(g.colunas) + " colunas");
      if (!MascaraValida(c.mascara)) falta(std::string("máscara inválida \"") + c.mascara + "\"");
      // Only unconditional fields reach the insertion, so conditional alternatives may share a
      // place. Starting positions are compared, not whole spans.
      if (!r.texto && c.condicao.tipo == Condicao::Tipo::Sempre && !ocupadas.emplace(c.linha, c.coluna).second &&
          sobrepostas.count({c.linha, c.coluna}) == 0)
        falta("outro campo incondicional já ocupa a linha " + std::to_string(c.linha) + ", coluna " +
              std::to_string(c.coluna));
    }
  }
  return faltas;
}

}  // namespace vorna::engine
