# The captions of the first screen's two buttons in each language, as the
# catalogue has them (without the access key mark), for the manual page of a
# build; the text tests compare them with the screen.
set(_marletcal_buttons_English Calibrate Exit)
set(_marletcal_buttons_French  Réglage   Quitter)
set(_marletcal_buttons_German  Justieren Beenden)
set(_marletcal_buttons_Italian Taratura  Esci)
set(_marletcal_buttons_Spanish Calibrar  Salir)
list(GET _marletcal_buttons_${MARLETCAL_LANGUAGE} 0 MARLETCAL_MAN_CALIBRATE)
list(GET _marletcal_buttons_${MARLETCAL_LANGUAGE} 1 MARLETCAL_MAN_QUIT)

# The destination as roff text: a backslash and a minus sign written out.
string(REPLACE "\\" "\\e" MARLETCAL_MAN_DESTINATION "${MARLETCAL_PRINTER_DEVICE}")
string(REPLACE "-" "\\-" MARLETCAL_MAN_DESTINATION "${MARLETCAL_MAN_DESTINATION}")

# The FILES section names files only: the device of a path destination, the
# client files of libcups for a CUPS one; a socket printer reads none.
if(MARLETCAL_PRINTER_DEVICE MATCHES "^/")
  set(MARLETCAL_MAN_FILES ".SH FILES\n.TP\n.I ${MARLETCAL_MAN_DESTINATION}\nthe printer device of this build, \
opened for writing while a pattern prints;\nthe program reads no file of its own and writes nothing else.\n")
elseif(MARLETCAL_PRINTER_DEVICE MATCHES "^(cups|ipps?):")
  set(MARLETCAL_MAN_FILES ".SH FILES\n.TP\n.I /etc/cups/client.conf\n.TQ\n.I ~/.cups/client.conf\n\
the client configuration of libcups: which scheduler to ask.\n")
  if(MARLETCAL_PRINTER_DEVICE STREQUAL "cups:")
    string(APPEND MARLETCAL_MAN_FILES ".TP\n.I /etc/cups/lpoptions\n.TQ\n.I ~/.cups/lpoptions\n\
the default queue, as\n.B lpoptions \\-d\nsets it.\n")
  endif()
  string(APPEND MARLETCAL_MAN_FILES ".PP\nThe program reads no file of its own and writes nothing to disk.\n")
else()
  set(MARLETCAL_MAN_FILES "")
endif()
