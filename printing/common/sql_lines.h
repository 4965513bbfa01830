// Statements as the lines a query gets, and the edits a layout makes to a model statement.
//
// Families keep one model text per statement and give each layout's departures as data: lines replaced, dropped or
// added, and a tag comment after the statement's first keyword.
//
// - EditSql(model, edits): the model's lines with the edits applied. Each edit names a line of the model (1-based),
//   whatever the other edits do: Replace puts its lines in that line's place, Drop leaves it out, InsertAfter adds its
//   lines after it (after its replacement, if any). Several InsertAfter on one line keep their order. An edit naming
//   a line the model does not have, or two Replace/Drop edits on one line, throws std::logic_error: an edit list is
//   code, never data from outside.
// - TagSql(lines, tag): the tag after the first word of the first line, one blank on each side ("SELECT X" becomes
//   "SELECT tag X"); leading blanks of the line stay. An empty tag or an empty statement changes nothing.
// - AddSqlLines(query, lines): adds the lines to the query's SQL, one line each.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"

namespace vorna {

using SqlLines = std::vector<std::string>;

struct SqlEdit {
  enum Kind { Replace, Drop, InsertAfter };
  Kind kind;
  int line;
  SqlLines text;
};

SqlLines EditSql(const SqlLines& model, std::span<const SqlEdit> edits);
SqlLines TagSql(SqlLines lines, std::string_view tag);
void AddSqlLines(TQuery& query, const SqlLines& lines);

}  // namespace vorna
