// ESC/P output for Epson-compatible dot-matrix printers.
//
// Every text is placed with ESC $ (absolute position from the left margin, in 1/60 inch), so a text in another pitch
// or expanded never shifts the texts after it on its line. The printer's state (pitch, expanded, bold, italic,
// underline) is tracked and only the changes a text needs are sent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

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
  // The byte of a two-byte character, or -1 when `lead`, `next` are not one.
  int of(unsigned char lead, unsigned char next) const {
    if (lead < 0xC2 || lead > 0xDF || (next & 0xC0) != 0x80) return -1;
    return byte[(((lead & 0x1F) << 6) | (next & 0x3F)) - 0x80];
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

// Up to seven bytes of a text as one word (the bytes in memory order), read without passing the text's end.
inline std::uint64_t loadShort(const unsigned char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    return low | static_cast<std::uint64_t>(high) << ((n - 4) * 8);
  }
  if (n >= 2) {
    std::uint16_t low, high;
    std::memcpy(&low, p, 2);
    std::memcpy(&high, p + n - 2, 2);
    return low | static_cast<std::uint64_t>(high) << ((n - 2) * 8);
  }
  return n ? p[0] : 0;
}

// Converts text[from, end) to the code page at `out`: ASCII a word at a time, two-byte characters from the table.
// Returns the end of what was written, or nullptr at a character the table lacks (three- and four-byte characters,
// bytes that are not UTF-8). `out` has 8 bytes to spare past the text (a word is written whole and only its ASCII
// bytes are kept).
char* convertTwoByte(char* out, const unsigned char* p, const unsigned char* const end, const TwoByteTable& table) {
  while (p != end) {
    const std::size_t left = static_cast<std::size_t>(end - p);
    std::uint64_t word;
    if (left >= 8) std::memcpy(&word, p, 8);
    else word = loadShort(p, left);
    std::memcpy(out, &word, 8);
    const std::uint64_t high = word & kHighBits;
    if (high == 0) {
      const std::size_t taken = left >= 8 ? 8 : left;
      out += taken;
      p += taken;
      continue;
    }
    const auto ascii = static_cast<std::size_t>(__builtin_ctzll(high) >> 3);
    out += ascii;
    p += ascii;
    const int byte = end - p >= 2 ? table.of(p[0], p[1]) : -1;
    if (byte < 0) return nullptr;
    *out++ = static_cast<char>(byte);
    p += 2;
  }
  return out;
}

// Appends a text in the code page at `out` (with 8 bytes to spare): through the table when the code page has one
// and the text is ASCII and two-byte characters, else through toCodePage. `ascii` leading bytes are known ASCII and
// already written.
char* appendInCodePage(char* out, std::string_view text, int codePage, const TwoByteTable* table,
                       std::size_t ascii = 0) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  if (table)
    if (char* end = convertTwoByte(out + ascii, p + ascii, p + text.size(), *table)) return end;
  const std::string encoded = toCodePage(text, codePage);
  std::memcpy(out, encoded.data(), encoded.size());
  return out + encoded.size();
}

#if defined(__SSE2__)
// Whether the processor shuffles bytes (SSSE3), which packTwoByte needs.
bool shuffles() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
  return has;
}

// Shuffles that move a vector's bytes down by 0..16 places (byte i takes byte i + n), and masks that keep a vector
// or leave it.
struct ShuffleTables {
  alignas(16) char down[17][16];
  alignas(16) char keep[2][16];
  constexpr ShuffleTables() : down(), keep() {
    for (int n = 0; n <= 16; ++n)
      for (int i = 0; i < 16; ++i) down[n][i] = static_cast<char>(i + n);
    for (int i = 0; i < 16; ++i) keep[1][i] = static_cast<char>(-1);
  }
};
constexpr ShuffleTables kShuffleTables;

inline __m128i loadTable(const char* at) { return _mm_load_si128(reinterpret_cast<const __m128i*>(at)); }

// A text of up to 32 bytes (`size`) in the code page, its bytes [0, size) already written at `w` as they are and
// given in `first` (bytes 0..15) and `second` (the 16 ending where the text ends, or `first` again), `high` telling
// its bytes that are not plain ASCII: each two-byte character is put from the table and the ASCII after it moved up
// a vector at a time (each vector written past what it moves is written over by the next, or lies past the text).
// Returns the end of what was written, or nullptr when some byte is not part of a two-byte character.
__attribute__((target("ssse3"))) char* packTwoByte(char* w, const unsigned char* p, __m128i first, __m128i second,
                                                   std::size_t size, std::uint32_t high, const TwoByteTable& table) {
  const std::size_t tail = size > 16 ? size - 16 : 0;
  const auto inText = static_cast<std::uint32_t>((std::uint64_t{1} << size) - 1);
  // Second bytes (0x80..0xBF) and first bytes of two-byte characters (0xC2..0xDF), by signed compares.
  const __m128i c0 = _mm_set1_epi8(static_cast<char>(0xC0)), c1 = _mm_set1_epi8(static_cast<char>(0xC1)),
                e0 = _mm_set1_epi8(static_cast<char>(0xE0));
  const std::uint32_t seconds = (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(first, c0))) |
                                 static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(second, c0))) << tail) &
                                inText;
  const std::uint32_t leads =
      (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(first, c1), _mm_cmplt_epi8(first, e0)))) |
       static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(second, c1), _mm_cmplt_epi8(second, e0))))
           << tail) &
      inText;
  if ((leads | seconds) != high || std::uint64_t{seconds} != std::uint64_t{leads} << 1) return nullptr;
  // Bytes 16..31 of the text, from `second`.
  const __m128i upper = _mm_shuffle_epi8(second, loadTable(kShuffleTables.down[16 - tail]));
  std::uint32_t left = leads;
  char* o = w + __builtin_ctz(left);
  do {
    const auto at = static_cast<std::size_t>(__builtin_ctz(left));
    left &= left - 1;
    *o++ = static_cast<char>(table.byte[(((p[at] & 0x1F) << 6) | (p[at + 1] & 0x3F)) - 0x80]);
    const std::size_t from = at + 2;
    const std::size_t next = left ? static_cast<std::size_t>(__builtin_ctz(left)) : size;
    const std::size_t shift = from & 15;
    const __m128i low = loadTable(kShuffleTables.keep[from < 16]);
    const __m128i source = _mm_or_si128(_mm_and_si128(low, first), _mm_andnot_si128(low, upper));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(source, loadTable(kShuffleTables.down[shift])));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16 - shift), upper);
    o += next - from;
  } while (left);
  return o;
}
#endif

