// Character operations on UTF-8 texts: every index and length counts characters.
#include <cstring>

#include "platform/text/text.h"
#include "platform/text/utf8_internal.h"

namespace vorna {

using text_internal::decodeNext;

std::size_t Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size();) {
    // ASCII runs are the common case in printed fields; skip them a byte at a time without decoding.
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
    } else {
      decodeNext(s, i);
    }
    ++count;
  }
  return count;
}

std::string_view CopyView(std::string_view s, long index, long count) {
  if (index < 1) index = 1;
  if (count <= 0) return {};
  std::size_t i = 0;
  for (long skipped = 1; skipped < index && i < s.size(); ++skipped) decodeNext(s, i);
  if (i >= s.size()) return {};
  const std::size_t begin = i;
  for (long taken = 0; taken < count && i < s.size(); ++taken) decodeNext(s, i);
  return s.substr(begin, i - begin);
}

std::string Copy(std::string_view s, long index, long count) { return std::string(CopyView(s, index, count)); }

long Pos(std::string_view sub, std::string_view s) {
  if (sub.empty() || sub.size() > s.size()) return 0;
  std::size_t walker = 0;  // byte offset of the character numbered `index`
  long index = 1;
  std::size_t from = 0;
  while (true) {
    const std::size_t found = s.find(sub, from);
    if (found == std::string_view::npos) return 0;
    while (walker < found) {
      decodeNext(s, walker);
      ++index;
    }
    if (walker == found) return index;
    from = walker;  // the match began inside a character: look again from the next character
  }
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::u32string toUtf32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(decodeNext(s, i));
  return out;
}

std::string fromUtf32(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) text_internal::appendUtf8(out, c);
  return out;
}

std::string fromCodePoint(char32_t c) {
  std::string out;
  text_internal::appendUtf8(out, c);
  return out;
}

char32_t nextChar(std::string_view s, std::size_t& i) { return decodeNext(s, i); }

void appendChar(std::string& out, char32_t c) { text_internal::appendUtf8(out, c); }

std::string Trim(std::string_view s) {
  // Bytes of multi-byte characters are all >= 0x80, so a byte test never cuts a character.
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace vorna
