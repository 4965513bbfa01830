/*
 * Builds queries on "Data_Base" by adding the given lines to the SQL in their order. No query is
 * opened here, so the caller still does that, after setting whatever else it needs.
 */
#include "printing/engine/consultas.h"

namespace vorna::engine {

std::unique_ptr<TQuery> ConsultaPropria(std::initializer_list<std::string> linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const auto& linha : linhas) q->SQL().Add(linha);
  return q;
}

std::unique_ptr<TQuery> ConsultaPropria(const std::vector<std::string>& linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const auto& linha : linhas) q->SQL().Add(linha);
  return q;
}

// The reference is good only while `dono` lives, and the caller must not delete it.
TQuery& ConsultaDoDono(TComponent& dono, const std::vector<std::string>& linhas) {
  auto* q = new TQuery(&dono);  // the owner frees it
  q->setDatabaseName("Data_Base");
  for (const auto& linha : linhas) q->SQL().Add(linha);
  return *q;
}

std::unique_ptr<TQuery> ConsultaPropria(std::span<const char* const> linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const char* linha : linhas) q->SQL().Add(linha);
  return q;
}

}  // namespace vorna::engine
