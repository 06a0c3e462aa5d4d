# make test     - install what is missing, build with ASan+UBSan (clang), run every test
# make release  - the optimised build (build-release) without the tests, as a packager makes it
# make gcc-tests - GCC reads every test file with the optimised build's flags (CI does), making no code
# make bench    - the release build, then the benchmarks and the whole-process timings
#                 (BENCH_BEFORE=DIR: the optimised build of another tree reads the same pages)
# make run      - start the sample store and the hlbb driver against it
# make pictures - redraw the sample shop's pictures (samples/store/pages/img)
# make fuzz     - build the fuzz targets with clang and run each FUZZ_SECONDS (default 60)
BUILD ?= build
RELEASE ?= build-release
JOBS ?= $(shell nproc)

.PHONY: test run build setup configure clean release gcc-tests bench fuzz pictures

setup:
	./scripts/setup

# The sanitizer build is clang's: it compiles it in about half of GCC's time,
# links with lld and keeps line tables only, enough for the sanitizers'
# reports. The optimised build below is GCC's, so CI hears both compilers.
TEST_CXX ?= clang++
TEST_CC ?= clang
configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHLBB_SANITIZE=ON \
	  -DCMAKE_CXX_COMPILER=$(TEST_CXX) -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
	  -DCMAKE_C_COMPILER=$(TEST_CC) -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only \
	  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	./scripts/run-sample --session $(BUILD)

# Warnings are errors here as in the test build: CI runs this after the tests,
# and then gcc-tests, so GCC hears every file of the project.
RELEASE_CXX ?= g++
RELEASE_CC ?= gcc
release: setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHLBB_SANITIZE=OFF -DHLBB_TESTS=OFF \
	  -DCMAKE_CXX_COMPILER=$(RELEASE_CXX) -DCMAKE_C_COMPILER=$(RELEASE_CC)
	cmake --build $(RELEASE) -j $(JOBS)

# The test files through GCC's front end, with the optimised build's flags:
# what GCC refuses in a test stops CI, for a third of the cost of compiling
# them (the sanitizer build compiles and runs them). Only the tests' objects
# are asked for, each read by scripts/syntax-only; nothing is linked.
GCC_TESTS ?= build-gcc-tests
gcc-tests: setup
	cmake -S . -B $(GCC_TESTS) -G Ninja -DCMAKE_BUILD_TYPE=Release -DHLBB_SANITIZE=OFF -DHLBB_TESTS=ON \
	  -DCMAKE_CXX_COMPILER=$(RELEASE_CXX) -DCMAKE_C_COMPILER=$(RELEASE_CC) -DHLBB_SYNTAX_ONLY=ON
	ninja -C $(GCC_TESTS) -j $(JOBS) $$(ninja -C $(GCC_TESTS) -t targets all | sed -n 's/^\(tests\/[^:]*\.o\): .*/\1/p')

bench: release
	@[ -x $(RELEASE)/bench/hlbb_bench ] || { echo "make bench: hlbb_bench was left out (see cmake's message)" >&2; exit 2; }
	./$(RELEASE)/bench/hlbb_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bench/launch $(RELEASE)
	bench/purchase $(RELEASE)
	bench/reply-cost $(RELEASE)
	bench/page-cost $(RELEASE) 3 $(BENCH_BEFORE)

pictures: configure
	cmake --build $(BUILD) --target hlbb-sample-pictures
	ASAN_OPTIONS=detect_leaks=0 $(BUILD)/samples/pictures/hlbb-sample-pictures samples/store/pages/img

fuzz: setup
	./scripts/fuzz

clean:
	rm -rf $(BUILD) $(RELEASE) $(GCC_TESTS) build-fuzz
