# Fails when the library exports a symbol of the service contracts or of the boleto field map: a host must see the
# export table's names only.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm -D failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*(contracts|services|soap|Boleto|TDeDadosParaJSON|Mapa)[^\n]*" leaked "${symbols}")
if(leaked)
  string(REPLACE ";" "\n" leaked "${leaked}")
  message(FATAL_ERROR "contract symbols exported:\n${leaked}")
endif()
