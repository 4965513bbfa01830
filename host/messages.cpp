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

struct Sentence {
  std::regex english;
  const char* portuguese;  // std::regex_replace format ($1 ...)
};

const std::vector<Sentence>& sentences() {
  static const std::vector<Sentence> list = [] {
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
    std::vector<Sentence> out;
    for (const auto& [english, portuguese] : raw) out.push_back({std::regex(english), portuguese});
    return out;
  }();
  return list;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string systemErrorText(int error) {
  for (const auto& [number, text] : kSystemErrors)
    if (number == error) return text;
  return "erro do sistema " + std::to_string(error);
}

std::string inPortuguese(std::string_view text) {
  std::string out = databaseMessageInPortuguese(text);  // the table the windows read the database's messages by
  for (const Sentence& s : sentences()) out = std::regex_replace(out, s.english, s.portuguese);
  // strerrordesc_np: the C library's English text whatever the locale (Qt sets the locale from the environment).
  for (int error = 1; error < 134; ++error)
    if (const char* english = strerrordesc_np(error); english && out.find(english) != std::string::npos)
      replaceAll(out, english, systemErrorText(error));
  return out;
}

void say(const std::string& text) { std::cout << "vorna-host: " << inPortuguese(text) << std::endl; }

int complain(int code, const std::string& text) {
  std::cerr << "vorna-host: " << inPortuguese(text) << std::endl;
  return code;
}

}  // namespace vorna::host
