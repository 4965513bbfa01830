/*
 * Builds a statement from a model kept as a list of lines, then hands it to a query. EditSql and
 * TagSql return new lists, so one model can serve many layouts; AddSqlLines only appends to what
 * the query's SQL already holds.
 */
#include "printing/common/sql_lines.h"

#include <stdexcept>

namespace vorna {

SqlLines EditSql(const SqlLines& model, std::span<const SqlEdit> edits) {
  const int count = static_cast<int>(model.size());
  // One slot per model line, filled before any output, so a bad line number or a second Replace or
  // Drop throws before a result is built.
  std::vector<const SqlEdit*> replaced(model.size(), nullptr);
  for (const SqlEdit& e : edits) {
    if (e.line < 1 || e.line > count)
      throw std::logic_error("edição da linha " + std::to_string(e.line) + " de um comando de " +
                             std::to_string(count) + " linhas");
    if (e.kind == SqlEdit::InsertAfter) continue;
    const SqlEdit*& slot = replaced[static_cast<std::size_t>(e.line - 1)];
    if (slot) throw std::logic_error("duas edições da linha " + std::to_string(e.line));
    slot = &e;
  }
  SqlLines out;
  out.reserve(model.size());
  for (int i = 1; i <= count; ++i) {
    const SqlEdit* r = replaced[static_cast<std::size_t>(i - 1)];
    if (!r) out.push_back(model[static_cast<std::size_t>(i - 1)]);
    else if (r->kind == SqlEdit::Replace) out.insert(out.end(), r->text.begin(), r->text.end());
    // Runs after a dropped line too: model A, B with Drop 1 and InsertAfter 1 {X} gives X, B.
    for (const SqlEdit& e : edits)
      if (e.kind == SqlEdit::InsertAfter && e.line == i) out.insert(out.end(), e.text.begin(), e.text.end());
  }
  return out;
}

SqlLines TagSql(SqlLines lines, std::string_view tag) {
  if (tag.empty() || lines.empty()) return lines;
  std::string& first = lines.front();
  std::size_t start = first.find_first_not_of(' ');
  if (start == std::string::npos) return lines;
  std::size_t end = first.find(' ', start);
  if (end == std::string::npos) {
    first += " " + std::string(tag);
  } else {
    std::size_t rest = first.find_first_not_of(' ', end);
    first = first.substr(0, end) + " " + std::string(tag) + " " + (rest == std::string::npos ? "" : first.substr(rest));
  }
  return lines;
}

void AddSqlLines(TQuery& query, const SqlLines& lines) {
  for (const std::string& line : lines) query.SQL().Add(line);
}

}  // namespace vorna
