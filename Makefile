# make build | make run | make test | make format | make install PREFIX=...   (each installs the Debian packages it needs first)
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
WERROR := $(if $(CI),ON,OFF)

PACKAGES := build-essential cmake g++ pkg-config \
  qt6-base-dev libqt6opengl6-dev libxcb1-dev \
  libxml2-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libgif-dev \
  fonts-liberation2 fonts-dejavu-core xvfb xauth openbox ccache desktop-file-utils \
  fonts-liberation fonts-urw-base35 dbus python3-dbusmock libmicrohttpd-dev clang-format-14 libxcb1-dev \
  xdotool libxcb-xkb-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Every process of a test run carries the run's mark in its environment, so that the run's end
# can tell whether one was left behind (tests/support/no_process_left.sh).
ifndef CUMULOR_TEST_RUN
export CUMULOR_TEST_RUN := $(shell date +%s%N)
endif

.PHONY: deps configure build run test check test-asan bench screenshots format install clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUMULOR_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the radar image server stand-in on loopback, then the program; the server stops with it.
run: build
	@bash tools/run_with_server.sh $(BUILD)

# Tests of the normal build (with a brief run of each benchmark), then of the sanitizer build
# (which also looks for leaks). Only the tests labelled wall-clock (desktop, real-program and
# real-clock tests) get a second attempt when they fail, and the run names each of them; any
# other failure fails the run.
test: check test-asan

check: build
	QT_QPA_PLATFORM=offscreen bash tests/support/run_tests.sh $(BUILD) $(JOBS)
	@bash tests/support/no_process_left.sh

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUMULOR_SANITIZE=ON -DCUMULOR_BENCH=OFF -DCUMULOR_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen bash tests/support/run_tests.sh $(ASAN_BUILD) $(JOBS)
	@bash tests/support/no_process_left.sh

# Installs the program under PREFIX (bin/, share/cumulor, the desktop entry and its icon).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Every benchmark for its figures; fails when one fails or loses a figure (the test run of the
# normal build runs each once briefly, label bench).
bench: build
	@status=0; for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || status=1; done; exit $$status

# Pictures of every window, the navigation window's questions and the national map, for a person
# to look at, into $(BUILD)/screenshots: on a desktop of its own (Xvfb and openbox) of
# CUMULOR_SCREEN (1280x1024 unless given).
screenshots: build
	rm -rf $(BUILD)/screenshots
	CUMULOR_PICTURES=$(abspath $(BUILD))/screenshots bash tests/support/run_under_openbox.sh \
	  $(BUILD)/tests/cumulor_pictures
	@ls $(BUILD)/screenshots

# Brings every C++ file into the style of .clang-format (the build fails on a file that differs).
format: deps
	bash tools/style/check_style.sh --fix .

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
