# Entry points. `make play` and `make test` set up a fresh Debian 12 machine first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: help deps configure build play test bench soak replay-data clean web web-test

help:
	@echo "make play   install what is missing, build, and start the game in a window"
	@echo "make test   install what is missing, build, and run the whole test suite"
	@echo "make build  configure and build into $(BUILD)/"
	@echo "make bench  build and run the benchmarks"
	@echo "make soak   build and run 200 pilot battles in one process"
	@echo "make replay-data  record again the short battle the replay test plays back"
	@echo "make deps   install the Debian packages the project needs"
	@echo "make web    build the browser version into build-web/ (docs/WEB.md)"
	@echo "make web-test  build it and play a battle in headless Chromium"
	@echo "make clean  remove $(BUILD)/"

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/app/tankgame

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target bench -j $(JOBS)

soak: build
	@cmake --build $(BUILD) --target soak -j $(JOBS)

# After a change meant to alter the game: the replay test's recording, made again.
replay-data: build
	@d=$$(mktemp -d) && $(BUILD)/app/tankgame --headless --lang en --battle 1 1 --seed 7 --autoplay --frames 600 \
	  --data-dir $$d --record tests/app/ReplayData/short_battle.json; rc=$$?; rm -rf $$d; exit $$rc

clean:
	rm -rf $(BUILD)

# The browser build: assets and libraries first (docs/WEB.md).
web: build
	@JOBS=$(JOBS) tools/web/build.sh $(BUILD) build-web

web-test: build
	@JOBS=$(JOBS) BUILD=$(BUILD) tools/web/test.sh $(BUILD) build-web
