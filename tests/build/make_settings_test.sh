#!/bin/sh
# The build folder keeps its settings: each step runs `make configure` on one
# fresh folder with the given arguments, then reads the language and the
# printer device back from its CMake cache.
set -u
# Not the settings of a make that runs these tests.
unset MAKEFLAGS MFLAGS MAKELEVEL LANGUAGE
source_dir=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

cached() {
  sed -n "s/^$1:STRING=//p" "$folder/b/CMakeCache.txt"
}

# step: expected language, expected device, then the command (a make call).
step() {
  language=$1 device=$2
  shift 2
  if ! "$@" >"$folder/log" 2>&1; then
    echo "FAIL: $*: configure failed"; sed 's/^/  /' "$folder/log"; failures=$((failures + 1)); return
  fi
  got="$(cached MARLETCAL_LANGUAGE) | $(cached MARLETCAL_PRINTER_DEVICE)"
  if [ "$got" = "$language | $device" ]; then
    echo "ok:   $* -> $got"
  else
    echo "FAIL: $* -> $got, expected $language | $device"; failures=$((failures + 1))
  fi
}
odd='/tmp/printer'"'"'s $HOME queue'
m="make --no-print-directory -C $source_dir configure BUILD_DIR=$folder/b"
step German /dev/lp0 $m
step English /dev/usb/lp0 $m LANGUAGE=English PRINTER_DEVICE=/dev/usb/lp0
step English /dev/usb/lp0 $m
step French /dev/usb/lp0 $m LANGUAGE=French
step French "$odd" $m "PRINTER_DEVICE=$odd"
step French "$odd" env LANGUAGE=en_US:en $m
step Italian /dev/lp0 $m LANGUAGE=Italian PRINTER_DEVICE=/dev/lp0
if $m LANGUAGE=english >"$folder/log" 2>&1; then
  echo "FAIL: LANGUAGE=english was taken"; failures=$((failures + 1))
else
  echo "ok:   LANGUAGE=english refused"
fi
[ "$failures" -eq 0 ]
