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

# The destination, the list of forms and the FILES section, from the
# destination table.
marletcal_destination_manual_page("${MARLETCAL_PRINTER_DEVICE}")
