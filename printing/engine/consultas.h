// The queries a step opens on its own: freed with their pointer, or owned by the host's component.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/db/db.h"

namespace vorna::engine {

// A query of the step's own on "Data_Base" with its SQL lines, freed when the pointer goes.
std::unique_ptr<TQuery> ConsultaPropria(std::initializer_list<std::string> linhas);
std::unique_ptr<TQuery> ConsultaPropria(std::span<const char* const> linhas);
std::unique_ptr<TQuery> ConsultaPropria(const std::vector<std::string>& linhas);
// A query on "Data_Base" with its SQL lines, owned by the component the host handed over: it stays
// with that owner and goes when the owner goes.
TQuery& ConsultaDoDono(TComponent& dono, const std::vector<std::string>& linhas);

}  // namespace vorna::engine
