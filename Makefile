# Two entry points: `make run` builds and starts the program, `make test`
# builds and runs every test. Both first install what is missing.
#
# The build folder keeps its settings: LANGUAGE and PRINTER_DEVICE given on the
# command line configure it; one not given leaves the folder's setting as it
# is (the defaults below on its first configure). LANGUAGE from the
# environment is not taken: it is the locale's language list.
BUILD_DIR      ?= build
# cmake --build runs make inside make: without this, every step of it says
# which folder it enters and leaves.
MAKEFLAGS += --no-print-directory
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
PROGRAMS = marletcal marletcal-vprinter marletcal-read

.PHONY: all deps test-deps configure programs build run test test-languages test-sanitize fuzz bench \
	install demo demo-programs demo-network demo-read deb test-deb reference clean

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

install: programs
	DESTDIR=$(call shell_quote,$(DESTDIR)) cmake --install $(BUILD_DIR) --prefix $(call shell_quote,$(PREFIX))

# `make demo`: the program with the virtual printer as its printer, in a build
# folder of its own. The virtual printer serves its FIFO while the program runs
# in this terminal and is stopped when the program ends; each run's sheets (PNG
# pictures) and the summary of what it received go to a numbered folder of
# their own under DEMO_SHEETS, beside those of earlier runs.
# `make demo-network`: the same through a TCP port, the program built to print
# to socket://127.0.0.1:DEMO_PORT and the virtual printer listening there, its
# runs under DEMO_NETWORK_SHEETS in its own build folder.
# `make demo-read`: the demo with the virtual printer's errors set to
# DEMO_BIDI_ERROR and DEMO_COLOUR_ERROR; it says what to do and waits for
# Enter before the program's screen takes the terminal, and once the program
# ends, marletcal-read reads each sheet back and pictures what it found
# beside it.
DEMO_BUILD_DIR ?= build-demo
DEMO_FIFO      ?= $(CURDIR)/$(DEMO_BUILD_DIR)/printer
DEMO_SHEETS    ?= $(CURDIR)/$(DEMO_BUILD_DIR)/sheets
DEMO_NETWORK_BUILD_DIR ?= build-demo-network
DEMO_NETWORK_SHEETS ?= $(CURDIR)/$(DEMO_NETWORK_BUILD_DIR)/sheets
DEMO_PORT      ?= 9100
DEMO_BIDI_ERROR   ?= 5
DEMO_COLOUR_ERROR ?= -3

demo-programs: deps
	cmake -S . -B $(DEMO_BUILD_DIR) $(LANGUAGE_FLAG) \
	  -DMARLETCAL_PRINTER_DEVICE=$(call shell_quote,$(DEMO_FIFO)) -DMARLETCAL_TESTS=OFF
	cmake --build $(DEMO_BUILD_DIR) -j $(JOBS) --target marletcal marletcal-vprinter marletcal-read

demo: demo-programs
	@sh scripts/run-demo $(DEMO_BUILD_DIR) "$(DEMO_SHEETS)" --serve "$(DEMO_FIFO)"

demo-read: demo-programs
	@READ_BACK=$(call shell_quote,$(DEMO_BUILD_DIR)/marletcal-read) \
	  VPRINTER_OPTIONS=$(call shell_quote,--bidi-error $(DEMO_BIDI_ERROR) --colour-error $(DEMO_COLOUR_ERROR)) \
	  sh scripts/run-demo $(DEMO_BUILD_DIR) "$(DEMO_SHEETS)" --serve "$(DEMO_FIFO)"

demo-network: deps
	cmake -S . -B $(DEMO_NETWORK_BUILD_DIR) $(LANGUAGE_FLAG) \
	  -DMARLETCAL_PRINTER_DEVICE=socket://127.0.0.1:$(DEMO_PORT) -DMARLETCAL_TESTS=OFF
	cmake --build $(DEMO_NETWORK_BUILD_DIR) -j $(JOBS) --target marletcal marletcal-vprinter
	@sh scripts/run-demo $(DEMO_NETWORK_BUILD_DIR) "$(DEMO_NETWORK_SHEETS)" --listen 127.0.0.1:$(DEMO_PORT)

# The four other languages, each in a build folder of its own (build-English,
# ...): only the program and the text tests are built, then those tests run.
OTHER_LANGUAGES = $(filter-out $(BUILD_LANGUAGE),English French German Italian Spanish)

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
FUZZ_TARGETS   = offset_fuzz program_fuzz stream_interpreter_fuzz image_decode_fuzz
FUZZ_FLAGS_offset_fuzz  = -dict=fuzz/offset_fuzz.dict
FUZZ_FLAGS_program_fuzz = -max_len=400
FUZZ_FLAGS_stream_interpreter_fuzz = -max_len=8192
FUZZ_FLAGS_image_decode_fuzz = -max_len=4096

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

# The benchmark against two peer yes/no boxes (dialog, whiptail), in a build
# folder of its own whose program prints to a file there; the Debian Python is
# named because it is the one with the terminal model. Further benchmark
# programs follow as lines of their own.
BENCH_BUILD_DIR ?= build-bench
BENCH_RUNS      ?= 7
BENCH_PRINTER    = $(CURDIR)/$(BENCH_BUILD_DIR)/printer-capture

