# Entry points. `make play` and `make test` set up a fresh Debian 12 machine first, each
# with the packages its purpose needs (tools/packages-<purpose>.txt).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PACKAGE_BUILD ?= build-package

PREFIX ?= /usr/local

.PHONY: help deps configure build play test format-check test-binaries bench soak replay-data gallery fuzz install package clean balance balance-quick jvm-test web web-test

help:
	@echo "make play   install what is missing, build, and start the game in a window"
	@echo "make test   install what is missing, build, and run the whole test suite"
	@echo "make build  configure and build into $(BUILD)/"
	@echo "make test-binaries  run each test binary once, all its tests in one process (CI's sanitizer pass)"
	@echo "make bench  build and run the benchmarks"
	@echo "make soak   build and run 200 pilot battles in one process"
	@echo "make balance  pilot battles over every level and tank, careers, pictures in $(BUILD)/balance/ (PILOT=basic: the first pilot; DIFFICULTY=easy|hard)"
	@echo "make balance-quick  the same with 3 seeds per cell"
	@echo "make jvm-test  build libtankgame.so and run the game inside a Java VM (needs a JDK)"
	@echo "make replay-data  record again the short battle the replay test plays back"
	@echo "make fuzz   build the fuzz targets with clang and run each FUZZ_SECONDS (default 60)"
	@echo "make deps   install the Debian packages building, playing and testing need"
	@echo "make gallery  screenshots of every screen and dialog in both languages into $(BUILD)/gallery/"
	@echo "make install PREFIX=DIR  build and install the game under DIR (default /usr/local)"
	@echo "make package  build the .debs (tankgame, tankgame-data) into $(PACKAGE_BUILD)/"
	@echo "make web    build the browser version into build-web/ (docs/WEB.md)"
	@echo "make web-test  build it and play a battle in headless Chromium"
	@echo "make format-check  the C++ files changed since FORMAT_BASE (default: .ci/format-base) laid out as .clang-format says"
	@echo "make clean  remove $(BUILD)/ and $(PACKAGE_BUILD)/"

deps:
	@tools/install-deps.sh play test

# Development builds stop on warnings and may fall back on their own asset tree; a
# packager's plain Release build does neither.
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANK_WERROR=ON -DTANK_DEV_TREE=ON \
	$(CMAKE_FLAGS) > /dev/null

configure: deps
	@$(CONFIGURE)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and its assets: no tests, no benchmarks, and only their packages.
play:
	@tools/install-deps.sh play
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target tankgame assets
	@$(BUILD)/app/tankgame

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# One process per test binary instead of one per test: starting a process under the
# sanitizers costs more than most tests.
# Each test binary once (all its tests in one process), from its own folder as CTest runs
# it, then the tests that are whole programs of their own (label "process").
test-binaries: build
	@for t in $$(find $(BUILD)/tests -type f -perm -u+x -name '*_tests' | sort); do \
	  echo "== $$t"; (cd "$$(dirname "$$t")" && "./$$(basename "$$t")" --gtest_brief=1) || exit 1; done
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L process

bench: build
	@cmake --build $(BUILD) --target bench -j $(JOBS)

soak: build
	@cmake --build $(BUILD) --target soak -j $(JOBS)

# PILOT=basic plays the sweep with the first pilot, to repeat its figures. DIFFICULTY=easy or
# hard plays it on that difficulty, into $(BUILD)/balance-easy/ or $(BUILD)/balance-hard/.
PILOT ?= skilled
DIFFICULTY ?= normal
BALANCE_OUT = $(BUILD)/balance$(if $(filter-out normal,$(DIFFICULTY)),-$(DIFFICULTY))
balance: build
	@/usr/bin/python3 tools/balance/balance.py --runner $(BUILD)/tools/balance/tank_balance --out $(BALANCE_OUT) --pilot $(PILOT) --difficulty $(DIFFICULTY)

balance-quick: build
	@/usr/bin/python3 tools/balance/balance.py --runner $(BUILD)/tools/balance/tank_balance --out $(BALANCE_OUT) --quick --pilot $(PILOT) --difficulty $(DIFFICULTY)

# The JDK is found when configuring: installed first, then configured again.
jvm-test: build
	@tools/install-deps.sh jvm
	@$(CONFIGURE)
	@cmake --build $(BUILD) --target jvm-test

# After a change meant to alter the game: the replay test's recording, made again.
replay-data: build
	@d=$$(mktemp -d) && $(BUILD)/app/tankgame --headless --lang en --battle 1 1 --seed 7 --autoplay --frames 600 \
	  --data-dir $$d --record tests/app/ReplayData/short_battle.json; rc=$$?; rm -rf $$d; exit $$rc

# Every screen and dialog drawn off-screen in both languages, with a contact sheet.
gallery: build
	@$(BUILD)/tools/gallery/gallery --lang en $(BUILD)/gallery && $(BUILD)/tools/gallery/gallery --lang zh $(BUILD)/gallery \
	  && $(BUILD)/tools/gallery/gallery --sheet $(BUILD)/gallery && echo "$(BUILD)/gallery/contact_sheet.png"

# libFuzzer with the sanitizers: clang only, in its own build folder.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz: deps
	@tools/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANK_FUZZ=ON -DTANK_DEV_TREE=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz assets tankgame
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A packager's build in its own folder: dpkg-buildflags' hardening, no build-tree fallback,
# no tests; reproducible from SOURCE_DATE_EPOCH (the last commit's time when unset).
package:
	@tools/install-deps.sh play package
	@tools/build-package.sh $(PACKAGE_BUILD) $(JOBS)

# Empty: the commit in .ci/format-base; none there skips the check.
FORMAT_BASE ?=
format-check:
	@tools/format-check.sh $(FORMAT_BASE)

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD)

# The browser build: assets and libraries first (docs/WEB.md).
web: build
	@JOBS=$(JOBS) tools/web/build.sh $(BUILD) build-web

web-test: build
	@JOBS=$(JOBS) BUILD=$(BUILD) tools/web/test.sh $(BUILD) build-web
