#!/bin/sh
# The committed reference streams are the ones the program prints today;
# when a change to the program changes them, `make reference` makes them again.
#   streams_are_current.sh REFERENCE_STREAMS REFERENCE_FOLDER
set -u
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$1" "$folder" || exit 1
failures=0
for name in calibration colour inks; do
  if cmp "$folder/$name.bin" "$2/$name.bin"; then
    echo "ok:   $name.bin"
  else
    echo "FAIL: $name.bin is not what the program prints today: run make reference"; failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ]
