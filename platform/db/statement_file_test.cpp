#include "platform/db/statement_file.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorna {
namespace {

using Lines = std::vector<std::string>;

const std::map<std::string, std::string> kFiles = {
    {"base", "SELECT /*PRG#1*/ A,\n       B\n  FROM T\n WHERE A = :A\n"},
    {"sem_quebra_final", "SELECT 1 FROM DUAL"},
    {"etiqueta",
     "--@ como base\n"
     "--@ troca a etiqueta do programa\n"
     "SELECT /*PRG#1*/ A,\n"
     "--@ por\n"
     "SELECT /*PRG#2*/ A,\n"
     "--@ fim\n"},
    {"sem_b_com_ordem",
     "--@ como etiqueta\n"
     "-- the carrier's column goes, the order comes\n"
     "--@ troca sem a coluna B\n"
     "SELECT /*PRG#2*/ A,\n"
     "       B\n"
     "--@ por\n"
     "SELECT /*PRG#2*/ A\n"
     "--@ fim\n"
     "\n"
     "--@ troca ordenada\n"
     " WHERE A = :A\n"
     "--@ por\n"
     " WHERE A = :A\n"
     " ORDER BY A\n"
     "--@ fim"},
    {"sem_filtro", "--@ como base\n--@ troca sem filtro\n WHERE A = :A\n--@ por\n--@ fim\n"},
    {"nao_acha", "--@ como base\n--@ troca nada\n  FROM U\n--@ por\n  FROM V\n--@ fim\n"},
    {"duas_vezes", "--@ como dupla\n--@ troca ambígua\nX\n--@ por\nY\n--@ fim\n"},
    {"dupla", "X\nX\n"},
    {"sem_por", "--@ como base\n--@ troca a tabela\n  FROM T\n--@ fim\n"},
    {"sem_fim", "--@ como base\n--@ troca a tabela\n  FROM T\n--@ por\n  FROM U\n"},
    {"sem_nome", "--@ como base\n--@ troca \n  FROM T\n--@ por\n  FROM U\n--@ fim\n"},
    {"sem_linhas", "--@ como base\n--@ troca nada\n--@ por\n  FROM U\n--@ fim\n"},
    {"linha_solta", "--@ como base\nSELECT 2 FROM DUAL\n"},
    {"sem_base", "--@ como nenhuma\n"},
    {"ciclo_a", "--@ como ciclo_b\n"},
    {"ciclo_b", "--@ como ciclo_a\n"},
    // Another variant's departures, on another base: the tag of "etiqueta" on the statement without its filter.
    {"sem_filtro_etiquetada", "--@ como sem_filtro\n--@ com as trocas de etiqueta\n"},
    {"trocas_de_inteira", "--@ como base\n--@ com as trocas de base\n"},
    {"trocas_em_ciclo", "--@ como base\n--@ com as trocas de trocas_em_ciclo\n"},
    // A statement sent whole as another's branch, and as a departure's new lines.
    {"uniao", "SELECT 0 A FROM DUAL\nUNION ALL\n--@ inclui sem_quebra_final\n"},
    {"com_subconsulta",
     "--@ como base\n--@ troca B de uma subconsulta\n       B\n--@ por\n       (\n--@ inclui sem_quebra_final\n"
     "       ) B\n--@ fim\n"},
    // A run named by its first and last lines.
    {"sem_b_ate_from", "--@ como base\n--@ troca só A\n       B\n--@ até\n  FROM T\n--@ por\n  FROM T\n--@ fim\n"},
    {"ate_sem_fim", "--@ como base\n--@ troca nada\n       B\n--@ até\n  FROM U\n--@ por\n--@ fim\n"},
    {"ate_vazio", "--@ como base\n--@ troca nada\n       B\n--@ até\n--@ por\n--@ fim\n"},
    {"inclui_a_si", "SELECT 1 FROM DUAL\n--@ inclui inclui_a_si\n"},
};

std::optional<std::string> file(std::string_view name) {
  const auto found = kFiles.find(std::string(name));
  if (found == kFiles.end()) return std::nullopt;
  return found->second;
}

TEST(StatementFile, DeparturesAreMadeOnTheBaseInOrder) {
  const struct {
    const char* name;
    Lines lines;
  } cases[] = {
      {"base", {"SELECT /*PRG#1*/ A,", "       B", "  FROM T", " WHERE A = :A"}},
      {"sem_quebra_final", {"SELECT 1 FROM DUAL"}},
      {"etiqueta", {"SELECT /*PRG#2*/ A,", "       B", "  FROM T", " WHERE A = :A"}},
      {"sem_b_com_ordem", {"SELECT /*PRG#2*/ A", "  FROM T", " WHERE A = :A", " ORDER BY A"}},
      {"sem_filtro", {"SELECT /*PRG#1*/ A,", "       B", "  FROM T"}},
      {"sem_filtro_etiquetada", {"SELECT /*PRG#2*/ A,", "       B", "  FROM T"}},
      {"sem_b_ate_from", {"SELECT /*PRG#1*/ A,", "  FROM T", " WHERE A = :A"}},
      {"uniao", {"SELECT 0 A FROM DUAL", "UNION ALL", "SELECT 1 FROM DUAL"}},
      {"com_subconsulta",
       {"SELECT /*PRG#1*/ A,", "       (", "SELECT 1 FROM DUAL", "       ) B", "  FROM T", " WHERE A = :A"}},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveStatement(c.name, file), c.lines) << c.name;
  EXPECT_TRUE(derivesStatement(*file("etiqueta")));
  EXPECT_TRUE(derivesStatement(*file("uniao")));
  EXPECT_FALSE(derivesStatement(*file("base")));
}

TEST(StatementFile, AMalformedOrAmbiguousDepartureIsRefusedNamingItsFile) {
  const struct {
    const char* name;
    const char* said;
  } cases[] = {
      {"nao_acha", "não acha suas linhas"},
      {"duas_vezes", "2 vezes"},
      {"sem_por", "não tem \"--@ por\""},
      {"sem_fim", "não tem \"--@ fim\""},
      {"sem_nome", "esperava \"--@ troca <o que muda>\""},
      {"sem_linhas", "não diz que linhas troca"},
      {"linha_solta", "esperava \"--@ troca <o que muda>\""},
      {"sem_base", "a instrução SQL nenhuma não existe"},
      {"ciclo_a", "feita de si mesma"},
      {"trocas_de_inteira", "a instrução base não tem trocas"},
      {"trocas_em_ciclo", "feita de si mesma"},
      {"inclui_a_si", "feita de si mesma"},
      {"ate_sem_fim", "não acha suas linhas"},
      {"ate_vazio", "não diz até que linhas troca"},
      {"nenhum_arquivo", "a instrução SQL nenhum_arquivo não existe"},
  };
  for (const auto& c : cases) {
    try {
      resolveStatement(c.name, file);
      ADD_FAILURE() << c.name << " was taken";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.said), std::string::npos) << c.name << ": " << what;
      if (std::string(c.name) != "sem_base" && std::string(c.name) != "nenhum_arquivo") {
        EXPECT_NE(what.find(c.name), std::string::npos) << what;
      }
    }
  }
}

}  // namespace
}  // namespace vorna
