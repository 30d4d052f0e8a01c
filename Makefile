# Entry points. `make play` and `make test` set up a fresh Debian 12 machine first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: help deps configure build play test bench soak replay-data clean balance balance-quick jvm-test

help:
	@echo "make play   install what is missing, build, and start the game in a window"
	@echo "make test   install what is missing, build, and run the whole test suite"
	@echo "make build  configure and build into $(BUILD)/"
	@echo "make bench  build and run the benchmarks"
	@echo "make soak   build and run 200 pilot battles in one process"
	@echo "make balance  pilot battles over every level and tank, careers, pictures in $(BUILD)/balance/"
	@echo "make balance-quick  the same with 3 seeds per cell"
	@echo "make jvm-test  build libtankgame.so and run the game inside a Java VM (needs a JDK)"
	@echo "make replay-data  record again the short battle the replay test plays back"
	@echo "make deps   install the Debian packages the project needs"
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

balance: build
	@/usr/bin/python3 tools/balance/balance.py --runner $(BUILD)/tools/balance/tank_balance --out $(BUILD)/balance

balance-quick: build
	@/usr/bin/python3 tools/balance/balance.py --runner $(BUILD)/tools/balance/tank_balance --out $(BUILD)/balance --quick

jvm-test: build
	@cmake --build $(BUILD) --target jvm-test

# After a change meant to alter the game: the replay test's recording, made again.
replay-data: build
	@d=$$(mktemp -d) && $(BUILD)/app/tankgame --headless --lang en --battle 1 1 --seed 7 --autoplay --frames 600 \
	  --data-dir $$d --record tests/app/ReplayData/short_battle.json; rc=$$?; rm -rf $$d; exit $$rc

clean:
	rm -rf $(BUILD)
