#!/usr/bin/env bash
# Builds the browser build into build-web/site: the game's core, the headless device and the
# driver's protocol, the skin and the front ends' runtime (the sources cmake/sources.mk lists)
# compiled to WebAssembly with Debian's emscripten, and the page's own files beside them (the
# DejaVu fonts from the Debian package cut down to the game's characters, as WOFF2, with
# Debian's fonttools and woff2). Nothing is fetched. Objects are kept, so a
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
# The page learns the module's size (its progress bar) from app.js.
cp web/page/index.html web/page/style.css web/page/sounds.js web/page/access.js web/page/manifest.webmanifest "$site/"
sed "s/@WASM_SIZE@/$(stat -c %s "$site/glintmoss.wasm")/" web/page/app.js >"$site/app.js"
rm -f "$site/DejaVuSans.ttf" "$site/DejaVuSans-Bold.ttf"
fonts_made=$site/GlintmossSans-Bold.woff2
if [ ! -f "$fonts_made" ] || [ -n "$(find src web/tools/fonts.py -newer "$fonts_made" -print -quit)" ]; then
  python3 web/tools/fonts.py src "$site"
fi
python3 web/tools/icons.py "$site"
python3 web/tools/worker.py web/page/sw.js "$site"
echo "web: built $site"
