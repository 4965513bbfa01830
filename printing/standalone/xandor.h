// Xandor's standalone invoices: the statements its run sends (the dialect corpus holds the same texts).
#pragma once

#include <string>
#include <vector>

namespace vorna::standalone::xandor {

std::vector<std::string> SqlNotas();         // the invoices of key 0, origin "M", no ORDER BY
std::vector<std::string> SqlLinhas();        // items, discounts and grouped instalments (:SEQ_NOTA)
std::vector<std::string> SqlProximaNota();   // one more than the highest number of series "U" of the company (:SEQ_NOTA)
std::vector<std::string> SqlMarcaImpressa(); // status "I" (:1)
std::vector<std::string> SqlMarcaNumerada(); // status "I", series "U" and the number printed (:1, :2)

}  // namespace vorna::standalone::xandor
