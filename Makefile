# Solvane: `make play` to play, `make test` to run every test.
# Each target installs whatever Debian packages it is missing first
# (scripts/install-deps.sh; `make format` and `make fuzz` add their tools).
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
HEADLESS = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

.PHONY: all deps build play test test-opt fuzz bench format clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	./build/release/app/solvane

# The sanitizer build's suite, then the level check's win rates.
test: deps
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@status=0; $(HEADLESS) ctest --preset test -j $(JOBS) || status=$$?; \
	  printf '\nLevel check: the bot wins each level this often (20 seeded games each)\n'; \
	  grep -ho '\[ win rate \].*' build/test/Testing/Temporary/LastTest.log | sort -u -k7,7 \
	    | sed 's/^\[ win rate \] //'; \
	  exit $$status

# The same suite built optimised, as players get it: faults an optimiser exposes,
# and the long soak (20,000 turns).
test-opt: deps
	@cmake --preset opt >/dev/null
	@cmake --build --preset opt -j $(JOBS)
	@$(HEADLESS) ctest --preset opt -j $(JOBS)

# Every libFuzzer target for FUZZ_SECONDS each (clang, address and
# undefined-behaviour sanitizers).
fuzz:
	@bash scripts/install-deps.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	@bash scripts/install-deps.sh bench
	./build/release/bench/solvane_bench
	bash bench/turn-instructions build/release

format:
	@bash scripts/install-deps.sh tools
	@command -v clang-format >/dev/null 2>&1 || { \
	  echo "make format: clang-format is missing; install it with: scripts/install-deps.sh tools" >&2; \
	  exit 1; }
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
