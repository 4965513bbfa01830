#include "shell/database_helpers.h"

#include <stdexcept>

#include "shell/sql.h"

namespace vorna {

namespace {

bool identStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#'; }

bool plainIdentifier(const std::string& s, bool allowQualified) {
  if (s.empty()) return false;
  bool expectStart = true;
  for (char c : s) {
    if (expectStart) {
      if (!identStart(c)) return false;
      expectStart = false;
    } else if (c == '.' && allowQualified) {
      expectStart = true;
    } else if (!identChar(c)) {
      return false;
    }
  }
  return !expectStart;
}

// An extra condition written in the library's code: identifiers, numbers, quoted literals, operators, parentheses.
// Statement separators, comments and unbalanced parentheses (which could close the "AND (" the helper wraps it in)
// are refused.
void requireCondition(const std::string& s) {
  auto refuse = [&] { throw std::invalid_argument("Condição inválida: " + s); };
  int depth = 0;
  for (std::size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (identChar(c) || c == '.') {
      ++i;
    } else if (c == '\'') {
      ++i;
      while (true) {
        if (i >= s.size()) refuse();
        if (s[i] == '\'') {
          if (i + 1 < s.size() && s[i + 1] == '\'') i += 2;
          else break;
        } else {
          ++i;
        }
      }
      ++i;
    } else if (c == '(') {
      ++depth, ++i;
    } else if (c == ')') {
      if (--depth < 0) refuse();
      ++i;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      refuse();
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      refuse();
    } else if (c == '=' || c == '<' || c == '>' || c == '!' || c == '+' || c == '-' || c == '*' || c == '/' ||
               c == ',' || c == '|' || c == ':') {
      ++i;
    } else {
      refuse();
    }
  }
  if (depth != 0) refuse();
}

TQuery& onDatabase(TQuery& q, const char* name = "Data_Base") {
  q.setDatabaseName(name);
  return q;
}

}  // namespace

void requireIdentifier(const std::string& s, const char* what, bool allowQualified) {
  if (!plainIdentifier(s, allowQualified)) throw std::invalid_argument(std::string("Nome de ") + what + " inválido: " + s);
}

std::string CompanyDisplayName(double empresa) {
  if (empresa <= 0) return "<Todas>";
  TQuery q;
  AdicionaSql(onDatabase(q), "nome_empresa");
  q.ParamByName("empresa").setAsFloat(empresa);
  q.Open();
  if (q.Eof()) return "";
  return UpperCase(q.FieldByName("NOME").AsString());
}

std::string CurrentDbUser() {
  TQuery q;
  AdicionaSql(onDatabase(q), "usuario_banco");
  q.Open();
  return q.FieldByName("USER").AsString();
}

Variant LookupColumnValue(const std::string& table, const std::string& column, const std::string& keyColumn,
                          const Variant& key, const std::string& extra) {
  requireIdentifier(table, "tabela", true);
  requireIdentifier(column, "coluna", false);
  requireIdentifier(keyColumn, "coluna", false);
  if (!extra.empty()) requireCondition(extra);
  TQuery q;
  onDatabase(q).SQL().Add("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " = :1");
  if (!extra.empty()) q.SQL().Add("AND (" + extra + ")");
  q.ParamByName("1").setAsString(key.toString());
  q.Open();
  if (q.Eof()) return Variant::Null();
  return q.Fields()[0].Value();
}

Variant ConfigValue(const std::string& column) {
  requireIdentifier(column, "coluna", false);
  TQuery q;
  onDatabase(q).SQL().Add("SELECT " + column + " FROM VORNA.CONFIG_VORNA");
  q.Open();
  if (q.Eof()) return Variant::Null();
  return q.FieldByName(column).Value();
}

Variant CurrentCompany() {
  TQuery q;
  AdicionaSql(onDatabase(q), "empresa_atual");
  q.Open();
  return Variant::fromInteger(q.FieldByName("EMPRESA").AsInteger());
}

TDateTime ServerNow() {
  TQuery q;
  AdicionaSql(onDatabase(q), "data_hora_servidor");
  q.Open();
  return q.FieldByName("Data").AsDateTime();
}

void ClearInList(int key) {
  TQuery q;
  AdicionaSql(onDatabase(q), "limpa_lista_in");
  q.ParamByName("Chave").setAsInteger(key);
  q.ExecSQL();
}

void AddToInList(int key, const Variant& value) {
  // One statement per column the value's type goes to.
  const char* statement = nullptr;
  switch (value.type()) {
    case VarType::Smallint:
    case VarType::Integer:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Byte:
      statement = "inclui_lista_in_numero";
      break;
    case VarType::Date:
      statement = "inclui_lista_in_data";
      break;
    case VarType::String:
    case VarType::UString:
      statement = "inclui_lista_in_caracter";
      break;
    default:
      throw std::runtime_error("Tipo de dado inválido!");
  }
  TQuery q;
  AdicionaSql(onDatabase(q, "data_base"), statement);
  q.ParamByName("CHAVE").setAsInteger(key);
  // Numbers and dates travel as text in the library's formats; the session's national settings read them back.
  q.ParamByName("DADOS").setAsString(value.toString());
  q.ExecSQL();
}

std::string CompanyBusinessLine(double empresa) {
  TQuery q;
  AdicionaSql(onDatabase(q), "ramo_atividade_empresa");
  q.ParamByName("CODIGO_EMPRESA").setAsFloat(empresa);
  q.Open();
  if (q.Eof()) return "";
  return q.FieldByName("RAMO_ATIVIDADE").AsString();
}

}  // namespace vorna
