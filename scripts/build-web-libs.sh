#!/usr/bin/env bash
# Builds the libraries of the web build with emscripten, once, from Debian's source packages:
# SDL2, zlib, libpng, libmpg123, SQLite, Expat and nlohmann/json. (SDL_image, which the
# program loads only for a picture that is not a PNG file, is not there: such a picture fails to
# load in a page.) They go to build-web/libs (include/, lib/); a
# library already there is not built again. Usage: build-web-libs.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
top="$PWD/build-web"
sources="$top/sources"
work="$top/libs-build"
prefix="$top/libs"
mkdir -p "$sources" "$work" "$prefix/include" "$prefix/lib"
export NODE_PATH=/usr/share/nodejs

# The source folder of a Debian source package, fetched the first time.
source_dir() {
  local package="$1"
  local dir
  dir="$(find "$sources" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  if [ -z "$dir" ]; then
    if [ ! -d "$top/apt/lists" ] || [ -z "$(ls "$top/apt/lists" 2>/dev/null | grep Sources)" ]; then
      scripts/web-apt.sh update -qq >&2
    fi
    (cd "$sources" && "$OLDPWD/scripts/web-apt.sh" source -qq "$package" >/dev/null 2>&1)
    dir="$(find "$sources" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)"
  fi
  echo "$dir"
}

built() { [ -f "$prefix/.built-$1" ]; }
done_with() { touch "$prefix/.built-$1"; echo "web library built: $1"; }

# A failed step names its log.
step() {
  local log="$1"
  shift
  "$@" >>"$log" 2>&1 || { echo "web library build failed, see $log" >&2; tail -n 20 "$log" >&2; exit 1; }
}

cmake_configure() {
  local name="$1" src="$2"
  shift 2
  rm -f "$work/$name.log"
  step "$work/$name.log" emcmake cmake -S "$src" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
}

cmake_install() {
  step "$work/$1.log" cmake --build "$work/$1" -j "$jobs"
  step "$work/$1.log" cmake --install "$work/$1"
}

cmake_build() {
  cmake_configure "$@"
  cmake_install "$1"
}

if ! built sdl2; then
  cmake_build sdl2 "$(source_dir libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
  done_with sdl2
fi

if ! built zlib; then
  # Compiled file by file, without the gz* file functions that nothing here uses: its CMake
  # build names a Windows resource that Debian's source leaves out.
  src="$(source_dir zlib)"
  mkdir -p "$work/zlib"
  objects=()
  for file in adler32 compress crc32 deflate infback inffast \
    inflate inftrees trees uncompr zutil; do
    step "$work/zlib.log" emcc -O2 -DZ_HAVE_UNISTD_H -c "$src/$file.c" -o "$work/zlib/$file.o"
    objects+=("$work/zlib/$file.o")
  done
  step "$work/zlib.log" emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  done_with zlib
fi

if ! built libpng; then
  cmake_build libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
  done_with libpng
fi

if ! built mpg123; then
  # The decoder library alone, in plain C (no assembly for a processor of its own). CMake
  # cannot read type sizes out of emscripten's output: they are given.
  rm -rf "$work/mpg123"
  cmake_build mpg123 "$(source_dir mpg123)/ports/cmake" -DBUILD_PROGRAMS=OFF \
    -DBUILD_LIBOUT123=OFF -DCPU=generic_fpu -DNETWORK=OFF -DNO_MESSAGES=ON \
    -DCMAKE_PROJECT_INCLUDE="$PWD/cmake/web/mpg123-checks.cmake" \
    -DHAVE_SIZEOF_LONG=TRUE -DSIZEOF_LONG=4 -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8
  done_with mpg123
fi

if ! built expat; then
  cmake_configure expat "$(source_dir expat)/expat" -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
  # The parser tests the value of XML_DTD, which the generated header defines empty.
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$work/expat/expat_config.h"
  cmake_install expat
  done_with expat
fi

if ! built sqlite; then
  # The amalgamation is generated from the source tree with the host's tools, then compiled
  # alone: one thread, no loadable extensions.
  src="$(source_dir sqlite3)"
  mkdir -p "$work/sqlite"
  if [ ! -f "$work/sqlite/sqlite3.c" ]; then
    (cd "$work/sqlite" && step "$work/sqlite.log" "$src/configure" &&
      step "$work/sqlite.log" make sqlite3.c)
  fi
  step "$work/sqlite.log" emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
  step "$work/sqlite.log" emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/"
  done_with sqlite
fi

if ! built nlohmann-json; then
  cp -r "$(source_dir nlohmann-json3)/single_include/nlohmann" "$prefix/include/"
  done_with nlohmann-json
fi
