# Solvane: `make play` to play, `make test` to run every test.
# Both install whatever Debian packages are missing first.
JOBS ?= $(shell nproc)

.PHONY: all deps build play test bench format clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	./build/release/app/solvane

test: deps
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --preset test -j $(JOBS)

bench: build
	./build/release/bench/solvane_bench

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
