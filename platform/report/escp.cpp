// ESC/P output for Epson-compatible dot-matrix printers.
//
// Every text is placed with ESC $ (absolute position from the left margin, in 1/60 inch), so a text in another pitch
// or expanded never shifts the texts after it on its line. The printer's state (pitch, expanded, bold, italic,
// underline) is tracked and only the changes a text needs are sent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna {

namespace {

using report_detail::Segment;

struct PrinterState {
  int baseCpi = 10;
  bool expanded = false, bold = false, italic = false, underline = false;
};

const std::string& pitchCode(const ControlSequences& codes, int cpi) {
  switch (cpi) {
    case 12: return codes.Comprimir12.on;
    case 15: return codes.Comprimir15.on;
    case 17: return codes.Comprimir17.on;
    case 20: return codes.Comprimir20.on;
    default: return codes.Normal10.on;
  }
}

void toggle(std::string& out, bool& current, bool wanted, const ControlSequence& code) {
  if (current == wanted) return;
  out += wanted ? code.on : code.off;
  current = wanted;
}

// The byte of each character U+0080..U+07FF (two bytes in UTF-8) in a code page, as toCodePage gives it: most
// accented letters of a form take one look-up instead of a decode and a search.
struct TwoByteTable {
  unsigned char byte[0x800 - 0x80];
  explicit TwoByteTable(int codePage) {
    for (char32_t c = 0x80; c < 0x800; ++c) {
      const std::string encoded = toCodePage(fromCodePoint(c), codePage);
      byte[c - 0x80] = encoded.size() == 1 ? static_cast<unsigned char>(encoded[0]) : '?';
    }
  }
};

const TwoByteTable* twoByteTable(int codePage) {
  if (codePage == 850) {
    static const TwoByteTable t850(850);
    return &t850;
  }
  if (codePage == 1252) {
    static const TwoByteTable t1252(1252);
    return &t1252;
  }
  return nullptr;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Appends a text in the code page at `out`: ASCII as it is, two-byte characters from the table; a text with anything
// else (three- and four-byte characters, bytes that are not UTF-8) goes through toCodePage. `out` has 8 bytes to
// spare past the text.
char* appendInCodePage(char* out, std::string_view text, int codePage, const TwoByteTable* table) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  char* const start = out;
  if (table) {
    // The common text: ASCII only, copied a word at a time, its tail with the text's last word (written over bytes
    // already written the same).
    if (text.size() >= 8) {
      std::uint64_t word;
      while (end - p >= 8) {
        std::memcpy(&word, p, 8);
        if (word & kHighBits) break;
        std::memcpy(out, &word, 8);
        out += 8;
        p += 8;
      }
      if (p == end) return out;
      if (end - p < 8) {
        std::memcpy(&word, end - 8, 8);
        if ((word & kHighBits) == 0) {
          std::memcpy(out + (end - p) - 8, &word, 8);
          return out + (end - p);
        }
      }
    }
    while (p < end) {
      if (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if ((word & kHighBits) == 0) {
          std::memcpy(out, &word, 8);
          out += 8;
          p += 8;
          continue;
        }
      }
      const unsigned char b = *p;
      if (b < 0x80) {
        *out++ = static_cast<char>(b);
        ++p;
      } else if (b >= 0xC2 && b <= 0xDF && p + 1 < end && (p[1] & 0xC0) == 0x80) {
        *out++ = static_cast<char>(table->byte[(((b & 0x1F) << 6) | (p[1] & 0x3F)) - 0x80]);
        p += 2;
      } else {
        break;
      }
    }
    if (p == end) return out;
  }
  const std::string encoded = toCodePage(text, codePage);
  std::memcpy(start, encoded.data(), encoded.size());
  return start + encoded.size();
}

// A control sequence as the stream takes it: a short one (most are two or three bytes) is written with one word,
// into a buffer that keeps a word to spare.
struct Code {
  char bytes[8] = {};
  std::size_t size = 0;
  const std::string* whole = nullptr;  // a longer one
  explicit Code(const std::string& text) {
    if (text.size() <= sizeof bytes) std::memcpy(bytes, text.data(), text.size());
    else whole = &text;
    size = text.size();
  }
  char* put(char* w) const {
    if (whole) std::memcpy(w, whole->data(), size);
    else std::memcpy(w, bytes, sizeof bytes);
    return w + size;
  }
};

// What a font set asks of the printer, read once per report for each of the 512 font sets.
struct FontPlan {
  int cpi;          // the text's pitch
  int widthFactor;  // 2 when expanded
  bool expanded, bold, italic, underline;
  std::uint32_t state;  // all of it in one word, to tell at once whether the printer must change
};

std::uint32_t packState(int cpi, bool expanded, bool bold, bool italic, bool underline) {
  return static_cast<std::uint32_t>(cpi) << 4 | (expanded ? 8u : 0u) | (bold ? 4u : 0u) | (italic ? 2u : 0u) |
         (underline ? 1u : 0u);
}

// A placement in print order: where it sits and which placement it is.
struct Ordered {
  std::uint32_t key;    // line << 20 | column (capped), within a sheet
  std::uint32_t index;  // into the model's placements
};

}  // namespace

