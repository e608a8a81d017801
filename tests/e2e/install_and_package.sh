#!/usr/bin/env bash
# The installed application: `cmake --install` into a temporary prefix, both validators on the
# menu entry and the metadata, the headless demo played by the installed program from another
# folder with no --resources; then the Debian package: built by cpack, its file list and
# dependencies checked, its program run from the unpacked package, and its installation
# resolved by apt-get (simulated: the test does not change the machine).
# usage: install_and_package.sh BUILD_DIR DEMO_SCRIPT APP_ID
set -euo pipefail
build="$1" demo="$2" id="$3"
work="$(mktemp -d /tmp/salon-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/salon share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/{48x48,128x128,256x256,512x512}/apps/$id.png share/salon/componet.csv; do
    [ -f "$work/prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml"

# The program finds share/salon beside its own bin/, wherever the prefix is and whatever the
# working folder; the build tree's content is out of its sight.
play() {
    (cd "$work" && "$1" --headless --script "$demo" --shots "$work/shots-$2") | tail -1
    [ -f "$work/shots-$2/02-home.png" ] || { echo "$2: the demo drew no home screen"; exit 1; }
}
play "$work/prefix/bin/salon" installed

(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/salon_*.deb)"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/salon /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/icons/hicolor/{48x48,128x128,256x256,512x512}/apps/$id.png /usr/share/salon/componet.csv \
         /usr/share/salon/fonts/ /usr/share/salon/audio/; do
    grep -qx "$f" "$work/files" || { echo "package: $f is missing"; exit 1; }
done
if grep -v -e '^/$' -e '^/usr/$' -e '^/usr/bin/' -e '^/usr/share/' "$work/files"; then
    echo "package: files outside /usr/bin and /usr/share"
    exit 1
fi
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libegl1 libgles2 libc6; do
    grep -q "$lib" <<<"$depends" || { echo "package: no dependency on $lib (shlibdeps)"; exit 1; }
done
dpkg-deb -x "$deb" "$work/unpacked"
play "$work/unpacked/usr/bin/salon" unpacked
if command -v apt-get >/dev/null; then
    apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log"; echo "package: apt-get would not install it"; exit 1; }
    grep -q "^Inst salon " "$work/apt.log" || { cat "$work/apt.log"; exit 1; }
fi
echo "install and package: ok ($(du -k "$deb" | cut -f1) KB)"
