// The return layouts of the Brenvale group's plants Marvix (company 4) and Lomber (company 5): one layout with two
// sets of data, and the continuous-form dispatcher between them.
#pragma once

#include "printing/returns/devolucao_sql.h"

namespace vorna::returns {

const ConsultasDevolucao& consultasMarvix();
const ConsultasDevolucao& consultasLomber();

}  // namespace vorna::returns
