#!/usr/bin/env bash
# Builds the program and starts it on its own program folder (build/home),
# seeded from the built-in data on the first run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" --target quillmark
build="${QUILLMARK_BUILD_DIR:-$root/build}"
home="${QUILLMARK_HOME:-$build/home}"
if [ ! -d "$home/data" ]; then
  mkdir -p "$home"
  cp -r "$root/data" "$home/"
  mkdir -p "$home/reports" "$home/projects"
fi
# Starter files the program only reads, added where an older run's folder lacks them.
for entry in guessfill.ini submitfields.ini startup.htm noload.htm startup.bmp about.bmp help images; do
  [ -e "$home/data/$entry" ] || cp -r "$root/data/$entry" "$home/data/"
done
# The browser engine refuses to start its sandbox as root (containers, CI); a normal user keeps it.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$build/src/quillmark" --home "$home" "$@"