// For each size of a short text (up to 32 bytes): where its second vector begins (the 16 bytes ending where it
// ends, or the first ones), << 32, and a bit for each of its bytes.
struct ShortShapes {
  std::uint64_t of[33];
  constexpr ShortShapes() : of() {
    for (int size = 0; size <= 32; ++size)
      of[size] = static_cast<std::uint64_t>(size > 16 ? size - 16 : 0) << 32 | ((std::uint64_t{1} << size) - 1);
  }
};
constexpr ShortShapes kShapes;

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

// The printer's state in one small number: the pitch (10, 12, 15, 17, 20 cpi as 0..4) and the four attributes
// (expanded the highest).
int stateOf(const PrinterState& s) {
  int pitch = 0;
  switch (s.baseCpi) {
    case 12: pitch = 1; break;
    case 15: pitch = 2; break;
    case 17: pitch = 3; break;
    case 20: pitch = 4; break;
    default: pitch = 0;
  }
  return pitch << 4 | (s.expanded ? 8 : 0) | (s.bold ? 4 : 0) | (s.italic ? 2 : 0) | (s.underline ? 1 : 0);
}

PrinterState stateFrom(int state) {
  static const int cpi[] = {10, 12, 15, 17, 20};
  return PrinterState{cpi[state >> 4], (state & 8) != 0, (state & 4) != 0, (state & 2) != 0, (state & 1) != 0};
}

// What a font set asks of the printer, read once per report for each of the 512 font sets.
struct FontPlan {
  std::uint8_t state;  // stateOf what the text needs
  std::uint8_t width;  // the text's pitch and whether it is expanded, as 0..9: texts of one width fit alike
  std::uint8_t units;  // the width of one of its characters, in 1/120 inch
  std::uint8_t unused;
  std::uint16_t from;  // state * kStates: where the changes from this state begin (SheetWriter::change)
  std::uint16_t spots;  // width * SheetWriter::kSpotColumns: where its columns begin in SheetWriter::spots_
};

