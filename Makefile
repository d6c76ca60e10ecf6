# Entry points: make run, make test, make bench, make soak, make fuzz, make install, make package.
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
SOAK_DIR ?= build-soak
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
# How long `make soak` and each target of `make fuzz` run. `make test` fuzzes each briefly:
# a fixed number of inputs from a fixed seed, so the same tree tests the same inputs on
# every machine (the seconds only cap a very slow one).
SECONDS ?= 60
FUZZ_BRIEF_RUNS ?= 5000
FUZZ_BRIEF_SECONDS ?= 120

.PHONY: all deps configure build run test test-asan test-fuzz soak fuzz fuzz-build bench install package clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Every suite with the short soak, then every fuzz target briefly, then the core tests and
# the short soak again under AddressSanitizer + UBSan.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-fuzz
	@$(MAKE) --no-print-directory test-asan

# -O1 with line tables only: half the compile time of -O2 -g, stack traces keep their lines.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
	  -DKARDENZA_SANITIZE=address,undefined -DKARDENZA_WITH_UI=OFF -DKARDENZA_WITH_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DKARDENZA_FUZZ=ON -DKARDENZA_FUZZ_SECONDS=$(FUZZ_SECONDS) \
	  -DKARDENZA_FUZZ_RUNS=$(FUZZ_RUNS) $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# The executions of every target are listed after the run, whether it passed or not.
test-fuzz:
	@$(MAKE) --no-print-directory fuzz-build FUZZ_SECONDS=$(FUZZ_BRIEF_SECONDS) FUZZ_RUNS=$(FUZZ_BRIEF_RUNS)
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS) -L fuzz; status=$$?; cat tests/fuzz/work/logs/*.txt; exit $$status

# `make fuzz SECONDS=N`: every target for N seconds, all at once; the corpus grows from run to run.
fuzz:
	@$(MAKE) --no-print-directory fuzz-build FUZZ_SECONDS=$(SECONDS) FUZZ_RUNS=0
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS) -L fuzz; status=$$?; cat tests/fuzz/work/logs/*.txt; exit $$status

# `make soak SECONDS=N`: random play on every built game for N seconds on every core.
soak: deps
	cmake -S . -B $(SOAK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARDENZA_WITH_UI=OFF -DKARDENZA_WITH_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SOAK_DIR) -j $(JOBS) --target kardenza-soak kardenza-cli
	$(SOAK_DIR)/tests/soak/kardenza-soak --seconds $(SECONDS) --jobs $(JOBS) $(SOAK_ARGS)

$(RELEASE_DIR)/build.ninja:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARDENZA_WITH_BENCH=OFF $(CMAKE_FLAGS)

run: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target game
	$(RELEASE_DIR)/src/app/kardenza $(ARGS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" --benchmark_counters_tabular=true || exit 1; fi; \
	done
	bash bench/freecell-vs-fc-solve.sh build-bench/tools/cli/kardenza-cli 1 1000

# The program, its help, language files, desktop entry, icons and metainfo under PREFIX;
# DESTDIR is honoured.
install: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target game kardenza-cli help_pages app_icons language_files
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

# A Debian package of the same files under /usr, in the build folder.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) build-bench $(ASAN_DIR) $(FUZZ_DIR) $(SOAK_DIR)
