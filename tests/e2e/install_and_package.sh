#!/usr/bin/env bash
# The installed application and the Debian package, as a packager and a parent meet them.
#  - `cmake --install` into a temporary prefix: the layout, the menu entry (with the program's
#    full path, the prefix being no standard one) in every language, the metadata through
#    `appstreamcli validate --pedantic`, the manual page through `man -l`; the installed demo
#    played from another folder with no --resources; a picture saved where the user's
#    user-dirs.dirs puts the Pictures folder; then the uninstall step leaves no file behind.
#  - the package built by cpack: its files, the program in /usr/games, the font linked from
#    fonts-droid-fallback, the copyright and changelog, hardening, a stripped binary without
#    build paths, lintian with no error or warning (each informational tag left explained),
#    its program run from the unpacked package, its installation resolved by apt-get
#    (simulated: the test does not change the machine).
# usage: install_and_package.sh BUILD_DIR DEMO_SCRIPT APP_ID
set -euo pipefail
build="$1" demo="$2" id="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d /tmp/salon-install-XXXXXX)"
trap 'rm -rf "$work"' EXIT
languages=(fr es de pt_BR zh_CN ja)
fail() { echo "$*"; exit 1; }

# --- the installed layout ---
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in games/salon share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/{48x48,128x128,256x256,512x512}/apps/$id.png share/salon/componet.csv \
         share/salon/demo.script "share/salon/fonts/Marker Felt.ttf" "share/salon/fonts/Marker Felt.LICENSE" \
         share/salon/fonts/DroidSansFallbackFull.LICENSE share/man/man6/salon.6.gz \
         share/doc/salon/copyright share/doc/salon/changelog.Debian.gz; do
    [ -f "$prefix/$f" ] || fail "install: $f is missing"
done
grep -q "SIL OPEN FONT LICENSE Version 1.1" "$prefix/share/salon/fonts/Marker Felt.LICENSE" ||
    fail "install: the OFL font's licence is not beside it"
grep -q "Apache" "$prefix/share/salon/fonts/DroidSansFallbackFull.LICENSE" ||
    fail "install: the fallback font's licence is not beside it"
cjk="$prefix/share/salon/fonts/DroidSansFallbackFull.ttf"
[ -L "$cjk" ] && [ "$(readlink "$cjk")" = /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf ] ||
    fail "install: the CJK font is not a link to fonts-droid-fallback's file"
cmp -s "$demo" "$prefix/share/salon/demo.script" || fail "install: demo.script differs from $demo"

entry="$prefix/share/applications/$id.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=$prefix/games/salon" "$entry" || fail "install: the menu entry does not name $prefix/games/salon"
for key in Name GenericName Comment Keywords; do
    grep -q "^$key=." "$entry" || fail "desktop entry: no $key"
    for l in "${languages[@]}"; do
        grep -q "^$key\[$l\]=." "$entry" || fail "desktop entry: no $key[$l]"
    done
done
grep -qx "Name\[fr\]=Salon de beauté" "$entry" || fail "desktop entry: Name[fr] is not the game's French title"

meta="$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate --pedantic --no-net "$meta" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "metadata: appstreamcli validate --pedantic failed"; }
if grep -E '^[EWIP]: ' "$work/appstream.log"; then fail "metadata: appstreamcli has remarks"; fi
grep -q "<project_license>MIT</project_license>" "$meta" || fail "metadata: no project_license MIT"
for control in touch pointing keyboard; do
    grep -q "<control>$control</control>" "$meta" || fail "metadata: no supported control $control"
done
attributes="$(grep -c "<content_attribute id=" "$meta")"
[ "$attributes" -ge 28 ] || fail "metadata: $attributes OARS attributes, want every one of OARS 1.1 (28)"
if grep "<content_attribute" "$meta" | grep -v ">none</content_attribute>"; then
    fail "metadata: an OARS attribute other than none"
fi
grep -A3 "<release " "$meta" | grep -c "<p>" >/dev/null || fail "metadata: the release has no notes"
for l in "${languages[@]}"; do
    for tag in name summary p; do
        grep -q "<$tag xml:lang=\"$l\">" "$meta" || fail "metadata: no <$tag> in $l"
    done
done

