# vorna_export_table(TARGET lib TABLE file [INCLUDE_NAME name])
#
# Turns an export table (one row per export: name, ordinal, argument shape, routine and, for a print export, the
# registration of its layout) into what the shared library `lib` needs: the C-linkage functions that forward their
# arguments to the routines, and a linker version script that exports exactly the table's names and keeps everything
# else local. The rows are also written as an X-macro list (<generated>/vorna/<INCLUDE_NAME>.inc,
# VORNA_EXPORT(name, ordinal, shape, window_type, routine)) for hosts and tests, and the rows that name a registration
# as a second one (<generated>/vorna/<INCLUDE_NAME>_layouts.inc, VORNA_LAYOUT(name, registration)), from which the
# library's table of layouts is built, so that an export's name is written in this table only; an INTERFACE target
# `<lib>_export_table` puts both on the include path. The routine and the registration are given as the table writes
# them, namespace-qualified, so that a reader can check which routine each export reaches without parsing the table.
#
# Shapes: connection, none, window(WindowType), owner_printer, owner_printer(OwnerType), slip, window_request
# (include/vorna/exports.h). owner_printer(OwnerType) tells hosts which window to pass as the owner; its window_type
# in the X-macro list is OwnerType (void for the other shapes but window). A table file is re-read whenever it changes.
# A registration is a function `vorna::engine::RegistroLayout f()` (printing/engine/registro.h) that gives the form's
# geometry and maps; the export's name is the row's. Only exports that print (window, owner_printer, slip) take one.
# The indented lines under a row (the table's head describes them) give four more files: the smoke run's table
# (<generated>/vorna/<INCLUDE_NAME>_smoke.table, host/smoke.h's format), the exports that write a printer text file
# (<INCLUDE_NAME>_text_files.inc, VORNA_TEXT_FILE(name)), the contract rows of the window and owner-and-printer
# exports (<INCLUDE_NAME>_contracts.inc, VORNA_CONTRACT(name, shape, routine, "keys", ending, "flags")) and every
# export's documents (<INCLUDE_NAME>_documents.inc, VORNA_DOCUMENTS(name, key, "write-back"): the key of
# VORNA.CLAUSULA_IN the host lists the export's documents under and the kind of write-back it reads of them, the row's
# `documents` line or else its shape's default, vorna_export_table_documents); scripts/demo reads the demo lines from
# the table itself.
# Configuring refuses a malformed row, a repeated name or ordinal, an unqualified routine or registration, an unknown
# shape, a registration on an export that prints nothing, an indented line of no known kind or under no row, a
# text file, contract or documents line on an export that cannot have one, a second documents line and an unknown
# write-back; a row whose routine does not exist fails the link (--no-undefined), one whose registration does not
# exist fails the library's table of layouts.
# The cells TEXT WIDTH ... each padded with blanks to its width and joined by " | ".
function(vorna_export_table_pad out)
  set(cells "")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args text width)
    string(LENGTH "${text}" n)
    if(n LESS width)
      math(EXPR k "${width} - ${n}")
      string(REPEAT " " ${k} pad)
      string(APPEND text "${pad}")
    endif()
    if(cells STREQUAL "")
      set(cells "${text}")
    else()
      string(APPEND cells " | ${text}")
    endif()
  endwhile()
  set(${out} "${cells}" PARENT_SCOPE)
endfunction()

# The kinds of write-back a `documents` line may name (host/windows.cpp reads each of them).
set(VORNA_EXPORT_WRITE_BACKS invoice service-invoice return slip receivable-duplicata invoice-duplicatas none)

# An export's documents when its row has no `documents` line, by its shape: a slip export's keys are receivables
# (key 2) with the slip's write-back; an invoicing-window or plain owner-and-printer export's (an outgoing or standalone
# invoice) are invoices (key 0); a returns-window owner's are returns (key 0); every other export's are under key 0
# with no write-back the host reads (certificates, guides, and the exports that print nothing).
function(vorna_export_table_documents out_key out_kind shape window_type)
  set(key 0)
  set(kind none)
  if(shape STREQUAL "slip")
    set(key 2)
    set(kind slip)
  elseif((shape STREQUAL "window" AND window_type STREQUAL "TF_Nota_Faturada") OR
         (shape STREQUAL "owner_printer" AND window_type STREQUAL "void"))
    set(kind invoice)
  elseif(shape STREQUAL "owner_printer" AND window_type STREQUAL "TF_Devolucao_Nota_Saida")
    set(kind return)
  endif()
  set(${out_key} ${key} PARENT_SCOPE)
  set(${out_kind} ${kind} PARENT_SCOPE)
