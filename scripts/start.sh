#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
build -DVELMORA_TESTS=OFF
root="${VELMORA_ROOT:-$HOME/Velmora}"
if [ -x build/bin/velmora-neue-datenbank ] && [ ! -e "$root/KORVIS_Daten.mdb" ]; then
    mkdir -p "$root"
    build/bin/velmora-neue-datenbank "$root"
fi
exec build/bin/velmora
