# Two entry points: `make run` builds and starts the program, `make test`
# builds and runs every test. Both first install what is missing.
#
# The build folder keeps its settings: LANGUAGE and PRINTER_DEVICE given on the
# command line configure it; one not given leaves the folder's setting as it
# is (the defaults below on its first configure). LANGUAGE from the
# environment is not taken: it is the locale's language list.
BUILD_DIR      ?= build
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)
DEFAULT_LANGUAGE = German

# A value for the shell in single quotes, whatever it holds.
shell_quote = '$(subst ','\'',$(1))'
given       = $(filter command line,$(origin $(1)))
LANGUAGE_FLAG = $(if $(call given,LANGUAGE),-DMARLETCAL_LANGUAGE=$(call shell_quote,$(value LANGUAGE)))
DEVICE_FLAG   = $(if $(call given,PRINTER_DEVICE),-DMARLETCAL_PRINTER_DEVICE=$(call shell_quote,$(value PRINTER_DEVICE)))
CMAKE_FLAGS   = $(LANGUAGE_FLAG) $(DEVICE_FLAG)
BUILD_LANGUAGE = $(if $(call given,LANGUAGE),$(LANGUAGE),$(DEFAULT_LANGUAGE))

# What `make run` and `make install` need: the programs (the manual pages are
# made when configuring).
PROGRAMS = marletcal marletcal-vprinter

.PHONY: all deps test-deps configure programs build run test test-sanitize fuzz bench clean

all: build

# The packages to build the programs; test-deps adds those of the tests.
deps:
	@sh scripts/ensure-deps build

test-deps:
	@sh scripts/ensure-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

programs: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS)

build: test-deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: programs
	./$(BUILD_DIR)/marletcal

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS)

# `make install`: both programs and their manual pages, under PREFIX, staged
# under DESTDIR when given (as packagers do).
PREFIX  ?= /usr/local
DESTDIR ?=

.PHONY: install demo

install: programs
	DESTDIR=$(call shell_quote,$(DESTDIR)) cmake --install $(BUILD_DIR) --prefix $(call shell_quote,$(PREFIX))

# `make demo`: the program with the virtual printer as its printer, in a build
# folder of its own. The virtual printer serves its FIFO while the program runs
# in this terminal and is stopped when the program ends; its sheets are PNG
# pictures in DEMO_SHEETS, with the summary of what it received.
DEMO_BUILD_DIR ?= build-demo
DEMO_FIFO      ?= $(CURDIR)/$(DEMO_BUILD_DIR)/printer
DEMO_SHEETS    ?= $(CURDIR)/$(DEMO_BUILD_DIR)/sheets

demo: deps
	cmake -S . -B $(DEMO_BUILD_DIR) $(LANGUAGE_FLAG) \
	  -DMARLETCAL_PRINTER_DEVICE=$(call shell_quote,$(DEMO_FIFO)) -DMARLETCAL_TESTS=OFF
	cmake --build $(DEMO_BUILD_DIR) -j $(JOBS) --target marletcal marletcal-vprinter
	@rm -rf "$(DEMO_SHEETS)" && mkdir -p "$(DEMO_SHEETS)"; \
	./$(DEMO_BUILD_DIR)/marletcal-vprinter --out "$(DEMO_SHEETS)" --serve "$(DEMO_FIFO)" \
	  > "$(DEMO_SHEETS)/summary.txt" 2>&1 & printer=$$!; \
	i=0; until grep -q '^serving' "$(DEMO_SHEETS)/summary.txt" 2>/dev/null; do \
	  i=$$((i+1)); if [ $$i -gt 100 ] || ! kill -0 $$printer 2>/dev/null; then \
	    cat "$(DEMO_SHEETS)/summary.txt"; exit 2; fi; sleep 0.05; done; \
	./$(DEMO_BUILD_DIR)/marletcal; status=$$?; \
	kill -TERM $$printer; wait $$printer; checked=$$?; \
	echo "The virtual printer's sheets are in $(DEMO_SHEETS):"; \
	ls "$(DEMO_SHEETS)" | sed 's/^/  /'; \
	echo "What it received: $(DEMO_SHEETS)/summary.txt"; \
	[ $$checked -eq 0 ] || echo "It did not understand everything (status $$checked): see the summary."; \
	exit $$status