// Writes the sheets of a report one after the other. The texts of a sheet are gathered in the order they were
// placed, then put in print order: by line (a counting sort over the lines the sheet uses), the few texts of a line
// by column (a text at the column of an earlier one stays after it). The sheet is then written into one buffer that
// grows a sheet at a time. What the texts of a report have in common is worked out once: what each font set asks,
// where each column lies and how long a text there may be, the bytes between two printer states. A line whose texts
// may overlap is found once, when the sheet is sorted, and written from what the line plan (LinePlan) leaves of
// them, so that the printer never strikes a later text over an earlier one.
class SheetWriter {
 public:
  SheetWriter(const PageModel& model, int codePage, const ControlSequences& codes, std::string& out,
              const PrinterState& state)
      : codePage_(codePage),
        table_(twoByteTable(codePage)),
        vectors_(table_ && std::string().capacity() >= 15),
#if defined(__SSE2__)
        shuffles_(shuffles()),
#endif
        out_(out),
        head_(out.size()),
        at_(out.size()),
        printer_(stateOf(state)),
        initial_(printer_),
        boldOn_(codes.Negrito.on), boldOff_(codes.Negrito.off), italicOn_(codes.Italico.on),
        italicOff_(codes.Italico.off), underlineOn_(codes.Sublinhado.on), underlineOff_(codes.Sublinhado.off),
        wideOn_(codes.Expandido.on), wideOff_(codes.Expandido.off), pitch10_(codes.Normal10.on),
        pitch12_(codes.Comprimir12.on), pitch15_(codes.Comprimir15.on), pitch17_(codes.Comprimir17.on),
        pitch20_(codes.Comprimir20.on),
        changes_(new Change[kStates * kStates]),
        columns_(std::max(model.geometry.columns, 0)),
        knownColumns_(std::min(columns_ + 1, 1024)),
        places_(new Place[static_cast<std::size_t>(kWidths * knownColumns_)]()) {
    const Geometry& g = model.geometry;
    geometry_ = g;
    edge_ = report_detail::rightEdgeUnits(g);
    for (int width = 0; width < kWidths; ++width)
      unitsOf_[width] = report_detail::charUnits(cpiOfWidth(width), width & 1);
    xs_.reset(new long[static_cast<std::size_t>(knownColumns_)]());
    at_columns_.reset(new Column[static_cast<std::size_t>(knownColumns_)]());
    for (int column = 1; column < knownColumns_; ++column) {
      at_columns_[column] = columnOf(column);
      xs_[column] = at_columns_[column].x;
    }
    const int defaultCpi = report_detail::defaultBaseCpi(g);
    const bool defaultWide = report_detail::defaultExpanded(g);
    for (int fonts = 0; fonts < 512; ++fonts) {
      int pitch = 0;
      if (fonts & FonteImpressao::Normal10) pitch = 10;
      else if (fonts & FonteImpressao::Comprimir12) pitch = 12;
      else if (fonts & FonteImpressao::Comprimir17) pitch = 17;
      else if (fonts & FonteImpressao::Comprimir20) pitch = 20;
      else if (fonts & FonteImpressao::Comprimir15) pitch = 15;
      PrinterState wanted;
      wanted.baseCpi = pitch ? pitch : defaultCpi;
      wanted.expanded = (fonts & FonteImpressao::Expandido) || (!pitch && defaultWide);
      wanted.bold = (fonts & FonteImpressao::Negrito) != 0;
      wanted.italic = (fonts & FonteImpressao::Italico) != 0;
      wanted.underline = (fonts & FonteImpressao::Sublinhado) != 0;
      const int state = stateOf(wanted);
      plans_[fonts] = FontPlan{static_cast<std::uint8_t>(state), static_cast<std::uint8_t>(state >> 3),
                               static_cast<std::uint8_t>(unitsOf_[state >> 3]), 0,
                               static_cast<std::uint16_t>(state * kStates),
                               static_cast<std::uint16_t>((state >> 3) * kSpotColumns)};
    }
    spots_.reset(new Spot[static_cast<std::size_t>(kWidths * kSpotColumns)]());
    for (int width = 0; width < kWidths; ++width)
      for (int column = 1; column < knownColumns_; ++column) {
        // A text fits when one character more would not: fewer bytes than the characters that fit.
        const long fit = report_detail::charsBefore(edge_, at_columns_[column].x, unitsOf_[width]);
        spots_[width * kSpotColumns + column] =
            Spot{at_columns_[column].position, vectors_ ? static_cast<std::uint32_t>(std::clamp<long>(fit, 0, 33)) : 0};
      }
    std::size_t longestCode = 0;
    for (const ControlSequence* c : {&codes.Negrito, &codes.Italico, &codes.Sublinhado, &codes.Expandido,
                                     &codes.Normal10, &codes.Comprimir12, &codes.Comprimir17, &codes.Comprimir20,
                                     &codes.Comprimir15})
      longestCode = std::max({longestCode, c->on.size(), c->off.size()});
    perText_ = 5 * longestCode + 4 + 1;  // the changes, ESC $ and its two bytes, and a CR
    std::fill_n(changeSize_, kStates * kStates, kUnknown);
    for (int s = 0; s < kStates; ++s) changeSize_[s * kStates + s] = 0;  // no change: nothing to send
    gathered_.resize(256);
    sorted_.resize(256);
    // The stream is about its texts and a few bytes a text: room for that is taken at once, and the stream made
    // longer a sheet at a time (what the sheet may need is cleared just before it is written, in the cache).
    out_.reserve(head_ + model.placements.size() * 24 + static_cast<std::size_t>(std::max(model.sheets, 0)) * 100 +
                 kSpare);
  }

  // Gathers the texts of `sheet` from `it` on (deref gives the placement) and returns where a text of another sheet
  // begins, or `last`. Texts that no component would have placed (a line outside 1..999, a column below 1, a sheet
  // the report does not have) are left out.
  template <class It, class Deref>
  It gather(It it, It last, int sheet, int sheets, Deref deref) {
    std::size_t n = count_;
    Text* texts = gathered_.data();
    std::size_t room = gathered_.size();
    std::size_t textBytes = textBytes_;
    int low = low_, high = high_;
    for (; it != last; ++it) {
      const Placement& p = deref(it);
      if (p.sheet != sheet) [[unlikely]] {
        if (p.sheet >= 1 && p.sheet <= sheets && p.line >= 1 && p.line <= 999 && p.column >= 1) break;
        noteCr(p.text);
        continue;
      }
      if ((static_cast<unsigned>(p.line - 1) > 998u) | (p.column < 1)) [[unlikely]] {
        noteCr(p.text);  // the lines after a line break may lie on the sheet
        continue;
      }
      // The text is read when its line is written, in another order: it is fetched now, in the order it lies.
      __builtin_prefetch(p.text.data());
      if (n == room) [[unlikely]] {
        gathered_.resize(room * 2);
        texts = gathered_.data();
        room = gathered_.size();
      }
      texts[n++] = Text{static_cast<std::uint64_t>(p.line) << 32 | static_cast<std::uint32_t>(p.column), &p};
      textBytes += p.text.size();
      ++lineCount_[p.line];
      low = std::min(low, p.line);
      high = std::max(high, p.line);
    }
    count_ = n;
    textBytes_ = textBytes;
    low_ = low;
    high_ = high;
    return it;
  }

  // Starts over from the first sheet (what was written is dropped).
  void restart() {
    forget();
    at_ = head_;
    printer_ = initial_;
  }

