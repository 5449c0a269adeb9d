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
	@$(PROG)

bench: build
	@for b in $(BUILD)/bench/*/*_bench; do [ -x "$$b" ] && "$$b"; done; true

clean:
	@rm -rf $(BUILD)
