#!/usr/bin/env bash
# Builds the browser build into build-web/site: the game's core, the headless device and the
# driver's protocol, the skin and the front ends' runtime (the sources cmake/sources.mk lists)
# compiled to WebAssembly with Debian's emscripten, and the page's own files beside them (the
# DejaVu fonts copied from the Debian package). Nothing is fetched. Objects are kept, so a
# second build compiles only what changed.
#   web/build.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-$root/build-web}
site=$out/site
obj=$out/obj
mkdir -p "$obj" "$site" "$out/gen/content"
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# The compiled-in content: the native generator turns the phrase files into a C++ source.
gen=$out/content-gen
if [ ! -x "$gen" ] || [ tools/content_gen.cpp -nt "$gen" ]; then
  c++ -std=c++20 -O1 -o "$gen" tools/content_gen.cpp
fi
"$gen" src/content/data/manifest.txt "$out/gen/content_data.tmp.cpp"
cmp -s "$out/gen/content_data.tmp.cpp" "$out/gen/content_data.cpp" ||
  mv "$out/gen/content_data.tmp.cpp" "$out/gen/content_data.cpp"
rm -f "$out/gen/content_data.tmp.cpp"

mkdir -p "$out/include" && ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
make -s -C web -j"$jobs" OUT="$out"

# The page's own files, the fonts and the icons.
cp web/page/index.html web/page/style.css web/page/app.js web/page/manifest.webmanifest "$site/"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$site/"
python3 web/tools/icons.py "$site"
python3 web/tools/worker.py web/page/sw.js "$site"
echo "web: built $site"