  // Writes the texts gathered since the last sheet, then the form feed. The placements from `ahead` on are likely
  // the next sheet's: as many of them as this sheet has are fetched meanwhile.
  void endSheet(const Placement* ahead = nullptr) {
    const std::size_t n = count_;
    if (sorted_.size() < n) sorted_.resize(gathered_.size());
    const Text* const texts = sortSheet();
    reserve(n * perText_ + textBytes_ + static_cast<std::size_t>(high_) + 1);
    char* w = out_.data() + at_;
    // What the loop reads of the writer, in locals: every byte written could otherwise be taken to change them.
    const FontPlan* const plans = plans_;
    const Spot* const spots = spots_.get();
    // A prefetch asks for a line and never faults: past the model's end (or from 0, without `ahead`) it is harmless.
    auto fetchAt = reinterpret_cast<std::uintptr_t>(ahead);
    int from = printer_ * kStates;  // the printer's state, times kStates
    int at = 1;  // the line the print head stands on, from the top of the form
    int cr = 0;  // 1 once a line is printed: a carriage return goes before the next line's feeds
    const Lines* overlap = overlaps_.data();  // the next line whose texts may overlap, and its first text
    const Text* t = texts;
    const Text* const end = texts + n;
    for (;;) {
      // The texts up to the next line that may overlap, each as it stands: one that fits and is short (its Spot
      // tells both at once) is put here, any other by putAny.
      const Text* const stop = texts + std::min<std::size_t>(overlap->begin, n);
      for (; t != stop; ++t, fetchAt += sizeof(Placement)) {
        __builtin_prefetch(reinterpret_cast<const void*>(fetchAt));
        const Placement& p = *t->placement;
        const int line = static_cast<int>(t->key >> 32);
        const auto column = static_cast<std::uint32_t>(p.column);
        const std::size_t size = p.text.size();
        const FontPlan f = plans[p.fonts & 511];
        // Past the known columns, the last of the row: no text is put from there at once.
        const Spot spot = spots[f.spots + std::min(column, kSpotColumns - 1)];
        if (size >= spot.roomy) [[unlikely]] {
          // Through copies: the loop's own state stays in registers.
          int state = from, head = at, back = cr;
          w = putAny(w, p, line, state, head, back);
          from = state;
          at = head;
          cr = back;
          continue;
        }
        w = feedTo(w, line, at, cr);
        const int state = f.state;
        w = change(w, from + state);
        from = state * kStates;
        std::memcpy(w, &spot.position, 4);
        w += 4;
        w = putShort(w, p.text.data(), size);
      }
      if (t == end) break;
      // A line whose texts may overlap, [t, lineEnd): weighed as a whole, or put text by text when nothing of it
      // is overwritten.
      const auto k = static_cast<std::size_t>(t - texts);
      const std::size_t lineEnd = overlap->end;
      ++overlap;
      const std::size_t offset = static_cast<std::size_t>(w - out_.data());
      // Through copies, as above: `printer` the state itself for overwritten, then times kStates for putAny.
      int printer = from / kStates, head = at, back = cr;
      if (overwritten(t, lineEnd - k, offset, printer, head, back)) {
        printer *= kStates;
        w = out_.data() + at_;
      } else {
        printer = from;
        w = out_.data() + offset;
        for (const Text* e = texts + lineEnd; t != e; ++t)
          w = putAny(w, *t->placement, static_cast<int>(t->key >> 32), printer, head, back);
      }
      from = printer;
      at = head;
      cr = back;
      fetchAt += (lineEnd - k) * sizeof(Placement);
      t = texts + lineEnd;
    }
    if (cr) *w++ = '\r';
    *w++ = '\f';
    at_ = static_cast<std::size_t>(w - out_.data());
    printer_ = from / kStates;
    forget();
  }

  void finish() { out_.resize(at_); }

  // Whether some text held a CR: the sheets are then to be written again from the model with its line breaks, if it
  // has any (a text's CR LF is the renderer's own line movement, see withLineBreaks).
  bool sawCr() const { return sawCr_; }

 private:
  // A text of the sheet being written.
  struct Text {
    std::uint64_t key;  // line << 32 | column: print order
    const Placement* placement;
  };
  // The bytes that take the printer from one state to another, when they are few.
  struct Change {
    char bytes[16];
  };
  // A column for texts of one width: ESC $ and the column's distance from the left margin in 1/60 inch, as the
  // four bytes go out (0 while not worked out), and how many characters of that width fit there before the right
  // edge.
  struct Place {
    std::uint32_t position;
    std::uint32_t fit;
  };
  // A known column for texts of one width: ESC $ and its place as the four bytes go out, and `roomy`: a text of
  // fewer bytes fits there and is short enough for putShort (0 when no text is put so).
  struct Spot {
    std::uint32_t position;
    std::uint32_t roomy;
  };
  // Where a column begins, in 1/120 inch, and ESC $ with its distance from the left margin in 1/60 inch, as the four
  // bytes go out.
  struct Column {
    long x;
    std::uint32_t position;
  };
  // Lines of a sorted sheet: its texts [begin, end).
  struct Lines {
    std::uint32_t begin, end;
  };
  static constexpr int kStates = 5 * 16;
  static constexpr std::uint32_t kSpotColumns = 1025;  // a row of spots_: every known column (below 1024), then none
  static constexpr int kWidths = 10;
  static constexpr unsigned char kUnknown = 255, kLong = 254;
  static constexpr std::size_t kSpare = 64;  // texts and codes are written a word or a vector at a time

