# Two entry points: `make run` builds and starts the program, `make test`
# builds and runs every test. Both first install what is missing.
BUILD_DIR      ?= build
LANGUAGE       ?= German
PRINTER_DEVICE ?= /dev/lp0
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)

CMAKE_FLAGS = -DMARLETCAL_LANGUAGE=$(LANGUAGE) -DMARLETCAL_PRINTER_DEVICE=$(PRINTER_DEVICE)

.PHONY: all deps configure build run test clean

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

clean:
	rm -rf $(BUILD_DIR)
