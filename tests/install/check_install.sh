#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the desktop files there,
# and starts the installed program offscreen with an empty home: it must find
# its installed data and seed the per-user folder from it, writing nothing
# under the prefix.
# Usage: check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build="$1"
app_id="$2"
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
# Moved after installing: the program must find its data from where it now is.
mv "$work/first" "$work/prefix"
prefix="$work/prefix"

for f in bin/quillmark share/quillmark/data/engines.ini share/quillmark/data/cat.ini \
         share/quillmark/data/help/index.html share/quillmark/data/about.bmp \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/256x256/apps/$app_id.png" \
         "share/icons/hicolor/scalable/apps/$app_id.svg"; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not present: skipped"
fi
if command -v appstreamcli >/dev/null; then
  # --no-net: the tests reach no host but this one.
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli not present: skipped"
fi

home="$work/home"
mkdir -p "$home"
user_data="$home/.local/share/Quillmark/Quillmark"
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
  QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" \
  "$prefix/bin/quillmark" >"$work/run.log" 2>&1 &
pid=$!

# The main window is up once the browser of the start tab has its storage.
for _ in $(seq 1 600); do
  kill -0 "$pid" 2>/dev/null || fail "the installed program stopped: $(cat "$work/run.log")"
  [ -f "$user_data/data/engines.ini" ] && [ -d "$user_data/browser" ] && break
  sleep 0.1
done
[ -f "$user_data/data/engines.ini" ] || fail "per-user data not seeded"
[ -d "$user_data/browser" ] || fail "main window did not come up"
cmp -s "$prefix/share/quillmark/data/engines.ini" "$user_data/data/engines.ini" || fail "seeded catalogue differs"
[ -f "$user_data/data/help/index.html" ] || fail "help pages not seeded"
for d in reports projects; do
  [ -d "$user_data/$d" ] || fail "no $d folder in the per-user folder"
done
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
written="$(find "$prefix" -newer "$work/install.log" ! -type d | head -5)"
[ -z "$written" ] || fail "written under the prefix: $written"
for d in reports projects; do
  [ ! -e "$prefix/$d" ] && [ ! -e "$prefix/bin/$d" ] || fail "$d made under the prefix"
done
echo "installed program found its data in $prefix"
