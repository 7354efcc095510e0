#!/bin/sh
# The package version of a build (debian/build-version): plain for the
# package default, with the language and destination for any other, always a
# valid Debian version below the default's, and never the same for two builds.
#   package_version_test.sh SOURCE_DIR
set -u
script=$1/debian/build-version
failures=0
versions=$(mktemp)
trap 'rm -f "$versions"' EXIT
version_of() {  # language, destination
  MARLETCAL_LANGUAGE=$1 MARLETCAL_PRINTER_DEVICE=$2 sh "$script"
}
expect() {  # language, destination, expected version (a grep -x pattern)
  got=$(version_of "$1" "$2")
  if printf '%s\n' "$got" | grep -Eqx "$3"; then echo "ok:   $1 $2 -> $got"
  else echo "FAIL: $1 $2 -> $got, expected $3"; failures=$((failures + 1)); fi
}
upstream=$(sed -n '1s/^[^ ]* (\([^+~)]*\).*/\1/p' "$1/debian/changelog")

got=$(env -u MARLETCAL_LANGUAGE -u MARLETCAL_PRINTER_DEVICE sh "$script")
if [ "$got" = "$upstream" ]; then echo "ok:   the package default -> $got"
else echo "FAIL: the package default -> $got, expected $upstream"; failures=$((failures + 1)); fi
expect German cups: "$upstream"
expect English /dev/usb/lp0 "$upstream~english\\.usb\\.lp0"
expect German /dev/lp0 "$upstream~german\\.lp0"
expect Spanish cups:Marlet180 "$upstream~spanish\\.cups\\.Marlet180"
expect Italian cups:Marlet_180 "$upstream~italian\\.cups\\.Marlet\\.180\\.[0-9a-f]{8}"

# Destinations that read alike once spelt in a version's letters: each build
# still has a version of its own, and every one is valid.
for language in German French; do
  for destination in cups: cups:Marlet_180 cups:Marlet.180 cups:Marlet-180 cups:Marlet180 /dev/cups \
                     /dev/cups/Marlet180 /dev/lp0 /lp0 /dev/usb/lp0 /dev/usblp0 /dev/usb.lp0 /tmp/x.prn \
                     socket://127.0.0.1:9100 socket://127.0.0.1.9100 socket://127.0.0.1 \
                     'ipp://[::1]:631/printers/q' 'ipps://[::1]:631/printers/q' ipp://host/printers/Q; do
    version=$(version_of "$language" "$destination")
    if ! dpkg --validate-version "$version" 2>/dev/null || printf '%s' "$version" | grep -q -- -; then
      echo "FAIL: $language $destination -> '$version' is no version of a native package"
      failures=$((failures + 1))
    fi
    # apt prefers the default build; any other is a step down from it.
    if [ "$version" != "$upstream" ] && ! dpkg --compare-versions "$version" lt "$upstream"; then
      echo "FAIL: $language $destination -> $version does not sort below $upstream"
      failures=$((failures + 1))
    fi
    printf '%s %s %s\n' "$version" "$language" "$destination" >>"$versions"
  done
done
# Every entry is signed by the Maintainer of debian/control, as build-version
# signs the entries it adds.
maintainer=$(sed -n 's/^Maintainer: //p' "$1/debian/control")
signers=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$1/debian/changelog" | sort -u)
if [ "$signers" = "$maintainer" ]; then echo "ok:   the changelog is signed by the Maintainer"
else echo "FAIL: changelog signed by '$signers', Maintainer '$maintainer'"; failures=$((failures + 1)); fi

same=$(cut -d' ' -f1 "$versions" | sort | uniq -d)
if [ -n "$same" ]; then
  echo "FAIL: builds that share a version:"; grep -F "$same" "$versions"; failures=$((failures + 1))
else
  echo "ok:   $(wc -l <"$versions") builds, as many versions"
fi
[ "$failures" -eq 0 ]