man="$prefix/share/man/man6/salon.6.gz"
MANWIDTH=80 man --warnings -l "$man" >"$work/man.txt" 2>"$work/man.err" || fail "man page: man -l failed"
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man page: warnings"; }
for section in NAME SYNOPSIS OPTIONS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^$section" "$work/man.txt" || fail "man page: no $section"
done
for word in Pinwheel settings.txt salon.log XDG_PICTURES_DIR user-dirs.dirs --headless demo.script; do
    grep -q -- "$word" "$work/man.txt" || fail "man page: says nothing of $word"
done

"$prefix/games/salon" --help >"$work/help.txt"
for word in "saved pictures" settings log; do
    grep -q "^  $word " "$work/help.txt" || fail "--help names no folder for $word"
done

# The program finds share/salon beside its own games/, wherever the prefix is and whatever the
# working folder; the build tree's content is out of its sight. The demo is the installed one.
play() {
    (cd "$work" && "$1" --headless --script "$2/share/salon/demo.script" --shots "$work/shots-$3") | tail -1
    [ -f "$work/shots-$3/02-home.png" ] || fail "$3: the demo drew no home screen"
}
play "$prefix/games/salon" "$prefix" installed
# Japanese words in a dialog (home's exit question) drawn from the linked system font.
printf 'lang ja\nwait 2.9\nkey back\nwait 0.5\nexpect-log "KDDialog::show9"\n' >"$work/ja.script"
(cd "$work" && "$prefix/games/salon" --headless --verbose --script "$work/ja.script" --shots "$work/shots-ja") \
    >"$work/ja.log" 2>&1 || { cat "$work/ja.log"; fail "the installed program failed in Japanese"; }
if grep "cannot load fallback font" "$work/ja.log"; then fail "install: the linked CJK font does not load"; fi

# A parent's desktop that keeps pictures in ~/Bilder (user-dirs.dirs, as xdg-user-dirs writes it):
# the saved picture is there, and nowhere else.
home="$work/home"
mkdir -p "$home/.config"
printf 'XDG_DESKTOP_DIR="$HOME/Schreibtisch"\nXDG_PICTURES_DIR="$HOME/Bilder"\n' >"$home/.config/user-dirs.dirs"
if command -v xdg-user-dir >/dev/null; then
    [ "$(env -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME HOME="$home" xdg-user-dir PICTURES)" = "$home/Bilder" ] ||
        fail "xdg-user-dir reads the test's user-dirs.dirs otherwise"
fi
(cd "$work" && env -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" \
    "$prefix/games/salon" --headless --script "$root/tests/e2e/share_palette.script" --shots "$work/shots-saved") |
    tail -1
saved="$(find "$home" -name '*.jpg' -path '*/Pinwheel/*')"
[ -n "$saved" ] || fail "pictures: nothing saved under $home"
[ "$(dirname "$saved")" = "$home/Bilder/Pinwheel" ] || fail "pictures: saved in $(dirname "$saved"), not ~/Bilder/Pinwheel"
[ ! -e "$home/Pictures" ] || fail "pictures: ~/Pictures was made though user-dirs.dirs names ~/Bilder"
echo "pictures: saved in ~/Bilder/Pinwheel"

# The uninstall step removes every file the install wrote.
cmake --build "$build" --target uninstall >/dev/null
left="$(find "$prefix" -type f -o -type l)"
[ -z "$left" ] || { echo "$left"; fail "uninstall: files left behind"; }
[ ! -e "$prefix/share/salon" ] || fail "uninstall: share/salon left behind"

# --- the Debian package ---
rm -f "$build"/salon_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/salon_*.deb)"
dpkg-deb -c "$deb" >"$work/listing"
awk '{print $6}' "$work/listing" | sed 's|^\./|/|' >"$work/files"
for f in /usr/games/salon /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/icons/hicolor/{48x48,128x128,256x256,512x512}/apps/$id.png /usr/share/salon/componet.csv \
         /usr/share/salon/demo.script /usr/share/salon/fonts/ /usr/share/salon/audio/ /usr/share/man/man6/salon.6.gz \
         /usr/share/doc/salon/copyright /usr/share/doc/salon/changelog.Debian.gz /usr/share/lintian/overrides/salon; do
    grep -qx "$f" "$work/files" || fail "package: $f is missing"
done
if grep -v -e '^/$' -e '^/usr/$' -e '^/usr/games/' -e '^/usr/share/' "$work/files"; then
    fail "package: files outside /usr/games and /usr/share"