  // The gathered texts in print order, and the lines whose texts may overlap (overlaps_, in order, then one that no
  // text reaches): a sheet is written text after text, and only at those lines does the writer stop to weigh a line
  // as a whole. By line first (a counting sort), then by column within the few lines of several texts, found without
  // a branch a line (a sheet's lines come in any mix of one and more texts).
  const Text* sortSheet() {
    const std::size_t n = count_;
    overlaps_.clear();
    if (n == 0) {
      overlaps_.push_back({UINT32_MAX, UINT32_MAX});
      return sorted_.data();
    }
    // Where each line's texts begin, and the lines of several texts [begin, end), in one pass over the lines.
    Lines* const several = several_.data();
    std::size_t count = 0;
    std::uint32_t start = 0;
    for (int line = low_; line <= high_; ++line) {
      const std::uint32_t texts = lineCount_[line];
      lineCount_[line] = start;
      several[count] = {start, start + texts};
      count += texts > 1;
      start += texts;
    }
    const Text* const gathered = gathered_.data();
    Text* const sorted = sorted_.data();
    for (std::size_t k = 0; k < n; ++k) sorted[lineCount_[gathered[k].key >> 32]++] = gathered[k];
    for (std::size_t i = 0; i < count; ++i) {
      Text* const t = sorted + several[i].begin;
      const std::size_t texts = several[i].end - several[i].begin;
      if (texts == 2) {
        // Two texts in either order, put in order with masks (all ones when they change places): no branch.
        const Text a = t[0], b = t[1];
        const std::uint64_t swap = -static_cast<std::uint64_t>(a.key > b.key);
        const auto pa = reinterpret_cast<std::uintptr_t>(a.placement);
        const auto pb = reinterpret_cast<std::uintptr_t>(b.placement);
        t[0] = Text{(a.key & ~swap) | (b.key & swap), reinterpret_cast<const Placement*>((pa & ~swap) | (pb & swap))};
        t[1] = Text{(b.key & ~swap) | (a.key & swap), reinterpret_cast<const Placement*>((pb & ~swap) | (pa & swap))};
      } else {
        for (std::size_t k = 1; k < texts; ++k) {
          const Text v = t[k];
          std::size_t j = k;
          for (; j > 0 && t[j - 1].key > v.key; --j) t[j] = t[j - 1];
          t[j] = v;
        }
      }
      if (mayOverlap(t, texts)) overlaps_.push_back(several[i]);
    }
    overlaps_.push_back({UINT32_MAX, UINT32_MAX});
    return sorted;
  }

  // Whether texts of a line (in column order) may overlap: one begins before an earlier one's bytes would end, each
  // byte taken as a character. A line that passes this test is weighed exactly by `overwritten`.
  bool mayOverlap(const Text* texts, std::size_t n) const {
    if (n == 2) {
      const Placement& left = *texts[0].placement;
      return xOf(texts[1].placement->column) <
             xOf(left.column) + static_cast<long>(left.text.size()) * plans_[left.fonts & 511].units;
    }
    long reach = -1;
    for (std::size_t k = 0; k < n; ++k) {
      const Placement& p = *texts[k].placement;
      const long x = xOf(p.column);
      if (x < reach) return true;
      reach = std::max(reach, x + static_cast<long>(p.text.size()) * plans_[p.fonts & 511].units);
    }
    return false;
  }


