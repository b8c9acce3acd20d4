# Conveniences over the two commands (./scripts/play and ./scripts/test), which need no make:
#   make play   installs what is missing, builds, opens the game in a window
#   make test   installs what is missing, builds, runs every test
JOBS ?= $(shell nproc)
ARGS ?=
export JOBS

.PHONY: deps build play test bench fuzz sanitize clean

deps:
	./scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

play:
	./scripts/play $(ARGS)

test:
	./scripts/test

bench: build
	./build/innkeep_bench

fuzz:
	./scripts/fuzz

sanitize:
	./scripts/sanitize

clean:
	rm -rf build build-debug build-asan build-fuzz
