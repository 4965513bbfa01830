/*
 * Rewrites the known English sentences inside a database error text into Portuguese and leaves the
 * rest of the text as it stands. A fixed table pairs patterns with replacements; the first call
 * compiles it into a list that later calls share. A text then passes through the whole list in
 * table order, each entry working on what the earlier ones left. The order of the table is
 * therefore part of the behaviour, and one text can have several of its sentences translated. A
 * sentence that no pattern matches stays in English, with no error raised.
 */
#include "platform/db/messages_pt.h"

#include <regex>
#include <utility>
#include <vector>

namespace vorna {

namespace {

// One table row in compiled form. The two members are filled by position in messages(), so their
// order has to stay as it is.
struct Message {
  // Compiled with the default flags: ECMAScript syntax, case-sensitive. A sentence reworded or
  // recapitalised where it is raised no longer matches and comes through in English.
  std::regex english;
  // Points at a string literal of kMessages, which lives as long as the program, so nothing is
  // copied or freed. In this format a dollar sign starts a reference to a group of the same row's
  // pattern; a literal one has to be written as $$.
  const char* portuguese;  // std::regex_replace format ($1 ...)
};

// Each English sentence as the dialect layer and the engines word it, the longer ones before the sentences they
// hold. Names and details ($1) keep their place.
const std::pair<const char*, const char*> kMessages[] = {
    // The dialect layer's Oracle messages.
    {R"(table or view does not exist)", "tabela ou visão inexistente"},
    {R"(("[^"]*"): invalid identifier)", "$1: identificador inválido"},
    {R"(\binvalid identifier\b)", "identificador inválido"},
    {R"(unique constraint (\([^)]*\)) violated)", "restrição de unicidade $1 violada"},
    {R"(cannot insert NULL into)", "não é possível inserir NULL em"},
    {R"(resource busy and acquire with NOWAIT specified)",
     "recurso ocupado: o registro está bloqueado por outro usuário ou estação (bloqueio pedido sem espera, NOWAIT)"},
    {R"(deadlock detected while waiting for resource)", "impasse (deadlock) detectado ao esperar por um recurso"},
    {R"(divisor is equal to zero)", "o divisor é igual a zero"},
    {R"(invalid number of arguments)", "número de argumentos inválido"},
    {R"(\binvalid number\b)", "número inválido"},
    {R"(value too large for column)", "valor grande demais para a coluna"},
    {R"(\(actual: (\d+), maximum: (\d+)\))", "(tem $1, o máximo é $2)"},
    {R"(value larger than specified precision allowed for this column)",
     "valor maior que a precisão permitida para esta coluna"},
    {R"(name is already used by an existing object)", "o nome já é usado por um objeto existente"},
    {R"(invalid SQL statement: nested too deeply)", "instrução SQL inválida: aninhada em níveis demais"},
    {R"(more than (\d+) levels)", "mais de $1 níveis"},
    {R"(invalid SQL statement)", "instrução SQL inválida"},
    {R"(unsupported SQL construct)", "construção SQL não suportada"},
    {R"(end-of-file on communication channel)", "fim de arquivo no canal de comunicação"},
    {R"(the connection to the database server was lost)", "a conexão com o servidor de banco de dados foi perdida"},
    {R"(planned by VORNA_DB_FAULT)", "planejado por VORNA_DB_FAULT"},
    {R"(transaction rolled back: its work was not committed)",
     "transação desfeita (rollback): o que ela fez não foi gravado"},
    {R"(outer join operator \(\+\) not allowed in operand of OR or IN)",
     "o operador de junção externa (+) não é permitido em operando de OR ou IN"},
    {R"(FROM keyword not found where expected)", "palavra-chave FROM não encontrada onde esperada"},
    {R"(missing keyword (\w+))", "falta a palavra-chave $1"},
    {R"(missing (\w+) keyword)", "falta a palavra-chave $1"},
    {R"(missing left parenthesis)", "falta o parêntese esquerdo"},
    {R"(missing right parenthesis)", "falta o parêntese direito"},
    {R"(missing equal sign)", "falta o sinal de igual"},
    {R"(missing expression)", "falta uma expressão"},
    {R"(missing double quote in identifier)", "falta a aspa dupla no identificador"},
    {R"(not enough values)", "valores insuficientes"},
    {R"(too many values)", "valores demais"},
    {R"(invalid DROP option)", "opção de DROP inválida"},
    {R"(invalid CREATE command)", "comando CREATE inválido"},
    {R"(invalid table name)", "nome de tabela inválido"},
    {R"(invalid character)", "caractere inválido"},
    {R"(comment not terminated)", "comentário não terminado"},
    {R"(quoted string not properly terminated)", "texto entre aspas não terminado"},
    // PL/SQL blocks.
    {R"(encountered the end of the input where ';' was expected)", "fim do texto encontrado onde se esperava ';'"},
    {R"(encountered the end of the input; END expected)", "fim do texto encontrado; esperava-se END"},
    {R"(encountered ('[^']*') where ';' was expected)", "$1 encontrado onde se esperava ';'"},
    {R"(identifier ('[^']*') must be declared)", "o identificador $1 deve ser declarado"},
    {R"(component ('[^']*') must be declared)", "o componente $1 deve ser declarado"},
    {R"(wrong number or types of arguments in call to ('[^']*'))",
     "número ou tipos de argumentos errados na chamada a $1"},
    {R"(END LOOP expected)", "esperava-se END LOOP"},
    {R"(END IF expected)", "esperava-se END IF"},
    {R"(\bLOOP expected)", "esperava-se LOOP"},
    {R"(\bTHEN expected)", "esperava-se THEN"},
    {R"(missing argument)", "falta um argumento"},
    {R"(unbalanced ('[()]'))", "$1 sem par"},
    // The embedded engine's file, and the server's client.
    {R"(unable to open database file)", "não foi possível abrir o arquivo do banco de dados"},
    {R"(file is not a database)", "o arquivo não é um banco de dados"},
    {R"(attempt to write a readonly database)", "o banco de dados é somente leitura"},
    {R"(database is locked)", "o banco de dados está bloqueado por outro processo"},
    {R"(disk I/O error)", "erro de entrada e saída no disco"},
    {R"(database disk image is malformed)", "o arquivo do banco de dados está corrompido"},
    {R"(database or disk is full)", "o banco de dados ou o disco está cheio"},
    {R"(cannot open database )", "não foi possível abrir o banco de dados "},
    {R"(\(default server\))", "(servidor padrão)"},
    {R"(\(database server\))", "(servidor de banco de dados)"},
    {R"(the database connection string carries a password: keep it in the password file \(~/\.pgpass or )"
     R"(PGPASSFILE\), the service file or PGPASSWORD instead)",
     "a cadeia de conexão do banco de dados traz uma senha: guarde-a no arquivo de senhas (~/.pgpass ou "
     "PGPASSFILE), no arquivo de serviços do servidor ou em PGPASSWORD"},
    {R"(invalid database connection string)", "cadeia de conexão do banco de dados inválida"},
    {R"(server closed the connection unexpectedly)", "o servidor fechou a conexão inesperadamente"},
    {R"(permission denied for table\b)", "permissão negada para a tabela"},
    {R"(permission denied for view\b)", "permissão negada para a visão"},
    {R"(permission denied for sequence\b)", "permissão negada para a sequência"},
    {R"(permission denied for schema\b)", "permissão negada para o esquema"},
    {R"(permission denied for function\b)", "permissão negada para a função"},
    {R"(current transaction is aborted, commands ignored until end of transaction block)",
     "a transação foi abortada; os comandos são ignorados até o fim da transação"},
};

// Gives the compiled rows, in the order of kMessages.
const std::vector<Message>& messages() {
  // Compiling some eighty patterns is costly, so it is done once, on the first call; the language
  // makes other threads that arrive meanwhile wait for it. If a pattern is malformed, std::regex
  // throws out of that first call, the list stays unset and the next call tries again.
  static const std::vector<Message> list = [] {
    std::vector<Message> out;
    // Keeps the table's order, which the translation depends on. Were "invalid number" tried
    // before "invalid number of arguments", the latter would become "número inválido of arguments"
    // and its own row could no longer match.
    for (const auto& [english, portuguese] : kMessages) out.push_back({std::regex(english), portuguese});
    return out;
  }();
  return list;
}

}  // namespace

// Takes a whole error text and returns a translated copy. For example, "value too large for column
// X (actual: 12, maximum: 10)" is changed by two rows, first to "valor grande demais para a coluna
// X (actual: 12, maximum: 10)", then its end to "(tem 12, o máximo é 10)".
std::string databaseMessageInPortuguese(std::string_view text) {
  // A copy of its own, because the view can't be changed and each replacement builds on the one
  // before.
  std::string out(text);
  // There is no stop at the first match, since a text may hold several sentences. The search isn't
  // anchored, so an error code or a name around a sentence is kept, and regex_replace changes
  // every occurrence. Searching first only spares building a new string for the rows that don't
  // match, which are nearly all of them.
  for (const Message& m : messages())
    if (std::regex_search(out, m.english)) out = std::regex_replace(out, m.english, m.portuguese);
  // An empty text, or one without a known sentence, comes back unchanged.
  return out;
}

}  // namespace vorna