  // Writes a line whose texts overwrite one another (LinePlan), at byte `offset` of the stream, when some text
  // of it is overwritten, and leaves at_ past it; answers false (and writes nothing) when none is.
  bool overwritten(const Text* texts, std::size_t n, std::size_t offset, int& printer, int& at, int& cr) {
    // The texts that print something of themselves (none lies past the right edge), in the order they were placed:
    // the placements lie in the model in that order.
    line_.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const Placement& p = *texts[k].placement;
      noteCr(p.text);
      if (placeOf(plans_[p.fonts & 511].width, p.column).fit > 0) line_.push_back(texts[k]);
    }
    if (line_.size() == 2) {
      if (line_[1].placement < line_[0].placement) std::swap(line_[0], line_[1]);
    } else {
      std::sort(line_.begin(), line_.end(), [](const Text& a, const Text& b) { return a.placement < b.placement; });
    }
    spans_.clear();
    for (const Text& t : line_) {
      const Placement& p = *t.placement;
      const int width = plans_[p.fonts & 511].width;
      const Place place = placeOf(width, p.column);
      // What passes the right edge is cut, as a text alone on its line is.
      const long count = std::min(static_cast<long>(characters(p.text)), static_cast<long>(place.fit));
      spans_.push_back({xOf(p.column), unitsOf_[width], count, p.text});
    }
    const std::vector<report_detail::Run>& runs = plan_.plan(spans_);
    if (plan_.untouched()) return false;
    // Room for this line's runs and for the rest of the sheet, from where the line begins.
    at_ = offset;
    reserve((runs.size() + count_) * perText_ + textBytes_ + static_cast<std::size_t>(high_) + 1);
    char* w = out_.data() + at_;
    w = feedTo(w, static_cast<int>(texts[0].key >> 32), at, cr);
    for (const report_detail::Run& r : runs) {
      const Placement& p = *line_[r.text].placement;
      const FontPlan f = plans_[p.fonts & 511];
      w = change(w, printer, f.state);
      printer = f.state;
      const long units = report_detail::escpPosition(r.x);
      *w++ = '\x1b';
      *w++ = '$';
      *w++ = static_cast<char>(static_cast<unsigned char>(units % 256));
      *w++ = static_cast<char>(static_cast<unsigned char>(units / 256));
      w = appendInCodePage(w, charsOf(p.text, r.from, r.count), codePage_, table_);
    }
    at_ = static_cast<std::size_t>(w - out_.data());
    return true;
  }

  // How many characters a text holds (Length), told at once for an ASCII text.
  static std::size_t characters(std::string_view text) {
    std::uint64_t high = 0;
    std::size_t k = 0;
    for (; k + 8 <= text.size(); k += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + k, 8);
      high |= word;
    }
    for (; k < text.size(); ++k) high |= static_cast<unsigned char>(text[k]);
    return (high & kHighBits) == 0 ? text.size() : Length(text);
  }

  void noteCr(std::string_view text) {
    if (std::memchr(text.data(), '\r', text.size())) sawCr_ = true;
  }

  // Characters [from, from + count) of a text: a slice of it while it is ASCII there, else as CopyView finds them.
  static std::string_view charsOf(std::string_view text, long from, long count) {
    const auto end = static_cast<std::size_t>(from + count);
    if (end <= text.size() &&
        std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    return CopyView(text, from + 1, count);
  }

  // Drops the texts gathered.
  void forget() {
    for (int line = low_; line <= high_; ++line) lineCount_[line] = 0;
    count_ = 0;
    textBytes_ = 0;
    low_ = 999;
    high_ = 1;
  }

  void reserve(std::size_t bytes) {
    if (at_ + bytes + kSpare <= out_.size()) return;
    if (at_ + bytes + kSpare > out_.capacity()) out_.reserve(std::max(out_.capacity() * 2, at_ + bytes + kSpare));
    out_.resize(at_ + bytes + kSpare);
  }

  static int cpiOfWidth(int width) {
    static const int cpi[] = {10, 12, 15, 17, 20};
    return cpi[width >> 1];
  }

  Place placeOf(int width, int column) {
    auto work = [this](int width, int c) {
      Place place;
      const Column at = columnOf(c);
      const long x = at.x;
      place.position = at.position;
      const long fit = report_detail::charsBefore(edge_, x, unitsOf_[width]);
      place.fit = static_cast<std::uint32_t>(std::min<long>(fit, UINT32_MAX));
      return place;
    };
    if (column >= knownColumns_) [[unlikely]] return work(width, column);
    Place& known = places_[width * knownColumns_ + column];
    if (known.position == 0) [[unlikely]] known = work(width, column);
    return known;
  }

  // A column past the known ones.
  Column columnOf(int column) const {
    const long x = report_detail::columnUnits(geometry_, column);
    const long units = report_detail::escpPosition(x);
    return Column{x, 0x1bu | static_cast<std::uint32_t>('$') << 8 |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(units % 256)) << 16 |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(units / 256)) << 24};
  }

  // Where a text at `column` begins, in 1/120 inch.
  long xOf(int column) const {
    if (column >= knownColumns_) [[unlikely]] return report_detail::columnUnits(geometry_, column);
    return xs_[column];
  }

  // The carriage back (after a printed line) and the line feeds down to `line`.
  static char* feedTo(char* w, int line, int& at, int& cr) {
    *w = '\r';
    w += (line != at) & cr;
    const int feeds = line - at;
    std::memcpy(w, "\n\n\n\n\n\n\n\n", 8);
    if (feeds > 8) [[unlikely]] std::memset(w, '\n', static_cast<std::size_t>(feeds));
    w += feeds;
    at = line;
    cr = 1;
    return w;
  }

  // Any text at `line`, `from` the printer's state times kStates: the line feeds, the changes of state, ESC $ and
  // the text, cut where it passes the right edge (a text fits when one character more would not, charsBefore), left
  // out when nothing of it fits.
  [[gnu::noinline]] char* putAny(char* w, const Placement& p, int line, int& from, int& at, int& cr) {
    const std::size_t size = p.text.size();
    const FontPlan f = plans_[p.fonts & 511];
    const Column place = p.column < knownColumns_ ? at_columns_[p.column] : columnOf(p.column);
    long fit = -1;
    if (place.x + static_cast<long>(size + 1) * f.units > edge_) {
      fit = report_detail::charsBefore(edge_, place.x, f.units);
      noteCr(p.text);
      if (fit <= 0) return w;
      if (static_cast<long>(size) <= fit || static_cast<long>(Length(p.text)) <= fit) fit = -1;
    }
    w = feedTo(w, line, at, cr);
    w = change(w, from + f.state);
    from = f.from;
    std::memcpy(w, &place.position, 4);
    w += 4;
    if (fit >= 0) return appendInCodePage(w, CopyView(p.text, 1, fit), codePage_, table_);
    return putText(w, p.text);
  }

  // A text of fewer bytes than its Spot's `roomy` (up to 32, read as two vectors that stay in its storage), put as
  // putText puts it.
  [[gnu::always_inline]] char* putShort(char* w, const char* data, std::size_t size) {
#if defined(__SSE2__)
    return putVectors(w, data, size);
#else
    return putText(w, std::string_view(data, size));
#endif
  }

  char* putText(char* w, std::string_view text) {
#if defined(__SSE2__)
    if (vectors_ && text.size() <= 32) return putVectors(w, text.data(), text.size());
#endif
    noteCr(text);
    return appendInCodePage(w, text, codePage_, table_);
  }

