#!/bin/sh
# Builds the SVG checker, regenerates the board sprites, and renders the contact sheets and two mock
# boards (at 100 and at 120 pixels per world unit) into build/art/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out="$repo/build/art"
mkdir -p "$out"
g++ -std=c++20 -O2 -Wall -Wextra -o "$out/svg_contact_sheet" "$here/svg_contact_sheet.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_image)
python3 "$here/make_board_art.py"
sprites="$repo/assets/Sprites/Board"
"$out/svg_contact_sheet" sheet "$sprites" "$out"
"$out/svg_contact_sheet" board "$sprites" "$out/mock_board_100.png" 100
"$out/svg_contact_sheet" board "$sprites" "$out/mock_board_120.png" 120
