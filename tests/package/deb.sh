#!/usr/bin/env bash
# The Debian package of the build: made with CPack into a scratch folder, its control data
# names the Qt libraries, it holds every installed file (the language files complete),
# and unpacked with dpkg -x its kardenza-cli deals exactly as the build's own. Exit 77 without dpkg-deb.
set -uo pipefail

build=${1:?usage: deb.sh BUILD-DIR KARDENZA-CLI}
cli=${2:?usage: deb.sh BUILD-DIR KARDENZA-CLI}

command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg -x "$deb" "$work/root" || fail "dpkg -x"
root="$work/root/usr"
for f in bin/kardenza bin/kardenza-cli share/applications/kardenza.desktop \
         share/metainfo/example.kardenza.Kardenza.metainfo.xml share/icons/hicolor/scalable/apps/kardenza.svg \
         share/kardenza/help/contents.html share/kardenza/help/208.html share/kardenza/help/22.html \
         share/kardenza/help/402.html share/kardenza/lang/deutsch.lng share/kardenza/lang/francais.lng; do
  [ -s "$root/$f" ] || fail "the package lacks $f"
done
# The modules, where the program looks for them from its bin folder.
for name in kardenza-audio.so kardenza-charts.so; do
  module=$(cd "$root" && find . -path "*/kardenza/$name" | head -1)
  [ -n "$module" ] || fail "the package lacks the module $name"
  case "$module" in ./lib/kardenza/*|./lib/*-linux-gnu/kardenza/*) ;; *) fail "the module $name lies at $module" ;; esac
done
# The language files are the program's own format, complete for the program in the package.
for lng in "$root"/share/kardenza/lang/*.lng; do
  [ "$(head -c 2 "$lng")" = LF ] || fail "$lng is no language file"
  "$root/bin/kardenza-cli" lang-check "$lng" >"$work/lang.json" || fail "lang-check $lng: $(cat "$work/lang.json")"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/kardenza.png"
  [ -s "$png" ] || fail "the package lacks the ${size}x${size} icon"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/kardenza.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/example.kardenza.Kardenza.metainfo.xml" ||
    fail "appstreamcli validate"
fi

"$root/bin/kardenza-cli" deal 108 1 >"$work/unpacked.json" || fail "the unpacked kardenza-cli failed"
"$cli" deal 108 1 >"$work/built.json" || fail "the built kardenza-cli failed"
cmp -s "$work/unpacked.json" "$work/built.json" || fail "the unpacked kardenza-cli deals differently"
grep -q '"game": *108' "$work/unpacked.json" || fail "no deal of game 108: $(head -c 200 "$work/unpacked.json")"
echo "PASS: $(basename "$deb"), Depends: $depends"
