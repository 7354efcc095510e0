# The program's main built once more for another printer destination (the
# printers the tests and the benchmark set up themselves): a generated
# printer_device_path.h of its own, with the caller's
# MARLETCAL_PRINTER_TIMEOUT_MS, in a folder named after the program.
function(marletcal_program_for_destination name destination)
  marletcal_check_printer_destination("${destination}")
  set(MARLETCAL_PRINTER_DEVICE ${destination})
  configure_file(${PROJECT_SOURCE_DIR}/src/session/printer_device_path.h.in
    ${CMAKE_CURRENT_BINARY_DIR}/${name}-generated/session/printer_device_path.h @ONLY)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/src/main.cpp)
  target_include_directories(${name} BEFORE PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}-generated)
  target_link_libraries(${name} PRIVATE marletcal_core marletcal_warnings)
  target_link_options(${name} PRIVATE -Wl,--as-needed)
endfunction()