#if defined(__SSE2__)
  // A text of up to 32 bytes is read as two vectors that stay in its storage (vectors_; the second one ending where
  // the text ends, or the same as the first), and its bytes that are not plain ASCII or are control bytes (below
  // 14, CR among them: one signed compare tells both) told at once.
  [[gnu::always_inline]] char* putVectors(char* w, const char* data, std::size_t size) {
    const std::uint64_t shape = kShapes.of[size];
    const std::size_t tail = shape >> 32;
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + tail));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w + tail), second);
    const auto inText = static_cast<std::uint32_t>(shape);
    // A byte below 14 taken as signed (a control byte, or any byte above ASCII) stays negative less 14.
    const __m128i limit = _mm_set1_epi8(14);
    const std::uint32_t special =
        (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_subs_epi8(first, limit))) |
         static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_subs_epi8(second, limit))) << tail) &
        inText;
    if (special == 0) [[likely]] return w + size;
    return putSpecial(w, std::string_view(data, size), first, second, tail, special, inText);
  }
#endif

#if defined(__SSE2__)
  // The rest of putText for a text with bytes that are not plain ASCII or are control bytes (`special`): its CRs
  // noted, and its two-byte characters put from the table, the ASCII between them a vector at a time from a copy
  // of the text (each copy is 32 bytes, past which the next one or the text's end is written).
  char* putSpecial(char* w, std::string_view text, __m128i first, __m128i second, std::size_t tail,
                   std::uint32_t special, std::uint32_t inText) {
    const std::uint32_t high =
        (static_cast<std::uint32_t>(_mm_movemask_epi8(first)) |
         static_cast<std::uint32_t>(_mm_movemask_epi8(second)) << tail) &
        inText;
    if (special != high) {
      const __m128i cr = _mm_set1_epi8('\r');
      const std::uint32_t crs = (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, cr))) |
                                 static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(second, cr))) << tail) &
                                inText;
      sawCr_ |= crs != 0;
    }
    if (high == 0) return w + text.size();
    // A form puts the same accented texts again and again (its headings, a customer's name, the goods on its
    // lines): one converted lately is taken whole, told by its size, its bytes and where its accents lie.
    const std::size_t size = text.size();
    Converted& known = converted_[((high ^ static_cast<std::uint32_t>(size) << 27) * 0x9E3779B1u) >> 26];
    if (known.size == size) {
      const auto same = static_cast<std::uint32_t>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(first, known.first)) |
          _mm_movemask_epi8(_mm_cmpeq_epi8(second, known.second)) << tail);
      if ((same & inText) == inText) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_loadu_si128(reinterpret_cast<const __m128i*>(known.bytes)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 16),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(known.bytes + 16)));
        return w + known.length;
      }
    }
    char* end = nullptr;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    if (shuffles_) end = packTwoByte(w, p, first, second, size, high, *table_);
    if (!end) {
      const auto k = static_cast<std::size_t>(__builtin_ctz(high));
      end = convertTwoByte(w + k, p + k, p + size, *table_);
    }
    if (!end) end = appendInCodePage(w, text, codePage_, table_);
    const auto length = static_cast<std::size_t>(end - w);
    if (length <= sizeof known.bytes) {
      known.first = first;
      known.second = second;
      known.size = size;
      known.length = length;
      std::memcpy(known.bytes, w, length);
    }
    return end;
  }

  // A short text with accents as it went out: its size and its bytes as putText reads them, and what it became.
  struct Converted {
    __m128i first, second;
    std::size_t size = SIZE_MAX;  // none
    std::size_t length = 0;
    char bytes[32];
  };
  Converted converted_[64];
#endif

  const Code& pitchOf(int cpi) const {
    switch (cpi) {
      case 12: return pitch12_;
      case 15: return pitch15_;
      case 17: return pitch17_;
      case 20: return pitch20_;
      default: return pitch10_;
    }
  }

  // The changes that take the printer from one state to another, written at `w`, and their length.
  std::size_t changeLength(int from, int to) const {
    const PrinterState a = stateFrom(from), b = stateFrom(to);
    std::size_t length = 0;
    if (a.baseCpi != b.baseCpi) length += pitchOf(b.baseCpi).size;
    if (a.expanded != b.expanded) length += (b.expanded ? wideOn_ : wideOff_).size;
    if (a.bold != b.bold) length += (b.bold ? boldOn_ : boldOff_).size;
    if (a.italic != b.italic) length += (b.italic ? italicOn_ : italicOff_).size;
    if (a.underline != b.underline) length += (b.underline ? underlineOn_ : underlineOff_).size;
    return length;
  }
  char* writeChange(char* w, int from, int to) const {
    const PrinterState a = stateFrom(from), b = stateFrom(to);
    if (a.baseCpi != b.baseCpi) w = pitchOf(b.baseCpi).put(w);
    if (a.expanded != b.expanded) w = (b.expanded ? wideOn_ : wideOff_).put(w);
    if (a.bold != b.bold) w = (b.bold ? boldOn_ : boldOff_).put(w);
    if (a.italic != b.italic) w = (b.italic ? italicOn_ : italicOff_).put(w);
    if (a.underline != b.underline) w = (b.underline ? underlineOn_ : underlineOff_).put(w);
    return w;
  }

  // The same, from the changes already seen in this report: a form goes back and forth between a few states.
  char* change(char* w, int from, int to) { return change(w, from * kStates + to); }
  // `which` is from * kStates + to.
  char* change(char* w, int which) {
    const int from = which / kStates, to = which % kStates;
    unsigned char size = changeSize_[which];
    if (size >= kLong) [[unlikely]] {
      if (size == kLong) return writeChange(w, from, to);
      char bytes[sizeof(Change::bytes) + sizeof(Code::bytes)];  // a short code is written a word at a time
      if (changeLength(from, to) > sizeof(Change::bytes)) {
        changeSize_[which] = kLong;
        return writeChange(w, from, to);
      }
      changeSize_[which] = size = static_cast<unsigned char>(writeChange(bytes, from, to) - bytes);
      std::memcpy(changes_[which].bytes, bytes, sizeof(Change::bytes));
    }
    std::memcpy(w, changes_[which].bytes, sizeof(Change::bytes));
    return w + size;
  }

  const int codePage_;
  const TwoByteTable* const table_;
  // A string's storage holds capacity() + 1 characters, and no string holds less than an empty one: with at least
  // 16 there, a text of up to 32 bytes may be read as two vectors that stay in its storage (putText).
  const bool vectors_;