# The four other languages, each in a build folder of its own (build-English,
# ...): only the program and the text tests are built, then those tests run.
OTHER_LANGUAGES = $(filter-out $(BUILD_LANGUAGE),English French German Italian Spanish)

.PHONY: test-languages
test-languages: test-deps
	@for lang in $(OTHER_LANGUAGES); do \
	  echo "== $$lang"; \
	  cmake -S . -B build-$$lang -DMARLETCAL_LANGUAGE=$$lang $(DEVICE_FLAG) || exit 1; \
	  cmake --build build-$$lang -j $(JOBS) --target marletcal text_tests || exit 1; \
	  ctest --test-dir build-$$lang -L text --output-on-failure || exit 1; \
	done

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer (g++), in a
# build folder of its own; any finding fails its test.
SANITIZE_BUILD_DIR ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0
# Extra ctest arguments, e.g. SANITIZE_CTEST_ARGS="-LE e2e" leaves out the tmux tests.
SANITIZE_CTEST_ARGS ?=

test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) $(CMAKE_FLAGS) -DMARLETCAL_SANITIZE=ON -DMARLETCAL_WERROR=ON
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

# The benchmark against a peer message box (dialog), in a build folder of its
# own; the Debian Python is named because it is the one with the terminal model.
BENCH_BUILD_DIR ?= build-bench
BENCH_RUNS      ?= 7

bench: deps
	@sh scripts/ensure-bench-deps
	cmake -S . -B $(BENCH_BUILD_DIR) $(CMAKE_FLAGS) -DMARLETCAL_TESTS=OFF -DMARLETCAL_BENCH=ON
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target marletcal pattern_job_bench
	/usr/bin/python3 -B bench/run_bench.py $(BENCH_BUILD_DIR)/marletcal $(BENCH_BUILD_DIR)/bench/pattern_job_bench \
	  --runs $(BENCH_RUNS)

# `make deb`: the Debian package, built by dpkg-buildpackage from a copy of
# this folder (it writes next to the source) with the LANGUAGE and
# PRINTER_DEVICE given here, checked by lintian, into DIST_DIR.
# `make test-deb` unpacks that package and runs what it holds.
DIST_DIR ?= dist
DEB_SOURCE = $(DIST_DIR)/source/marletcal
DEB_ENV = $(if $(call given,LANGUAGE),MARLETCAL_LANGUAGE=$(call shell_quote,$(value LANGUAGE))) \
	$(if $(call given,PRINTER_DEVICE),MARLETCAL_PRINTER_DEVICE=$(call shell_quote,$(value PRINTER_DEVICE)))

.PHONY: deb test-deb
deb:
	@sh scripts/ensure-deps deb
	rm -rf $(DIST_DIR) && mkdir -p $(DEB_SOURCE)
	tar -cf - --exclude=./.git --exclude='./build*' --exclude=./$(DIST_DIR) --exclude='./obj-*' . \
	  | tar -xf - -C $(DEB_SOURCE)
	cd $(DEB_SOURCE) && $(DEB_ENV) DEB_BUILD_OPTIONS=parallel=$(JOBS) dpkg-buildpackage -us -uc -b
	mv $(DIST_DIR)/source/*.deb $(DIST_DIR)/source/*.buildinfo $(DIST_DIR)/source/*.changes $(DIST_DIR)/ \
	  && rm -rf $(DIST_DIR)/source
	lintian --fail-on error,warning --info $(DIST_DIR)/marletcal_*.changes
	@ls -l $(DIST_DIR)

test-deb:
	sh scripts/test-deb $(DIST_DIR)

clean:
	rm -rf $(BUILD_DIR)
