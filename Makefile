BUILD ?= build
JOBS  ?= $(shell nproc)
PROG  := $(BUILD)/prog/QRD41

.PHONY: deps configure build test run bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then echo "No display to show the program on (set DISPLAY or WAYLAND_DISPLAY)."; exit 1; fi
	@$(PROG)

bench: build
	@for b in $(BUILD)/bench/*/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	@rm -rf $(BUILD)