bench: deps
	@sh scripts/ensure-bench-deps
	cmake -S . -B $(BENCH_BUILD_DIR) $(CMAKE_FLAGS) -DMARLETCAL_PRINTER_DEVICE=$(BENCH_PRINTER) \
	  -DMARLETCAL_TESTS=OFF -DMARLETCAL_BENCH=ON
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target marletcal pattern_job_bench destination_bench marletcal-vprinter own_jobs_stream \
	  marletcal_bench_fifo marletcal_bench_socket marletcal_bench_cups marletcal_bench_static_runtime \
	  cups_scheduler_host marletcal-read scan_sheet decode_image print_path_bench
	$(CC) -O2 -o $(BENCH_BUILD_DIR)/launch bench/launch.c
	$(CC) -O2 -o $(BENCH_BUILD_DIR)/raw_terminal bench/raw_terminal.c
	/usr/bin/python3 -B bench/run_bench.py $(BENCH_BUILD_DIR)/marletcal $(BENCH_BUILD_DIR)/bench/pattern_job_bench \
	  --printer $(BENCH_PRINTER) --launcher $(BENCH_BUILD_DIR)/launch --raw-terminal $(BENCH_BUILD_DIR)/raw_terminal \
	  --static-runtime $(BENCH_BUILD_DIR)/bench/marletcal_bench_static_runtime --runs $(BENCH_RUNS)
	$(BENCH_BUILD_DIR)/bench/destination_bench 5
	/usr/bin/python3 -B bench/print_path_bench.py $(BENCH_BUILD_DIR)/bench/print_path_bench --runs $(BENCH_RUNS)
	/usr/bin/python3 -B bench/exit_bench.py $(BENCH_BUILD_DIR)/bench/exit_bench_programs.txt \
	  --launcher $(BENCH_BUILD_DIR)/launch --runs 5
	$(CC) -O2 -o $(BENCH_BUILD_DIR)/peak_memory bench/peak_memory.c
	/usr/bin/python3 -B bench/vprinter_bench.py $(BENCH_BUILD_DIR)/peak_memory $(BENCH_BUILD_DIR)/marletcal-vprinter
	/usr/bin/python3 -B bench/read_bench.py $(BENCH_BUILD_DIR)/peak_memory $(BENCH_BUILD_DIR)/marletcal-read \
	  $(BENCH_BUILD_DIR)/marletcal-vprinter $(BENCH_BUILD_DIR)/bench/scan_sheet $(BENCH_BUILD_DIR)/bench/decode_image \
	  tests/vprinter/reference/calibration.bin

# `make reference`: the committed reference data made again from the code, in
# a build folder of its own: the virtual printer's reference streams and
# pictures (tests/vprinter/reference) and the README's pictures (docs/).
REFERENCE_BUILD_DIR ?= build-reference

reference: test-deps
	cmake -S . -B $(REFERENCE_BUILD_DIR) -DMARLETCAL_E2E_TESTS=OFF
	cmake --build $(REFERENCE_BUILD_DIR) -j $(JOBS) --target reference_streams marletcal-vprinter
	sh scripts/make-reference $(REFERENCE_BUILD_DIR)

# `make deb`: the Debian packages marletcal and marletcal-vprinter, built by
# dpkg-buildpackage from a copy of this folder (it writes next to the source)
# with the LANGUAGE and PRINTER_DEVICE given here (the package's own defaults
# otherwise: German, the default CUPS queue), checked by lintian, into
# DIST_DIR beside the packages of earlier builds; a build other than the
# default has them in its version (debian/build-version).
# `make test-deb` unpacks the newest packages and runs what they hold.
DIST_DIR ?= dist
DEB_SOURCE = $(DIST_DIR)/source/marletcal
DEB_ENV = $(if $(call given,LANGUAGE),MARLETCAL_LANGUAGE=$(call shell_quote,$(value LANGUAGE))) \
	$(if $(call given,PRINTER_DEVICE),MARLETCAL_PRINTER_DEVICE=$(call shell_quote,$(value PRINTER_DEVICE)))

deb:
	@sh scripts/ensure-deps deb
	rm -rf $(DIST_DIR)/source && mkdir -p $(DEB_SOURCE)
	tar -cf - --exclude=./.git --exclude='./build*' --exclude=./$(DIST_DIR) --exclude='./obj-*' . \
	  | tar -xf - -C $(DEB_SOURCE)
	cd $(DEB_SOURCE) && $(DEB_ENV) sh debian/build-version --changelog
	cd $(DEB_SOURCE) && $(DEB_ENV) DEB_BUILD_OPTIONS="parallel=$(JOBS) $$DEB_BUILD_OPTIONS" dpkg-buildpackage -us -uc -b
	version=$$(cd $(DEB_SOURCE) && dpkg-parsechangelog -S Version) \
	  && mv -f $(DIST_DIR)/source/*.deb $(DIST_DIR)/source/*.buildinfo $(DIST_DIR)/source/*.changes $(DIST_DIR)/ \
	  && rm -rf $(DIST_DIR)/source \
	  && lintian --pedantic --fail-on error,warning,pedantic --info $(DIST_DIR)/marletcal_$${version}_*.changes \
	  && ls -l $(DIST_DIR)

test-deb:
	sh scripts/test-deb $(DIST_DIR)

# Every folder the targets above and CI (.ci/run) create, and dist/.
clean:
	rm -rf $(BUILD_DIR) $(DEMO_BUILD_DIR) $(DEMO_NETWORK_BUILD_DIR) $(SANITIZE_BUILD_DIR) $(FUZZ_BUILD_DIR) \
	  $(BENCH_BUILD_DIR) $(REFERENCE_BUILD_DIR) $(DIST_DIR) $(addprefix build-,English French German Italian Spanish) build-release-*
