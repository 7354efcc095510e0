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
grep -qx 'marletcal: Italian, printer /dev/lp0' "$folder/log" ||
  { echo "FAIL: no line saying what was configured"; sed 's/^/  /' "$folder/log"; failures=$((failures + 1)); }

# refused: the argument, then text the refusal must hold. The folder keeps its
# last accepted settings, so the next plain make works.
refused() {
  if $m "$1" >"$folder/log" 2>&1; then
    echo "FAIL: $1 was taken"; failures=$((failures + 1))
  elif ! grep -qF -- "$2" "$folder/log"; then
    echo "FAIL: $1 refused without saying '$2'"; sed 's/^/  /' "$folder/log"; failures=$((failures + 1))
  else
    echo "ok:   $1 refused"
  fi
}
refused LANGUAGE=english 'Write English.'
step Italian /dev/lp0 $m
refused PRINTER_DEVICE=parallel:/dev/lp0 'write /dev/lp0'
step Italian /dev/lp0 $m
refused 'PRINTER_DEVICE=usb://Marlet/180%2B?serial=4711' 'write cups:QUEUE'
step Italian /dev/lp0 $m
# CMake rewraps a message's unindented lines: the refusal's notes come through whole.
refused PRINTER_DEVICE=tcp://printer 'QUEUE letters, digits and . _ - @ +;'
step Spanish cups: $m LANGUAGE=Spanish PRINTER_DEVICE=cups:
# Refused on the first configure: the defaults stand.
rm -rf "$folder/b"
refused 'PRINTER_DEVICE=dnssd://Marlet%20180._pdl-datastream._tcp.local/' 'write cups:QUEUE'
step German /dev/lp0 $m
[ "$failures" -eq 0 ]
