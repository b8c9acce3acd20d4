# The two commands that do all the set-up on a fresh Debian 12 machine:
#   make play   installs what is missing, builds, opens the game in a window
#   make test   installs what is missing, builds, runs every test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build play test bench clean

deps:
	./scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

play: build
	./build/innkeep $(ARGS)

test: build
	ctest --preset default -j $(JOBS)

bench: build
	./build/innkeep_bench

clean:
	rm -rf build build-debug