fi
# Relative, as Debian links within /usr; from /usr/share/salon/fonts it reaches the system's file.
link="$(sed -n 's|^l.*/usr/share/salon/fonts/DroidSansFallbackFull.ttf -> ||p' "$work/listing")"
[ "$(realpath -m "/usr/share/salon/fonts/$link")" = /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf ] &&
    [ "${link:0:1}" != / ] || fail "package: the CJK font is not a relative link to fonts-droid-fallback's file ($link)"
# No content file of a megabyte or more: the big fonts come from their own packages (the program
# itself, stripped, is about one).
big="$(awk '$3 > 1048576 && $6 ~ /^\.\/usr\/share\// {print $6}' "$work/listing")"
[ -z "$big" ] || fail "package: content files over 1 MB: $big"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "package: section is not games"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "package depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libegl1 libgles2 libc6 fonts-droid-fallback; do
    grep -q "$lib" <<<"$depends" || fail "package: no dependency on $lib"
done
if grep -q libegl-mesa0 <<<"$depends"; then fail "package: libegl-mesa0 is redundant (libegl1 finds Mesa)"; fi
dpkg-deb -f "$deb" Description | awk 'length($0) > 80 { bad = 1; print "long line: " $0 } END { exit bad }' ||
    fail "package: the description has lines over 80 columns"

dpkg-deb -x "$deb" "$work/unpacked"
# A desktop session's PATH may lack /usr/games: the menu names the program by its full path.
grep -qx "Exec=/usr/games/salon" "$work/unpacked/usr/share/applications/$id.desktop" ||
    fail "package: the menu entry does not start /usr/games/salon"
doc="$work/unpacked/usr/share/doc/salon"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" ||
    fail "copyright: not machine-readable (DEP-5)"
for licence in Expat OFL-1.1 Apache-2.0; do
    grep -qx "License: $licence" "$doc/copyright" || fail "copyright: names no $licence"
done
zcat "$doc/changelog.Debian.gz" | sed -n 1p | grep -q "^salon ($(dpkg-deb -f "$deb" Version)) " ||
    fail "changelog: its first entry is not the package's version"

binary="$work/unpacked/usr/games/salon"
# Each listing is read whole first: grep -q ending a pipe early would fail it under pipefail.
readelf -hldSW "$binary" >"$work/elf"
readelf -sW --dyn-syms "$binary" >"$work/symbols"
grep -q "Type: *DYN" "$work/elf" || fail "hardening: not a position-independent executable"
grep -q GNU_RELRO "$work/elf" || fail "hardening: no RELRO"
grep -q "BIND_NOW" "$work/elf" || fail "hardening: no immediate binding (-z now)"
grep -q "__stack_chk_fail" "$work/symbols" || fail "hardening: no stack protector"
grep -q "__[a-z]*_chk@" "$work/symbols" || fail "hardening: no fortified functions"
if grep -q -e " .symtab" -e " .debug_" "$work/elf"; then fail "package: the binary is not stripped"; fi
for path in "$root" "$(cd "$build" && pwd)"; do
    if grep -q -F "$path" "$binary"; then fail "package: the binary holds the build path $path"; fi
done

# Lintian as a distribution runs it: no error and no warning; every informational tag fixed or
# overridden, every override with its reason (an override that no longer matches is a tag too).
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian: errors or warnings"; }
if grep -E "^[EW]: " "$work/lintian.log"; then fail "lintian: errors or warnings"; fi
if grep -E "^I: " "$work/lintian.log"; then fail "lintian: informational tags neither fixed nor overridden"; fi
awk '/^#/ { reason = 1; next } /^[^#[:space:]]/ { if (!reason) { print "no reason: " $0; bad = 1 } reason = 0 }
     END { exit bad }' "$root/packaging/debian/lintian-overrides" || fail "lintian-overrides: an override without a reason"
echo "lintian: clean ($(grep -c "^salon: " "$root/packaging/debian/lintian-overrides") tags overridden, each with its reason)"

play "$binary" "$work/unpacked/usr" unpacked
if command -v apt-get >/dev/null; then
    apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log"; fail "package: apt-get would not install it"; }
    # The same version already installed is as good as a new one.
    grep -q -e "^Inst salon " -e "salon is already the newest version" "$work/apt.log" || { cat "$work/apt.log"; exit 1; }
fi
echo "install and package: ok ($(du -k "$deb" | cut -f1) KB)"
