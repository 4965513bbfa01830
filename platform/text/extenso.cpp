// The amount in words, as a cheque is written in Brazilian Portuguese: "mil duzentos e trinta e quatro reais e
// cinquenta e seis centavos". Lower case, with accents.
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/text/decimal.h"
#include "platform/text/text.h"

namespace vorna {
namespace {

const char* const kUnits[20] = {"",      "um",    "dois",    "três",     "quatro",   "cinco",    "seis",
                                "sete",  "oito",  "nove",    "dez",      "onze",     "doze",     "treze",
                                "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kTens[10] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta",
                               "noventa"};
const char* const kHundreds[10] = {"",           "cento",      "duzentos",  "trezentos",  "quatrocentos",
                                   "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999 in words.
std::string group(int n) {
  std::string out;
  const int h = n / 100, rest = n % 100;
  if (n == 100) return "cem";
  if (h > 0) out = kHundreds[h];
  if (rest > 0) {
    if (!out.empty()) out += " e ";
    if (rest < 20) {
      out += kUnits[rest];
    } else {
      out += kTens[rest / 10];
      if (rest % 10 > 0) out += std::string(" e ") + kUnits[rest % 10];
    }
  }
  return out;
}

// A whole number up to 999.999.999.999 in words ("mil", never "um mil"); empty for 0.
std::string whole(long long n) {
  struct Scale {
    long long size;
    const char* one;
    const char* many;
  };
  static const Scale kScales[] = {{1000000000LL, "bilhão", "bilhões"}, {1000000LL, "milhão", "milhões"},
                                  {1000LL, "mil", "mil"}, {1LL, "", ""}};
  int groups[4];
  for (int k = 0; k < 4; ++k) groups[k] = static_cast<int>(n / kScales[k].size % 1000);
  int lastNonZero = -1;
  for (int k = 0; k < 4; ++k)
    if (groups[k] > 0) lastNonZero = k;

  std::string out;
  for (int k = 0; k < 4; ++k) {
    const int g = groups[k];
    if (g == 0) continue;
    if (!out.empty()) {
      // The last group joins with "e" when it is a round hundred or below one hundred ("mil e quinhentos",
      // "dois milhões e quinhentos mil", "mil e vinte"); otherwise the groups follow one another
      // ("mil duzentos e trinta e quatro").
      out += (k == lastNonZero && (g < 100 || g % 100 == 0)) ? " e " : " ";
    }
    if (k == 2 && g == 1) {
      out += "mil";
    } else {
      out += group(g);
      if (k < 3) out += std::string(" ") + (g == 1 ? kScales[k].one : kScales[k].many);
    }
  }
  return out;
}

}  // namespace

std::string TExtenso::Text() const {
  constexpr const char* kRange = "valor por extenso fora da faixa de 0,00 a 999.999.999.999,99: ";
  if (std::isnan(Value) || Value < 0) throw std::invalid_argument(kRange + FloatToText(Value));
  // The amount in cents, rounded as the printed amount beside it ("#,##0.00") is.
  text_internal::DecimalDigits d = text_internal::exactDigits(Value);
  text_internal::roundToDecimals(d, 2);
  if (d.infinite || d.exponent > 12) throw std::invalid_argument(kRange + FloatToText(Value));
  long long cents = 0;
  for (int k = 0; k < d.exponent + 2; ++k) {
    const std::size_t idx = static_cast<std::size_t>(k);
    cents = cents * 10 + (idx < d.digits.size() ? d.digits[idx] - '0' : 0);
  }
  const long long reais = cents / 100;
  const int centavos = static_cast<int>(cents % 100);
  if (reais == 0 && centavos == 0) return "zero reais";

  std::string out;
  if (reais > 0) {
    out = whole(reais);
    // Whole millions and billions take "de": "um milhão de reais", "dois bilhões de reais".
    if (reais % 1000000 == 0) out += " de";
    out += reais == 1 ? " real" : " reais";
  }
  if (centavos > 0) {
    if (!out.empty()) out += " e ";
    out += group(centavos);
    out += centavos == 1 ? " centavo" : " centavos";
  }
  return out;
}

}  // namespace vorna
