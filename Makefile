# make test  - install what is missing, build with ASan+UBSan, run every test
# make run   - start the sample store and the hlbb driver against it
# make pictures - redraw the sample shop's pictures (samples/store/pages/img)
# make fuzz  - build the fuzz targets with clang and run each FUZZ_SECONDS (default 60)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: test run build setup configure clean bench fuzz pictures

setup:
	./scripts/setup

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHLBB_SANITIZE=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	./scripts/run-sample --session $(BUILD)

bench: setup
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHLBB_SANITIZE=OFF
	cmake --build build-release -j $(JOBS)
	./build-release/bench/hlbb_bench

pictures: configure
	cmake --build $(BUILD) --target hlbb-sample-pictures
	ASAN_OPTIONS=detect_leaks=0 $(BUILD)/samples/pictures/hlbb-sample-pictures samples/store/pages/img

fuzz: setup
	./scripts/fuzz

clean:
	rm -rf $(BUILD) build-release build-fuzz
