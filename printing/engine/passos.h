// Named steps of the print runs. A family's run is a composition of these (and of the steps a family adds here);
// no family copies a run. Every step works through the document (documento.h), so any family can use it.
// Each concern has its header, which this one gathers for the families:
// - relatorio.h: the sheet geometry, the report's opening and the loop over the documents;
// - selecao.h: the header query on the window's selection;
// - numeracao.h: the numbering rules;
// - escrita.h: the write-back (Bloco, Parametro, ExecutaBloco, EscritaRetorno);
// - desvio.h: the company dispatch (Desvio, Despacho);
// - consultas.h: the step's own queries (ConsultaPropria, ConsultaDoDono);
// - linhas_da_consulta.h: the line printers (ImprimeLinhas, ImprimeCorrido).
#pragma once

#include "printing/engine/consultas.h"
#include "printing/engine/desvio.h"
#include "printing/engine/escrita.h"
#include "printing/engine/linhas_da_consulta.h"
#include "printing/engine/numeracao.h"
#include "printing/engine/relatorio.h"
#include "printing/engine/selecao.h"
