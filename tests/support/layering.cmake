# Checks the include lines of the print engine, the print families, the host side and the platform against the
# layering: the engine sees the platform and shell; a family sees the engine, printing/common, shell and the
# platform, never another family's files; the host and the platform as below. Tests and fixtures may reach a little
# more (each side's `tests` list). Run as: cmake -DSOURCE_DIR=... -P this.
set(faults "")

# Every include of the files under `root` must start with one of `allowed`, or, in a test or a fixture, of `tests`.
function(check_includes root allowed tests)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${root}/*.h" "${SOURCE_DIR}/${root}/*.cpp")
  foreach(file IN LISTS files)
    get_filename_component(name "${file}" NAME)
    set(prefixes ${allowed})
    if(name MATCHES "_test\\.cpp$" OR name MATCHES "fixture\\.h$")
      list(APPEND prefixes ${tests})
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" path "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS prefixes)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
        list(APPEND faults "${rel}: #include \"${path}\"")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(dir engine common outgoing standalone returns certificates)
  set(allowed "platform/" "shell/" "vorna/" "printing/${dir}/")
  if(NOT dir STREQUAL "engine")
    list(APPEND allowed "printing/engine/")
    if(NOT dir STREQUAL "common")
      list(APPEND allowed "printing/common/")
    endif()
  endif()
  check_includes("printing/${dir}" "${allowed}" "host/;tests/support/")
endforeach()
# The host side uses the public headers like any host, its own files and the platform it links; the platform uses
# nothing above it. Tests may also reach tests/support (and the host's schema, which a platform test runs on).
# shell/settings.h is the deployment settings file, which the host program and the library read alike.
check_includes(host "platform/;vorna/;host/;shell/settings.h" "tests/support/;orders/")
check_includes(platform "platform/;vorna/" "tests/support/;host/schema/")

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes across the layering:\n  ${text}")
endif()
message(STATUS "layering: every include of printing/, host/ and platform/ stays in its layer")
