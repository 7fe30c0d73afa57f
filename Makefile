# Thin wrapper over CMake.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test test-slow test-sanitize fuzz fuzz-run clean

all: build

# The Release build is optimised with profile feedback: an instrumented
# build of the benchmark program in $(BUILD)/training runs
# bench/profile-training, whose profile the real build then uses. The
# training runs again whenever the instrumented program changes. PGO=0
# builds without it.
PGO ?= 1
PROFILE_DIR = $(abspath $(BUILD))/profile
TRAINING = $(BUILD)/training
ifeq ($(PGO),1)
PROFILE_FLAGS = -DKORVAT_PROFILE=use -DKORVAT_PROFILE_DIR=$(PROFILE_DIR)
else
PROFILE_FLAGS = -DKORVAT_PROFILE=
endif

build:
ifeq ($(PGO),1)
	cmake -S . -B $(TRAINING) -DCMAKE_BUILD_TYPE=Release -DKORVAT_PROFILE=generate \
	  -DKORVAT_PROFILE_DIR=$(PROFILE_DIR) > /dev/null
	cmake --build $(TRAINING) -j $(JOBS) --target korvat-bench
	@if [ ! -f $(PROFILE_DIR)/trained ] || [ $(TRAINING)/korvat-bench -nt $(PROFILE_DIR)/trained ]; then \
	  echo "Profile training run"; \
	  rm -f $(PROFILE_DIR)/*.gcda; \
	  bench/profile-training $(TRAINING)/korvat-bench > /dev/null && touch $(PROFILE_DIR)/trained; \
	fi
endif
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(PROFILE_FLAGS) > /dev/null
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