std::string renderEscp(const PageModel& model, int codePage, const ControlSequences& codes) {
  const Geometry& g = model.geometry;
  std::string out;
  out.reserve(64);
  out += "\x1b@";
  out += g.linesPerInch() == 8 ? "\x1b" "0" : "\x1b" "2";
  // Page length in lines (ESC C n, n up to 127); a longer form is given in whole inches (ESC C NUL n, up to 22).
  const int lines = std::max(g.lines, 1);
  if (lines <= 127) {
    out += "\x1b" "C";
    out += static_cast<char>(lines);
  } else {
    int inches = std::min(22, (lines + g.linesPerInch() - 1) / g.linesPerInch());
    out += "\x1b" "C";
    out += '\0';
    out += static_cast<char>(inches);
  }
  PrinterState state;  // after ESC @: 10 cpi, nothing on
  const int baseCpi = report_detail::defaultBaseCpi(g);
  out += pitchCode(codes, baseCpi);
  state.baseCpi = baseCpi;
  toggle(out, state.expanded, report_detail::defaultExpanded(g), codes.Expandido);

  if (model.plainLetters) {
    // Texts changed letter by letter: the general layout of segments.
    const auto segments = report_detail::layoutSegments(model);
    auto next = segments.begin();
    for (int sheet = 1; sheet <= model.sheets; ++sheet) {
      int at = 1;  // the line the print head stands on, from the top of the form
      while (next != segments.end() && next->sheet == sheet) {
        const int line = next->line;
        out.append(static_cast<std::size_t>(line - at), '\n');
        at = line;
        for (; next != segments.end() && next->sheet == sheet && next->line == line; ++next) {
          const Segment& s = *next;
          if (s.baseCpi != state.baseCpi) {
            out += pitchCode(codes, s.baseCpi);
            state.baseCpi = s.baseCpi;
          }
          toggle(out, state.expanded, s.expanded, codes.Expandido);
          toggle(out, state.bold, s.bold, codes.Negrito);
          toggle(out, state.italic, s.italic, codes.Italico);
          toggle(out, state.underline, s.underline, codes.Sublinhado);
          const long units = std::lround(s.x * 60.0);
          out += "\x1b$";
          out += static_cast<char>(units % 256);
          out += static_cast<char>(units / 256);
          out += toCodePage(s.text(), codePage);
        }
        out += '\r';
      }
      out += '\f';
    }
    return out;
  }

  const std::vector<Placement>& placements = model.placements;
  const int sheets = std::max(model.sheets, 0);
  auto accepted = [sheets](const Placement& p) {
    return p.sheet >= 1 && p.sheet <= sheets && p.line >= 1 && p.line <= 999 && p.column >= 1;
  };

  std::size_t longestCode = 0;
  for (const ControlSequence* c : {&codes.Negrito, &codes.Italico, &codes.Sublinhado, &codes.Expandido,
                                   &codes.Normal10, &codes.Comprimir12, &codes.Comprimir17, &codes.Comprimir20,
                                   &codes.Comprimir15})
    longestCode = std::max({longestCode, c->on.size(), c->off.size()});
  // The stream is about its texts and a few bytes a text; the buffer grows when a sheet needs more. A control
  // sequence is written as a whole word: the buffer keeps one to spare.
  constexpr std::size_t kSpare = 8;
  const std::size_t perText = 5 * longestCode + 4;
  const std::size_t head = out.size();
  const PrinterState initial = state;
  out.resize(head + placements.size() * 24 + static_cast<std::size_t>(sheets) * 100 + kSpare);
  char* w = out.data() + head;
  auto reserve = [&out, &w](std::size_t bytes) {
    const std::size_t at = static_cast<std::size_t>(w - out.data());
    if (at + bytes + kSpare <= out.size()) return;
    out.resize(std::max(out.size() * 2, at + bytes + kSpare));
    w = out.data() + at;
  };

  const Code boldOn(codes.Negrito.on), boldOff(codes.Negrito.off), italicOn(codes.Italico.on),
      italicOff(codes.Italico.off), underlineOn(codes.Sublinhado.on), underlineOff(codes.Sublinhado.off),
      wideOn(codes.Expandido.on), wideOff(codes.Expandido.off);
  const Code pitch10(codes.Normal10.on), pitch12(codes.Comprimir12.on), pitch15(codes.Comprimir15.on),
      pitch17(codes.Comprimir17.on), pitch20(codes.Comprimir20.on);
  auto pitchOf = [&](int cpi) -> const Code& {
    switch (cpi) {
      case 12: return pitch12;
      case 15: return pitch15;
      case 17: return pitch17;
      case 20: return pitch20;
      default: return pitch10;
    }
  };

  const int columns = std::max(g.columns, 0);
  const int cpi = g.cpi();
  const double width = report_detail::sheetWidthInches(g);
  const int defaultCpi = report_detail::defaultBaseCpi(g);
  const bool defaultWide = report_detail::defaultExpanded(g);
  const TwoByteTable* table = twoByteTable(codePage);
  FontPlan plans[512];
  for (int fonts = 0; fonts < 512; ++fonts) {
    int pitch = 0;
    if (fonts & FonteImpressao::Normal10) pitch = 10;
    else if (fonts & FonteImpressao::Comprimir12) pitch = 12;
    else if (fonts & FonteImpressao::Comprimir17) pitch = 17;
    else if (fonts & FonteImpressao::Comprimir20) pitch = 20;
    else if (fonts & FonteImpressao::Comprimir15) pitch = 15;
    FontPlan& f = plans[fonts];
    f.cpi = pitch ? pitch : defaultCpi;
    f.expanded = (fonts & FonteImpressao::Expandido) || (!pitch && defaultWide);
    f.widthFactor = f.expanded ? 2 : 1;
    f.bold = (fonts & FonteImpressao::Negrito) != 0;
    f.italic = (fonts & FonteImpressao::Italico) != 0;
    f.underline = (fonts & FonteImpressao::Sublinhado) != 0;
    f.state = packState(f.cpi, f.expanded, f.bold, f.italic, f.underline);
  }
  // ESC $ units of the first columns, as each text computes them.
  constexpr int kUnitColumns = 1024;
  std::vector<int> unitsOf(kUnitColumns, -1);
  std::vector<std::uint32_t> lineCount;
  std::vector<Ordered> sorted;

  // One sheet's texts, given in the order they were placed: by line (a counting sort over the lines the sheet uses),
  // then the few texts of a line by column (an insertion sort, stable).
  auto emitSheet = [&](Ordered* first, Ordered* last) {
    std::size_t bytes = 1;  // the form feed
    if (first != last) {
      std::uint32_t low = 999, high = 1;
      for (const Ordered* o = first; o != last; ++o) {
        low = std::min(low, o->key >> 20);
        high = std::max(high, o->key >> 20);
        bytes += perText + 1 + placements[o->index].text.size();  // at most a byte per byte, a line feed or CR
      }
      bytes += high;  // the line feeds
      lineCount.assign(high - low + 2, 0);
      for (const Ordered* o = first; o != last; ++o) ++lineCount[(o->key >> 20) - low + 1];
      for (std::size_t k = 1; k < lineCount.size(); ++k) lineCount[k] += lineCount[k - 1];
      sorted.resize(static_cast<std::size_t>(last - first));
      for (const Ordered* o = first; o != last; ++o) sorted[lineCount[(o->key >> 20) - low]++] = *o;
      for (std::size_t k = 1; k < sorted.size(); ++k) {
        const Ordered v = sorted[k];
        std::size_t j = k;
        for (; j > 0 && sorted[j - 1].key > v.key; --j) sorted[j] = sorted[j - 1];
        sorted[j] = v;
      }
      std::copy(sorted.begin(), sorted.end(), first);
    }
    reserve(bytes);
    std::uint32_t printer = packState(state.baseCpi, state.expanded, state.bold, state.italic, state.underline);
    int at = 1;  // the line the print head stands on, from the top of the form
    for (const Ordered* o = first; o != last;) {
      const int line = static_cast<int>(o->key >> 20);
      bool printed = false;
      for (; o != last && static_cast<int>(o->key >> 20) == line; ++o) {
        const Placement& p = placements[o->index];
        const FontPlan& f = plans[p.fonts & 511];
        // What passes the right edge would wrap on the printer and spoil the rest of the form: it is cut. A text
        // that fits with a column to spare is known to fit without the division.
        const long long spare = static_cast<long long>(columns) - p.column + 1;
        long fit = static_cast<long>(p.text.size());
        bool cut = false;
        if (spare <= 0 || spare * f.cpi < static_cast<long long>(p.text.size() + 1) * cpi * f.widthFactor) {
          const double x = (p.column - 1) / static_cast<double>(cpi);
          const double charWidth = f.widthFactor / static_cast<double>(f.cpi);
          fit = static_cast<long>(std::floor((width - x) / charWidth + 1e-9));
          if (fit <= 0) continue;
          cut = static_cast<long>(p.text.size()) > fit && static_cast<long>(Length(p.text)) > fit;
        }
        if (!printed) {
          std::memset(w, '\n', static_cast<std::size_t>(line - at));
          w += line - at;
          at = line;
          printed = true;
        }
        if (f.state != printer) {
          if (f.cpi != state.baseCpi) {
            w = pitchOf(f.cpi).put(w);
            state.baseCpi = f.cpi;
          }
          if (f.expanded != state.expanded) w = (f.expanded ? wideOn : wideOff).put(w);
          if (f.bold != state.bold) w = (f.bold ? boldOn : boldOff).put(w);
          if (f.italic != state.italic) w = (f.italic ? italicOn : italicOff).put(w);
          if (f.underline != state.underline) w = (f.underline ? underlineOn : underlineOff).put(w);
          state.expanded = f.expanded;
          state.bold = f.bold;
          state.italic = f.italic;
          state.underline = f.underline;
          printer = f.state;
        }
        long units;
        if (p.column < kUnitColumns) {
          int& known = unitsOf[static_cast<std::size_t>(p.column)];
          if (known < 0) known = static_cast<int>(std::lround((p.column - 1) / static_cast<double>(cpi) * 60.0));
          units = known;
        } else {
          units = std::lround((p.column - 1) / static_cast<double>(cpi) * 60.0);
        }
        w[0] = '\x1b';
        w[1] = '$';
        w[2] = static_cast<char>(units % 256);
        w[3] = static_cast<char>(units / 256);
        w += 4;
        w = appendInCodePage(w, cut ? std::string_view(Copy(p.text, 1, fit)) : std::string_view(p.text), codePage,
                             table);
      }
      if (printed) *w++ = '\r';
    }
    *w++ = '\f';
  };

  auto keyOf = [](const Placement& p, std::size_t index) {
    const auto column = static_cast<std::uint32_t>(std::min(p.column, (1 << 20) - 1));
    return Ordered{static_cast<std::uint32_t>(p.line) << 20 | column, static_cast<std::uint32_t>(index)};
  };

  // A report places its texts sheet after sheet: each sheet is taken while its placements are still in the cache.
  std::vector<Ordered> order;
  bool inOrder = true;
  std::size_t i = 0;
  for (int sheet = 1; sheet <= sheets && inOrder; ++sheet) {
    order.clear();
    for (; i < placements.size(); ++i) {
      const Placement& p = placements[i];
      if (!accepted(p)) continue;
      if (p.sheet != sheet) {
        inOrder = p.sheet > sheet;
        break;
      }
      order.push_back(keyOf(p, i));
    }
    if (inOrder) emitSheet(order.data(), order.data() + order.size());
  }
  if (!inOrder) {
    // Placements that went back to an earlier sheet: all of them by sheet (a counting sort keeps their order).
    w = out.data() + head;
    state = initial;
    std::vector<std::uint32_t> sheetStart(static_cast<std::size_t>(sheets) + 2, 0);
    for (const Placement& p : placements)
      if (accepted(p)) ++sheetStart[static_cast<std::size_t>(p.sheet) + 1];
    for (std::size_t s = 1; s < sheetStart.size(); ++s) sheetStart[s] += sheetStart[s - 1];
    order.assign(sheetStart.back(), {});
    std::vector<std::uint32_t> fill(sheetStart.begin(), sheetStart.end() - 1);
    for (std::size_t k = 0; k < placements.size(); ++k)
      if (accepted(placements[k])) order[fill[static_cast<std::size_t>(placements[k].sheet)]++] = keyOf(placements[k], k);
    for (int sheet = 1; sheet <= sheets; ++sheet)
      emitSheet(order.data() + sheetStart[static_cast<std::size_t>(sheet)],
                order.data() + sheetStart[static_cast<std::size_t>(sheet) + 1]);
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

}  // namespace vorna