#if defined(__SSE2__)
  const bool shuffles_;  // packTwoByte may be used
#endif
  std::string& out_;
  const std::size_t head_;  // where the sheets begin
  std::size_t at_;          // where the next sheet goes
  int printer_;             // the printer's state after the sheets written
  const int initial_;
  const Code boldOn_, boldOff_, italicOn_, italicOff_, underlineOn_, underlineOff_, wideOn_, wideOff_;
  const Code pitch10_, pitch12_, pitch15_, pitch17_, pitch20_;
  std::unique_ptr<Change[]> changes_;
  const int columns_;
  const int knownColumns_;  // the columns a text may start at and print (and column 0, unused)
  std::unique_ptr<Place[]> places_;
  std::unique_ptr<Spot[]> spots_;  // by FontPlan::spots + column (kSpotColumns a width)
  std::unique_ptr<long[]> xs_;  // where each known column begins, in 1/120 inch
  std::unique_ptr<Column[]> at_columns_;  // and its ESC $
  Geometry geometry_;
  long edge_ = 0;           // the right edge, 1/120 inch from the left
  int unitsOf_[kWidths]{};  // the width of a character of each width, in 1/120 inch
  std::size_t perText_ = 0;
  FontPlan plans_[512];
  unsigned char changeSize_[kStates * kStates];
  // the sheet being written
  std::vector<Text> gathered_, sorted_;
  std::vector<Text> line_;                   // a line whose texts overlap, in the order placed
  std::vector<report_detail::Span> spans_;  // and its texts as the line plan weighs them
  std::vector<Lines> overlaps_;             // the lines of the sheet whose texts may overlap
  std::vector<Lines> several_ = std::vector<Lines>(1000);  // the lines of the sheet that hold several texts
  report_detail::LinePlan plan_;
  bool sawCr_ = false;
  std::size_t count_ = 0, textBytes_ = 0;
  int low_ = 999, high_ = 1;
  std::uint32_t lineCount_[1000] = {};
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
    // Texts changed letter by letter: the general layout of segments, of the model with its line breaks.
    PageModel split;
    const auto segments = report_detail::layoutSegments(report_detail::withLineBreaks(model, split));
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
          const long units = report_detail::escpPosition(s.units);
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
  SheetWriter writer(model, codePage, codes, out, state);
  // A report places its texts sheet after sheet: each sheet is written while its placements are still in the cache.
  const Placement* next = placements.data();
  const Placement* const last = next + placements.size();
  auto itself = [](const Placement* p) -> const Placement& { return *p; };
  bool inOrder = true;
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    next = writer.gather(next, last, sheet, sheets, itself);
    if (next != last && next->sheet < sheet) {
      inOrder = false;
      break;
    }
    writer.endSheet(next);
  }
  if (!inOrder) {
    // Placements that went back to an earlier sheet: all of them by sheet (a counting sort keeps their order).
    writer.restart();
    std::vector<std::uint32_t> sheetStart(static_cast<std::size_t>(sheets) + 2, 0);
    for (const Placement& p : placements)
      if (p.sheet >= 1 && p.sheet <= sheets) ++sheetStart[static_cast<std::size_t>(p.sheet) + 1];
    for (std::size_t s = 1; s < sheetStart.size(); ++s) sheetStart[s] += sheetStart[s - 1];
    std::vector<const Placement*> bySheet(sheetStart.back());
    std::vector<std::uint32_t> fill(sheetStart.begin(), sheetStart.end() - 1);
    for (const Placement& p : placements)
      if (p.sheet >= 1 && p.sheet <= sheets) bySheet[fill[static_cast<std::size_t>(p.sheet)]++] = &p;
    auto pointed = [](const Placement* const* p) -> const Placement& { return **p; };
    for (int sheet = 1; sheet <= sheets; ++sheet) {
      writer.gather(bySheet.data() + sheetStart[static_cast<std::size_t>(sheet)],
                    bySheet.data() + sheetStart[static_cast<std::size_t>(sheet) + 1], sheet, sheets, pointed);
      writer.endSheet();
    }
  }
  writer.finish();
  if (writer.sawCr()) {
    // Written as if no text held a line break, which a report seldom has: when one does, the model with its breaks.
    PageModel split;
    if (&report_detail::withLineBreaks(model, split) != &model) return renderEscp(split, codePage, codes);
  }
  return out;
}

}  // namespace vorna
