# cmake -DEXPORTS=<shell/exports.cmake> -DWORK=<dir> -P export_table_refusals.cmake
#
# Configures a small project over each bad export table and checks that configuring stops with the row's line and
# the reason: a table that would give a wrong export must never reach the build.
cmake_minimum_required(VERSION 3.20)

set(good "DBSync  116  connection  vorna::DBSync")
# Each case: a name, the table's text (rows separated by "&"), the message expected.
set(cases
  "malformed|${good}&LibExit 117 none|:2: expected 'name ordinal shape routine [registration]', got 'LibExit 117 none'"
  "a sixth column|${good}&ex_a 1 slip vorna::A vorna::RegistroA vorna::RegistroB|:2: expected 'name ordinal shape routine [registration]'"
  "repeated name|${good}&DBSync 117 none vorna::LibExit|:2: export DBSync listed twice"
  "repeated ordinal|${good}&LibExit 116 none vorna::LibExit|:2: ordinal 116 listed twice"
  "unqualified routine|# a comment&LibExit 117 none LibExit|:2: routine LibExit must be namespace-qualified"
  "unknown shape|LibExit 117 nothing vorna::LibExit|:1: unknown shape nothing"
  "unqualified registration|${good}&ex_a 1 window(TF_Nota_Faturada) vorna::A RegistroA|:2: registration RegistroA must be namespace-qualified"
  "registration of a connection|DBSync 116 connection vorna::DBSync vorna::RegistroA|:1: export DBSync prints nothing and registers no layout"
  "registration of a window request|Ex_W 4 window_request vorna::W vorna::RegistroW|:1: export Ex_W prints nothing and registers no layout"
  "a line under no export|  text-file&${good}|:1: 'text-file' stands under no export"
  "a text file of a connection|${good}&  text-file|:2: export DBSync prints nothing, no text file either"
  "an unknown line|${good}&  smoke 6001|:2: expected 'smoke KEYS"
  "documents of a connection|${good}&  documents 0 none|:2: export DBSync prints nothing and names no documents"
  "a malformed documents line|ex_a 1 slip vorna::A&  documents 2|:2: expected 'documents KEY WRITE-BACK', got 'documents 2'"
  "an unknown write-back|ex_a 1 slip vorna::A&  documents 2 boleto|:2: unknown write-back boleto (one of invoice, "
  "two documents lines|ex_a 1 slip vorna::A&  documents 2 slip&  documents 2 none|:3: export ex_a has two documents lines")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  math(EXPR index "${index} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 what)
  list(GET parts 1 rows)
  list(GET parts 2 expected)
  string(REPLACE "&" "\n" rows "${rows}")
  set(dir ${WORK}/case${index})
  file(REMOVE_RECURSE ${dir})
  file(WRITE ${dir}/bad.table "${rows}\n")
  file(WRITE ${dir}/CMakeLists.txt
    "cmake_minimum_required(VERSION 3.20)\nproject(refusal NONE)\ninclude(${EXPORTS})\n"
    "vorna_export_table(TARGET lib TABLE \${CMAKE_CURRENT_SOURCE_DIR}/bad.table)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir} -B ${dir}/build RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  string(REPLACE "\n" " " err_line "${err}")
  string(REGEX REPLACE " +" " " err_line "${err_line}")
  if(rc EQUAL 0)
    string(APPEND failures "${what}: configuring went through\n")
  elseif(NOT err_line MATCHES "bad\\.table")
    string(APPEND failures "${what}: the message names no table: ${err}\n")
  else()
    string(FIND "${err_line}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND failures "${what}: expected '${expected}' in: ${err}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
