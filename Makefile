# Wraps CMake. `make test` is the test command: it installs what is missing, builds and runs every
# test through CTest.
BUILD       ?= build
BUILD_ASAN  ?= build-asan
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build test check bench demo format clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of their own.
check: test
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DBRNX6_SANITIZE=ON -DBRNX6_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# The demo company (two companies, 2025 and 2026) in demo.db, for trying the reports.
demo: configure
	@cmake --build $(BUILD) -j $(JOBS) --target brnx6
	@$(BUILD)/src/host/brnx6 gen --db sqlite:demo.db --force

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN)
