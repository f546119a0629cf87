#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that the installed program finds its
# libraries beside itself, and that the desktop integration files are in place and valid.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/altimara bin/altimara-cli \
         lib/altimara/altimara lib/altimara/altimara-cli \
         lib/altimara/libVelmoXTImport.so lib/altimara/libantlink.so lib/altimara/libVelmoFirmFlash.so \
         share/applications/altimara.desktop share/mime/packages/altimara.xml \
         share/icons/hicolor/scalable/apps/altimara.svg share/metainfo/com.lunavix.Altimara.metainfo.xml \
         lib/udev/rules.d/60-altimara-ant-usb-sticks.rules; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done

# The link in bin/ must reach the real program, which then reports its version.
version=$("$prefix/bin/altimara-cli" --version) || fail "installed altimara-cli does not run"
[ -n "$version" ] || fail "installed altimara-cli printed no version"

# Every library the program loads by name must sit in the program's own folder.
for lib in VelmoXTImport antlink VelmoFirmFlash; do
  [ "$(dirname "$(readlink -f "$prefix/bin/altimara")")" = "$(dirname "$(readlink -f "$prefix/lib/altimara/lib$lib.so")")" ] ||
    fail "lib$lib.so is not beside the program"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/altimara.desktop" | grep -v ': hint:' | grep . && fail "desktop file"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/com.lunavix.Altimara.metainfo.xml" >/dev/null ||
    fail "AppStream metadata does not validate"
fi
if command -v xmllint >/dev/null; then
  xmllint --noout "$prefix/share/mime/packages/altimara.xml" || fail "MIME package is not well-formed"
fi
echo "installed layout OK"
