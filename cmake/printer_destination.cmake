# The printer destination the build names (MARLETCAL_PRINTER_DEVICE), judged
# by a small program built here from the program's own table of forms
# (src/printer/transport/destination_forms.h): the configure step takes
# exactly what the program parses, refuses anything else with the forms it
# takes, and the manual page lists them. Built again when its sources are newer.
set(_marletcal_destination_sources
  ${PROJECT_SOURCE_DIR}/cmake/destination_check.cpp
  ${PROJECT_SOURCE_DIR}/src/printer/transport/printer_destination.cpp
  ${PROJECT_SOURCE_DIR}/src/printer/transport/destination_listing.cpp)
set(MARLETCAL_DESTINATION_CHECK ${PROJECT_BINARY_DIR}/destination-check/destination_check)

function(marletcal_build_destination_check)
  # The table's own files make CMake configure again; a device header it
  # includes only rebuilds the program at the next configure.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${_marletcal_destination_sources} ${PROJECT_SOURCE_DIR}/src/printer/transport/destination_forms.h
    ${PROJECT_SOURCE_DIR}/src/printer/transport/destination_listing.h
    ${PROJECT_SOURCE_DIR}/src/printer/transport/printer_destination.h)
  file(GLOB _headers ${PROJECT_SOURCE_DIR}/src/printer/transport/*.h ${PROJECT_SOURCE_DIR}/src/session/*.h
    ${PROJECT_SOURCE_DIR}/src/catalogue/messages/*.h)
  set(_stale FALSE)
  foreach(_file IN LISTS _marletcal_destination_sources _headers)
    if("${_file}" IS_NEWER_THAN "${MARLETCAL_DESTINATION_CHECK}")  # also when it is missing
      set(_stale TRUE)
    endif()
  endforeach()
  if(NOT _stale)
    return()
  endif()
  get_filename_component(_folder "${MARLETCAL_DESTINATION_CHECK}" DIRECTORY)
  file(MAKE_DIRECTORY "${_folder}")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} -std=c++20 -I${PROJECT_SOURCE_DIR}/src
      ${_marletcal_destination_sources} -o "${MARLETCAL_DESTINATION_CHECK}.new"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "The destination check (cmake/destination_check.cpp) did not build:\n${_output}")
  endif()
  file(RENAME "${MARLETCAL_DESTINATION_CHECK}.new" "${MARLETCAL_DESTINATION_CHECK}")
endfunction()
marletcal_build_destination_check()

# What the destination check's `command` says about `value`, in `out`; stops
# the configure step should it fail. The value is passed whole, a ; in it too.
function(marletcal_ask_destination_check out command value)
  execute_process(COMMAND "${MARLETCAL_DESTINATION_CHECK}" ${command} "${value}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _said ERROR_VARIABLE _error)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${MARLETCAL_DESTINATION_CHECK} ${command}: ${_result}\n${_said}${_error}")
  endif()
  set(${out} "${_said}" PARENT_SCOPE)
endfunction()

# Stops the configure step for a value no form takes, naming the forms; the
# refusal's lines after the first are indented, which CMake prints as they
# are.
function(marletcal_check_printer_destination value)
  execute_process(COMMAND "${MARLETCAL_DESTINATION_CHECK}" check "${value}"
    RESULT_VARIABLE _result OUTPUT_VARIABLE _said ERROR_VARIABLE _error)
  if(_result EQUAL 1)
    message(FATAL_ERROR "${_said}")
  elseif(NOT _result EQUAL 0)
    message(FATAL_ERROR "${MARLETCAL_DESTINATION_CHECK} check: ${_result}\n${_said}${_error}")
  endif()
endfunction()

# The manual page's parts for a build for `value`: the destination as roff
# text, the list of forms, the FILES section (empty when a build reads none).
function(marletcal_destination_manual_page value)
  marletcal_ask_destination_check(_text man-text "${value}")
  marletcal_ask_destination_check(_forms man-forms "${value}")
  marletcal_ask_destination_check(_files man-files "${value}")
  set(MARLETCAL_MAN_DESTINATION "${_text}" PARENT_SCOPE)
  set(MARLETCAL_MAN_DESTINATION_FORMS "${_forms}" PARENT_SCOPE)
  set(MARLETCAL_MAN_FILES "${_files}" PARENT_SCOPE)
endfunction()
