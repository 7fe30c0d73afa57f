# Thin wrapper over CMake.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test test-slow test-sanitize fuzz fuzz-run clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Build and start the engine.
run: build
	./$(BUILD)/korvatii

# Build and run every quick test.
test: build
	cd $(BUILD) && ctest -L quick --output-on-failure -j $(JOBS)

# Deep perft tables and other slow suites.
test-slow: build
	cd $(BUILD) && ctest -L slow --output-on-failure -j $(JOBS)

# The quick tests under AddressSanitizer and UBSan.
test-sanitize:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAT_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest -L quick --output-on-failure -j $(JOBS)

# The fuzz targets (clang with libFuzzer, AddressSanitizer and UBSan).
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKORVAT_FUZZ=ON
	cmake --build build-fuzz --target korvat_fuzz -j $(JOBS)

# Every fuzz target for FUZZ_TIME seconds.
FUZZ_TIME ?= 60
fuzz-run: fuzz
	fuzz/run $(FUZZ_TIME)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
