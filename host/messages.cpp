/*
 * Turns the English messages of the system, the loader, the print path and the database into
 * Portuguese, and makes text fit for a terminal. A message told to the user passes first through
 * the translation, database table then sentence patterns then errno descriptions, and then through
 * the escaping, so that names and paths carried over from the original are escaped too. The two
 * stages can also be called alone. The tables are constant, and the compiled patterns are built at
 * first use and shared by later calls.
 */
#include "host/messages.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <regex>
#include <utility>
#include <vector>

#include "platform/db/messages_pt.h"

namespace vorna::host {

namespace {

// The wordings a person meets; any other errno is named by its number.
const std::pair<int, const char*> kSystemErrors[] = {
    {ENOENT, "arquivo ou pasta inexistente"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {EROFS, "sistema de arquivos somente leitura"},
    {ENOSPC, "não há espaço no disco"},
    {EISDIR, "é uma pasta"},
    {ENOTDIR, "não é uma pasta"},
    {EEXIST, "o arquivo já existe"},
    {EIO, "erro de entrada e saída"},
    {EBUSY, "dispositivo ou recurso ocupado"},
    {ENXIO, "dispositivo ou endereço inexistente"},
    {ENODEV, "dispositivo inexistente"},
    {EPIPE, "a outra ponta fechou a conexão"},
    {ENAMETOOLONG, "nome de arquivo longo demais"},
    {ELOOP, "links simbólicos demais"},
    {EMFILE, "arquivos abertos demais"},
    {ENOMEM, "memória insuficiente"},
    {EINVAL, "argumento inválido"},
    {ETXTBSY, "arquivo de texto ocupado"},
    {ENOEXEC, "formato executável inválido"},
    {EDQUOT, "cota de disco excedida"},
};

// One rule of the translation: wherever the pattern is found inside a message, that stretch alone
// is rewritten and the rest stays, so a rule ending in ": " leaves the cause after it for a later
// step.
struct Sentence {
  std::regex english;
  const char* portuguese;  // std::regex_replace format ($1 ...)
};

// The order of the rules matters, since each works on what the earlier ones left. A missing "lp -d
// x" meets the lp rule first, which removes "cannot start command", so the two broader rules no
// longer match. "lpr -P x" fails the \b after lp and falls to the second rule, with $2 = lpr. A
// new specific rule goes before the general one that would also match it.
const std::vector<Sentence>& sentences() {
  static const std::vector<Sentence> list = [] {
    // The rule for a printer port has the delimiter ~ because its pattern contains )", which would
    // end a plain raw string early.
    const std::pair<const char*, const char*> raw[] = {
        // A print command that does not exist: which one, and where it comes from.
        {R"(cannot start command (lp\b[^:]*): No such file or directory)",
         "o comando lp não foi encontrado ($1): instale o cliente do spooler (apt-get install cups-client) e crie a "
         "fila de impressão"},
        {R"(cannot start command ((\S+)[^:]*): No such file or directory)",
         "o comando $2 não foi encontrado ($1): instale-o ou corrija VORNA_SPOOLER"},
        {R"(cannot start command ([^:]*): )", "não foi possível iniciar o comando $1: "},
        {R"(cannot print to file ([^:]*): )", "não foi possível imprimir no arquivo $1: "},
        {R"(cannot print to device ([^:]*): )", "não foi possível imprimir no dispositivo $1: "},
        {R"(cannot print with command ([^:]*): )", "não foi possível imprimir com o comando $1: "},
        {R"(printing with command (.*) failed \(exit status (\d+)\))",
         "a impressão com o comando $1 falhou (código de saída $2)"},
        {R"(printing with command (.*) failed \(signal (\d+)\))", "a impressão com o comando $1 falhou (sinal $2)"},
        {R"(printing with command (.*) failed: )", "a impressão com o comando $1 falhou: "},
        {R"(cannot read (.*) for the printer: )", "não foi possível ler $1 para a impressora: "},
        {R"(the file (.*) was not printed: )", "o arquivo $1 não foi impresso: "},
        {R"(no spooler command is set \(VORNA_SPOOLER\))", "nenhum comando de spooler definido (VORNA_SPOOLER)"},
        {R"(no printer command is set)", "nenhum comando de impressão definido"},
        {R"~(printer port "([^"]*)" is not mapped to a device \(set (VORNA_PORT_\S+)\))~",
         "a porta de impressora \"$1\" não tem dispositivo (defina $2)"},
        {R"(cannot write (.*): the report has no sheet)", "não foi possível gravar $1: o relatório não tem folhas"},
        {R"(cannot write ([^:]*): )", "não foi possível gravar $1: "},
        {R"(cannot remove ([^:]*): )", "não foi possível apagar $1: "},
        {R"(cannot draw sheet (\d+): )", "não foi possível desenhar a folha $1: "},
        // The loader.
        {R"(cannot open shared object file)", "não foi possível abrir a biblioteca"},
        {R"(undefined symbol: )", "símbolo indefinido: "},
        {R"(invalid ELF header)", "não é uma biblioteca (cabeçalho ELF inválido)"},
        {R"(file too short)", "não é uma biblioteca (arquivo curto demais)"},
        {R"(wrong ELF class: (\S+))", "biblioteca de outra arquitetura (classe ELF $1)"},
        {R"(cannot dynamically load position-independent executable)", "é um programa, não uma biblioteca"},
        {R"(cannot dynamically load executable)", "é um programa, não uma biblioteca"},
        {R"(only ET_DYN and ET_EXEC can be loaded)", "não é uma biblioteca"},
        {R"(ELF load command (address/offset|alignment) not (properly aligned|page-aligned))",
         "biblioteca danificada (segmentos ELF desalinhados)"},
        {R"(cannot map zero-fill pages)", "não foi possível mapear a biblioteca na memória"},
        {R"(failed to map segment from shared object)", "não foi possível mapear a biblioteca na memória"},
        // The preview's picture writer and the server's client.
        {R"(\bout of memory\b)", "memória insuficiente"},
        {R"(\bwrite error\b)", "erro de gravação"},
    };
    // Compiling a regex is costly, so it is done once for the list; a malformed pattern throws at
    // the first translation, not at build time.
    std::vector<Sentence> out;
    for (const auto& [english, portuguese] : raw) out.push_back({std::regex(english), portuguese});
    return out;
  }();
  return list;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again without end. The searched text must not be empty: it would be found at every
// position and the loop would not finish.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// Goes through the bytes once, copying what can be shown and writing the others as \xNN. The
// escapes are plain ASCII and a backslash is copied as it is, so text already made printable
// passes through a second time unchanged.
std::string printableText(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // High half first, then low: byte 0x1A gives \x1A.
  auto escaped = [&](unsigned char byte) {
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 15];
  };
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, because a char may be signed and a byte from 0x80 up would then compare as less
    // than 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    // The newline is the one control byte kept, for messages of several lines; a tab becomes \x09.
    if (c == '\n') {
      out += '\n';
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      escaped(c);
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else {
      // One whole UTF-8 sequence (no overlong form, no surrogate, at most U+10FFFF), else its first byte escaped.
      const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
      // The length is checked against the text before the following bytes are read, so a sequence
      // cut off at the end is not read past it.
      bool whole = length > 0 && i + length <= text.size();
      for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
      // E0 followed by less than A0 would encode a value below U+0800, which has a shorter form;
      // ED followed by A0 or more would be a surrogate, from U+D800.
      if (whole && length == 3) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        whole = !(c == 0xE0 && next < 0xA0) && !(c == 0xED && next >= 0xA0);
      }
      // F0 followed by less than 90 would be a value below U+10000; F4 followed by 90 or more
      // would be above U+10FFFF.
      if (whole && length == 4) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        whole = !(c == 0xF0 && next < 0x90) && !(c == 0xF4 && next >= 0x90);
      }
      // The C1 controls (U+0080 to U+009F) move a terminal as the C0 ones do.
      if (whole && length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) whole = false;
      // Only the first byte is consumed, and the next is judged afresh: C2 85 becomes \xC2\x85,
      // while an ordinary letter after a stray lead byte is kept.
      if (!whole) {
        escaped(c);
        ++i;
        continue;
      }
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string quotedText(std::string_view text) { return "\"" + printableText(text) + "\""; }

// An errno outside the table still gives a text: 11 becomes "erro do sistema 11".
std::string systemErrorText(int error) {
  for (const auto& [number, text] : kSystemErrors)
    if (number == error) return text;
  return "erro do sistema " + std::to_string(error);
}

// The errno descriptions come last because the rules for a missing command look for the English
// "No such file or directory". Example: "cannot write /tmp/a: No such file or directory" first
// becomes "não foi possível gravar /tmp/a: No such file or directory", then ends in "arquivo ou
// pasta inexistente". Errors are tried in ascending order, so "No such device or address" (6) is
// replaced whole before "No such device" (19) could match its beginning. Text that nothing matches
// is returned as it came.
std::string inPortuguese(std::string_view text) {
  std::string out = databaseMessageInPortuguese(text);  // the table the windows read the database's messages by
  for (const Sentence& s : sentences()) out = std::regex_replace(out, s.english, s.portuguese);
  // strerrordesc_np: the C library's English text whatever the locale (Qt sets the locale from the environment).
  for (int error = 1; error < 134; ++error)
    if (const char* english = strerrordesc_np(error); english && out.find(english) != std::string::npos)
      replaceAll(out, english, systemErrorText(error));
  return out;
}

void say(const std::string& text) { std::cout << "vorna-host: " << printableText(inPortuguese(text)) << std::endl; }

// Hands back the code it was given, so that a command can report and leave in one return
// statement.
int complain(int code, const std::string& text) {
  std::cerr << "vorna-host: " << printableText(inPortuguese(text)) << std::endl;
  return code;
}

}  // namespace vorna::host
