# Wraps CMake. `make test` is the test command: it installs what is missing, builds and runs every
# test through CTest.
BUILD       ?= build
BUILD_ASAN  ?= build-asan
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX      ?= /usr/local

.PHONY: all setup configure build test sanitize fuzz check bench demo pictures install format clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again, built by clang under AddressSanitizer and UndefinedBehaviorSanitizer in a build
# of its own (the command-line and desktop tests run the sanitized programs).
sanitize: setup
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DBRNX6_SANITIZE=ON -DBRNX6_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The fuzz harnesses of tests/fuzz (clang's libFuzzer, under the same sanitizers), in a build of
# their own that instruments the code they reach, each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
BUILD_FUZZ ?= build-fuzz
fuzz: setup
	@cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DBRNX6_SANITIZE=ON -DBRNX6_FUZZ=ON -DBRNX6_FUZZ_SECONDS=$(FUZZ_SECONDS) \
	  -DBRNX6_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_literal fuzz_numbers fuzz_criteria
	@cd $(BUILD_FUZZ) && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -R '^fuzz_'

check: test sanitize fuzz

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# The demo company (two companies, 2025 and 2026) in demo.db, written when it is not there yet,
# the settings of brnx6.INI that name it (when there is none), and its first report: the trial
# balance of company "01" for 2025, as PDF and as the text file of the "Archivo" destination, in
# out/ (scripts/demo.sh).
demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target brnx6
	@scripts/demo.sh $(BUILD)/src/host/brnx6

# docs/pages/: page 1 of one report of each family on a small demo company, at 60 dots per inch.
pictures: configure
	@cmake --build $(BUILD) -j $(JOBS) --target brnx6
	@scripts/docs-pictures.sh $(BUILD)

# The programs, the library with its header and pkg-config file, the help texts, the desktop entry
# and icon, the manual pages and the bash completion, under PREFIX.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
