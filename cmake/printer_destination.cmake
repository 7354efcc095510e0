# The printer destination the build names (MARLETCAL_PRINTER_DEVICE): stops
# the configure step with the forms it takes for anything else. Included by
# the project, and run on its own by the tests:
#   cmake -DMARLETCAL_PRINTER_DEVICE=... -P cmake/printer_destination.cmake
function(marletcal_check_printer_destination value)
  set(_host "(\\[[0-9A-Fa-f.]*:[0-9A-Fa-f:.]*\\]|[A-Za-z0-9._-]+)")
  set(_queue "[A-Za-z0-9_.@+-]")
  set(_port "")
  if(value MATCHES "^/." AND NOT value MATCHES "[\"\\\n\r\t]")
    # A quote, backslash or line break would have to be escaped in the program,
    # the manual page and the package's rules alike: no device needs one.
    return()
  elseif(value MATCHES "^socket://${_host}(:([0-9]+))?/?$")
    set(_port "${CMAKE_MATCH_3}")
  elseif(value MATCHES "^cups:${_queue}*$" AND NOT value MATCHES "^cups:.{128}")
    return()
  elseif(value MATCHES "^ipps?://[^/]*/.{1023}" OR value MATCHES "/\\.\\.?(/|$)")
    set(_port "bad")
  elseif(value MATCHES "^ipps?://${_host}(:([0-9]+))?(/[A-Za-z0-9_.@+~-]+)+$")
    # Any resource: an IPP printer's own (/ipp/print) or a server's queue or
    # class (/printers/QUEUE, /classes/CLASS); no . or .. segment.
    set(_port "${CMAKE_MATCH_3}")
  else()
    set(_port "bad")
  endif()
  if(_port STREQUAL "" OR (_port MATCHES "^[0-9]+$" AND _port GREATER 0 AND _port LESS 65536))
    return()
  endif()
  # The device URIs of CUPS queues, as lpstat -v shows them: the queue is what works.
  set(_instead "")
  if(value MATCHES "^parallel:(/dev/[^\"\\]+)$")
    set(_instead "This is the device of a CUPS queue: write ${CMAKE_MATCH_1}, or cups:QUEUE for the queue.\n")
  elseif(value MATCHES "^(usb|lpd|dnssd|smb)://")
    set(_instead "This is the device of a CUPS queue: write cups:QUEUE with that queue's name.\n")
  endif()
  message(FATAL_ERROR
    "MARLETCAL_PRINTER_DEVICE is '${value}', but it must be one of:\n"
    "  /absolute/path                     a device node, file or FIFO (/dev/lp0, /dev/usb/lp0), no quote or backslash\n"
    "  socket://HOST[:PORT]               a raw TCP printer or print server (port 9100 unless given)\n"
    "  cups:QUEUE                         a queue of the local CUPS scheduler (lpstat -v lists them)\n"
    "  cups:                              the CUPS default destination (lpoptions -d)\n"
    "  ipp://HOST[:PORT]/RESOURCE         an IPP printer (ipp://HOST/ipp/print) or a queue on a print server\n"
    "                                     (ipp://HOST/printers/QUEUE); ipps:// encrypted\n"
    "HOST is a name, an IPv4 address or a bracketed IPv6 address; QUEUE letters, digits and . _ - @ +;\n"
    "RESOURCE /-separated parts of those characters and ~, none of them . or ..\n"
    "${_instead}"
    "For what lpstat -v shows as a printer's device:\n"
    "  usb://... lpd://... dnssd://... smb://...   cups:QUEUE, QUEUE the name after \"device for\"\n"
    "  parallel:/dev/lpN                          /dev/lpN")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  marletcal_check_printer_destination("${MARLETCAL_PRINTER_DEVICE}")
  message(STATUS "accepted")
endif()