endfunction()

function(vorna_export_table)
  cmake_parse_arguments(E "" "TARGET;TABLE;INCLUDE_NAME" "" ${ARGN})
  if(NOT E_INCLUDE_NAME)
    set(E_INCLUDE_NAME "${E_TARGET}_export_table")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${E_TABLE})
  file(STRINGS ${E_TABLE} rows ENCODING UTF-8)

  set(names "")
  set(ordinals "")
  set(declarations "")
  set(definitions "")
  set(xmacro "")
  set(layouts "")
  set(map_globals "")
  set(line_no 0)
  set(smoke "")
  set(smoke_names "")
  set(text_files "")
  set(contracts "")
  set(documented "")
  set(name "")
  foreach(row IN LISTS rows)
    math(EXPR line_no "${line_no} + 1")
    string(REGEX REPLACE "#.*$" "" row "${row}")
    if(row MATCHES "^[ \t]+[^ \t]")
      # An indented line: what the tests, the smoke run or the demo do with the export of the row above.
      string(STRIP "${row}" row)
      if(name STREQUAL "")
        message(FATAL_ERROR "${E_TABLE}:${line_no}: '${row}' stands under no export")
      endif()
      if(row MATCHES "^smoke[ \t]+([^|]*[^ \t|])[ \t]*\\|[ \t]*([^|]*[^ \t|])[ \t]*\\|[ \t]*(.*)$")
        if(name IN_LIST smoke_names)
          message(FATAL_ERROR "${E_TABLE}:${line_no}: export ${name} has two smoke lines")
        endif()
        list(APPEND smoke_names ${name})
        string(STRIP "${CMAKE_MATCH_3}" options)
        # In columns, as a reader who takes the table for --table FILE would write it.
        vorna_export_table_pad(cells "${name}" 49 "${CMAKE_MATCH_1}" 29 "${CMAKE_MATCH_2}" 10)
        string(STRIP "${cells} | ${options}" cells)
        string(APPEND smoke "${cells}\n")
      elseif(row MATCHES "^contract[ \t]+([0-9][0-9,]*)[ \t]*\\|[ \t]*(printed|previewed)[ \t]*\\|[ \t]*(.*)$")
        set(keys "${CMAKE_MATCH_1}")
        set(ending "${CMAKE_MATCH_2}")
        string(STRIP "${CMAKE_MATCH_3}" flags)
        if(NOT shape MATCHES "^(owner_printer|window)$")
          message(FATAL_ERROR "${E_TABLE}:${line_no}: only a window or owner-and-printer export has a contract line")
        endif()
        string(APPEND contracts "VORNA_CONTRACT(${name}, ${shape}, ${routine}, \"${keys}\", ${ending}, \"${flags}\")\n")
      elseif(row STREQUAL "text-file")
        if(NOT shape MATCHES "^(window|owner_printer|slip)$")
          message(FATAL_ERROR "${E_TABLE}:${line_no}: export ${name} prints nothing, no text file either")
        endif()
        string(APPEND text_files "VORNA_TEXT_FILE(${name})\n")
      elseif(row MATCHES "^documents([ \t]|$)")
        if(NOT row MATCHES "^documents[ \t]+([0-9]+)[ \t]+([a-z-]+)$")
          message(FATAL_ERROR "${E_TABLE}:${line_no}: expected 'documents KEY WRITE-BACK', got '${row}'")
        endif()
        set(key ${CMAKE_MATCH_1})
        set(write_back ${CMAKE_MATCH_2})
        if(NOT write_back IN_LIST VORNA_EXPORT_WRITE_BACKS)
          string(REPLACE ";" ", " known "${VORNA_EXPORT_WRITE_BACKS}")
          message(FATAL_ERROR "${E_TABLE}:${line_no}: unknown write-back ${write_back} (one of ${known})")
        endif()
        if(NOT shape MATCHES "^(window|owner_printer|slip)$")
          message(FATAL_ERROR "${E_TABLE}:${line_no}: export ${name} prints nothing and names no documents")
        endif()
        if(name IN_LIST documented)
          message(FATAL_ERROR "${E_TABLE}:${line_no}: export ${name} has two documents lines")
        endif()
        list(APPEND documented ${name})
        set(documents_key_${name} ${key})
        set(documents_kind_${name} ${write_back})
      elseif(row MATCHES "^demo[ \t]+[a-z_0-9]+\\.[0-9]+([ \t]+[^ \t|]+)*[ \t]*\\|.*[^ \t]")
        # scripts/demo reads these itself.
      else()
        message(FATAL_ERROR "${E_TABLE}:${line_no}: expected 'smoke KEYS | ENDING | OPTIONS', "
                            "'contract KEYS | printed|previewed | FLAGS', 'text-file', 'documents KEY WRITE-BACK' "
                            "or 'demo STAGE.N ... | ARGS', got '${row}'")
      endif()
      continue()
    endif()
    string(STRIP "${row}" row)
    if(row STREQUAL "")
      continue()
    endif()
    if(NOT row MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+([0-9]+)[ \t]+([a-z_]+(\\([A-Za-z_][A-Za-z0-9_]*\\))?)[ \t]+([A-Za-z_][A-Za-z0-9_:]*)([ \t]+([A-Za-z_][A-Za-z0-9_:]*))?$")
      message(FATAL_ERROR "${E_TABLE}:${line_no}: expected 'name ordinal shape routine [registration]', got '${row}'")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(ordinal ${CMAKE_MATCH_2})
    set(shape ${CMAKE_MATCH_3})
    set(routine ${CMAKE_MATCH_5})
    set(registration "${CMAKE_MATCH_7}")
    if(name IN_LIST names)
      message(FATAL_ERROR "${E_TABLE}:${line_no}: export ${name} listed twice")
    endif()
    if(ordinal IN_LIST ordinals)
      message(FATAL_ERROR "${E_TABLE}:${line_no}: ordinal ${ordinal} listed twice")
    endif()
    list(APPEND names ${name})
    list(APPEND ordinals ${ordinal})

    # The routine's namespace and its own name.
    if(routine MATCHES "^(.+)::([A-Za-z_][A-Za-z0-9_]*)$")
      set(ns ${CMAKE_MATCH_1})
      set(fn ${CMAKE_MATCH_2})
    else()
      message(FATAL_ERROR "${E_TABLE}:${line_no}: routine ${routine} must be namespace-qualified")
    endif()

    set(window_type void)
    if(shape MATCHES "^window\\(([A-Za-z_][A-Za-z0-9_]*)\\)$")
      set(window_type ${CMAKE_MATCH_1})
      set(shape window)
      set(params "vorna::${window_type}** form")
      set(args "form")
      set(alias "vorna::exports::Window<vorna::${window_type}>")
      string(APPEND declarations "namespace vorna { class ${window_type}; }\n")
    elseif(shape STREQUAL "connection")
      set(params "std::uintptr_t first, std::uintptr_t handle, std::uintptr_t third")
      set(args "first, handle, third")
      set(alias "vorna::exports::Connection")
    elseif(shape STREQUAL "none")
      set(params "")
      set(args "")
      set(alias "vorna::exports::None")
    elseif(shape MATCHES "^owner_printer(\\(([A-Za-z_][A-Za-z0-9_]*)\\))?$")
      # owner_printer(OwnerType): the owner the host passes is that window (the arguments stay the same).
      if(CMAKE_MATCH_2)
        set(window_type ${CMAKE_MATCH_2})
      endif()
      set(shape owner_printer)
      set(params "vorna::TComponent* owner, vorna::TRDprint* printer")
      set(args "owner, printer")
      set(alias "vorna::exports::OwnerPrinter")
    elseif(shape STREQUAL "slip")
      set(params "vorna::TQuery** slips, vorna::TRDprint** printer")
      set(args "slips, printer")
      set(alias "vorna::exports::Slip")
    elseif(shape STREQUAL "window_request")
      set(params "std::uintptr_t ignored, bool modal")
      set(args "ignored, modal")
      set(alias "vorna::exports::WindowRequest")
    else()
      message(FATAL_ERROR "${E_TABLE}:${line_no}: unknown shape ${shape}")
    endif()

    if(NOT registration STREQUAL "")
      if(NOT shape MATCHES "^(window|owner_printer|slip)$")
        message(FATAL_ERROR "${E_TABLE}:${line_no}: export ${name} prints nothing and registers no layout")
      endif()
      if(NOT registration MATCHES "^.+::[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${E_TABLE}:${line_no}: registration ${registration} must be namespace-qualified")
      endif()
      string(APPEND layouts "VORNA_LAYOUT(${name}, ${registration})\n")
    endif()

    string(APPEND declarations "namespace ${ns} { void ${fn}(${params}); }\n")
    string(APPEND definitions
      "extern \"C\" void ${name}(${params}) { ${routine}(${args}); }\n"
      "static_assert(std::is_same_v<decltype(${name}), ${alias}>);\n")
    string(APPEND xmacro "VORNA_EXPORT(${name}, ${ordinal}, ${shape}, ${window_type}, ${routine})\n")
    vorna_export_table_documents(documents_key_${name} documents_kind_${name} ${shape} ${window_type})
    string(APPEND map_globals "    ${name};\n")
  endforeach()

  # Every export's documents, its documents line over its shape's default.
  set(documents "")
  foreach(name IN LISTS names)
    string(APPEND documents "VORNA_DOCUMENTS(${name}, ${documents_key_${name}}, \"${documents_kind_${name}}\")\n")
  endforeach()

  set(gen ${CMAKE_BINARY_DIR}/generated)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${E_TARGET}_exports.cpp)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${E_TARGET}_exports.map)
  set(inc ${gen}/vorna/${E_INCLUDE_NAME}.inc)
  file(CONFIGURE OUTPUT ${cpp} @ONLY CONTENT
"// Generated from ${E_TABLE}; edit the table, not this file.
#include <cstdint>
#include <type_traits>

#include \"vorna/exports.h\"

${declarations}
${definitions}")
  if(map_globals STREQUAL "")
    set(map_text "{\n  local: *;\n};\n")
  else()
    set(map_text "{\n  global:\n${map_globals}  local: *;\n};\n")
  endif()
  file(CONFIGURE OUTPUT ${map} @ONLY CONTENT "${map_text}")
  file(CONFIGURE OUTPUT ${inc} @ONLY CONTENT "// Generated from ${E_TABLE}: VORNA_EXPORT(name, ordinal, shape, window type, routine)\n${xmacro}")
  file(CONFIGURE OUTPUT ${gen}/vorna/${E_INCLUDE_NAME}_layouts.inc @ONLY
       CONTENT "// Generated from ${E_TABLE}: VORNA_LAYOUT(name, registration)\n${layouts}")
  file(CONFIGURE OUTPUT ${gen}/vorna/${E_INCLUDE_NAME}_text_files.inc @ONLY
       CONTENT "// Generated from ${E_TABLE}: VORNA_TEXT_FILE(name)\n${text_files}")
  file(CONFIGURE OUTPUT ${gen}/vorna/${E_INCLUDE_NAME}_contracts.inc @ONLY
       CONTENT "// Generated from ${E_TABLE}: VORNA_CONTRACT(name, shape, routine, keys, ending, flags)\n${contracts}")
  file(CONFIGURE OUTPUT ${gen}/vorna/${E_INCLUDE_NAME}_documents.inc @ONLY
       CONTENT "// Generated from ${E_TABLE}: VORNA_DOCUMENTS(name, key, write-back)\n${documents}")
  file(CONFIGURE OUTPUT ${gen}/vorna/${E_INCLUDE_NAME}_smoke.table @ONLY
       CONTENT "# Generated from ${E_TABLE}: export | keys | ending | options (host/smoke.h)\n${smoke}")

  target_sources(${E_TARGET} PRIVATE ${cpp})
  target_link_options(${E_TARGET} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
  set_property(TARGET ${E_TARGET} APPEND PROPERTY LINK_DEPENDS ${map})
  add_library(${E_TARGET}_export_table INTERFACE)
  target_include_directories(${E_TARGET}_export_table INTERFACE ${gen} ${PROJECT_SOURCE_DIR}/include)
endfunction()
