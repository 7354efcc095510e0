# Two entry points: `make run` builds and starts the program, `make test`
# builds and runs every test. Both first install what is missing.
BUILD_DIR      ?= build
LANGUAGE       ?= German
PRINTER_DEVICE ?= /dev/lp0
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)

CMAKE_FLAGS = -DMARLETCAL_LANGUAGE=$(LANGUAGE) -DMARLETCAL_PRINTER_DEVICE=$(PRINTER_DEVICE)

.PHONY: all deps configure build run test test-sanitize fuzz clean

all: build

deps:
	@sh scripts/ensure-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/marletcal

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer (g++), in a
# build folder of its own; any finding fails its test.
SANITIZE_BUILD_DIR ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0
# Extra ctest arguments, e.g. SANITIZE_CTEST_ARGS="-LE e2e" leaves out the tmux tests.
SANITIZE_CTEST_ARGS ?=

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) $(CMAKE_FLAGS) -DMARLETCAL_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure -j $(JOBS) $(SANITIZE_CTEST_ARGS)

# The libFuzzer targets (clang), each run for FUZZ_SECONDS from its committed
# seed corpus; what they find new goes to the build folder, never into fuzz/.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS   ?= 60
FUZZ_TARGETS   = offset_fuzz program_fuzz
FUZZ_FLAGS_offset_fuzz  = -dict=fuzz/offset_fuzz.dict
FUZZ_FLAGS_program_fuzz = -max_len=400

define run_fuzz_target
	@mkdir -p $(FUZZ_BUILD_DIR)/corpus/$(1) $(FUZZ_BUILD_DIR)/findings/$(1)
	@echo "== $(1) for $(FUZZ_SECONDS) s"
	$(SANITIZE_ENV) $(FUZZ_BUILD_DIR)/fuzz/$(1) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  $(FUZZ_FLAGS_$(1)) -artifact_prefix=$(FUZZ_BUILD_DIR)/findings/$(1)/ \
	  $(FUZZ_BUILD_DIR)/corpus/$(1) fuzz/corpus/$(1)

endef

fuzz:
	@sh scripts/ensure-deps fuzz
	cmake -S . -B $(FUZZ_BUILD_DIR) $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ \
	  -DMARLETCAL_FUZZ=ON -DMARLETCAL_TESTS=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	$(foreach t,$(FUZZ_TARGETS),$(call run_fuzz_target,$(t)))

clean:
	rm -rf $(BUILD_DIR)
