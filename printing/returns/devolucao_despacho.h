// Dispatch (`DespachaDevolucao`): the company of the outgoing invoice the host's current return refers to (the
// current row of the window's Q_Devolucao), first row, 0 when none; then engine::Despacha with the layout's routes
// and the same two arguments. A window that stands on no return: the warning box "Nota Fiscal não encontrada para
// impressão." with the caption ".:: Advertência ::." and the run ends, or the error goes on, as the layout says. A
// lookup whose statement fails (a lost connection, a lock, a refusal) is no missing invoice: its error goes on.
#pragma once

#include "platform/report/rdprint.h"
#include "printing/engine/desvio.h"

namespace vorna::returns {

using RotasDevolucao = engine::Despacho<TComponent*, TRDprint*>;
enum class FalhaDespacho { Aviso, Erro };

struct DespachoDevolucao {
  const char* empresa = "empresa_devolucao";  // the company lookup's statement (":ID_DEVOLUCAO_CLIENTE")
  RotasDevolucao rotas = {};
  FalhaDespacho falha = FalhaDespacho::Erro;
  const char* tag = nullptr;  // the lookup's tag after its first keyword (engine::ComEtiqueta); nullptr: the file's
};

inline constexpr const char* kAvisoDespacho = "Nota Fiscal não encontrada para impressão.";
inline constexpr const char* kTituloAviso = ".:: Advertência ::.";

// The company of the outgoing invoice the current return refers to (0 when it refers to none).
int EmpresaDaDevolucao(TComponent* dono, const char* consulta, const char* tag = nullptr);
// Gives true when the run is over (a plant layout ran and returned, or the lookup failed with the warning); false
// when the dispatching layout prints the returns itself. A silent end is the silent stop.
bool DespachaDevolucao(TComponent* dono, TRDprint* rd, const DespachoDevolucao& despacho);

}  // namespace vorna::returns
