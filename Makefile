# make run / make test set everything up on a fresh Debian machine.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps configure build run test install bench asan-test fuzz format clean web web-run web-test

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset default > /dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	@build/zibbo --data assets $(ARGS)

test: build
	@cd build && ctest --output-on-failure -j $(JOBS)

# The program in $(PREFIX)/bin, its data in $(PREFIX)/share/zibbo, the desktop entry and icon.
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix $(PREFIX)

bench: build
	@for b in build/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

asan-test: deps
	@cmake --preset asan > /dev/null
	@cmake --build --preset asan -j $(JOBS)
	@cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan-suppressions.txt \
		ctest --output-on-failure -j $(JOBS)

# libFuzzer targets under AddressSanitizer and UBSan, built with clang; each runs a minute
# (FUZZ_SECONDS=600 for longer).
FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/install-deps.sh fuzz
	@cmake --preset fuzz > /dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	@scripts/run-fuzzers.sh $(FUZZ_SECONDS)

# The same program in a browser page, built to WebAssembly by emscripten: build-web/zibbo.html
# and what it loads. The libraries are built once from Debian's source packages, in build-web/.
export NODE_PATH := /usr/share/nodejs
WEB_PORT ?= 8080
# -Os: a smaller download than -O2 (the WebAssembly 15 % smaller) that starts as fast.
WEB_OPTIMIZE ?= -Os
web:
	@scripts/install-deps.sh web
	@scripts/build-web-libs.sh $(JOBS)
	@emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release \
	  -DZIBBO_WEB_OPTIMIZE=$(WEB_OPTIMIZE) > /dev/null
	@cmake --build build-web/cmake -j $(JOBS)

web-run: web
	@python3 tools/serve_web.py --port $(WEB_PORT)

web-test: web
	@python3 tools/web_test.py

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build build-asan build-fuzz build-web
