# dglplot: `make run` sets up, builds and starts the desktop; `make test`
# sets up, builds and runs every test. Both install missing Debian packages
# first (as root) or print the one apt-get line that is needed.

# What building and running the program needs: compiler and build tools,
# the libraries it links (ncurses, libpng, zlib), the ones it loads when
# used (SDL 2 for the picture window, cairo for PDF), {fmt}, the JSON and
# linear-algebra headers of the engine, and the console font its 8 x 8
# picture font is made from at build time.
RUN_PACKAGES  := g++ make cmake pkg-config libncurses-dev libpng-dev zlib1g-dev \
                 libsdl2-dev libcairo2-dev libfmt-dev nlohmann-json3-dev \
                 libeigen3-dev console-setup-linux
# What `make test` adds: GoogleTest and Google Benchmark; tmux, Xvfb, the X
# tools and kitty for the end-to-end tests; clang-format (lint) and clang
# (the clang++ build); ImageMagick, poppler and xmllint to read pictures,
# PDFs and SVGs back; man (man-db, groff) to render the manual page;
# dpkg-dev, file and lintian to make and check the Debian package.
TEST_PACKAGES := libgtest-dev libbenchmark-dev tmux xvfb x11-apps x11-utils \
                 xdotool kitty clang-format clang imagemagick poppler-utils \
                 libxml2-utils man-db groff-base dpkg-dev file lintian
# What `make deb` adds to the run set: dpkg-shlibdeps and file find the
# libraries the program links.
DEB_PACKAGES  := dpkg-dev file
# The set `make deps` installs; the targets below widen it.
PACKAGES      := $(RUN_PACKAGES)
BUILD    := build
ASAN     := build-asan
CLANG    := build-clang
# Release builds of the program alone, as users and packagers configure it
# (warnings are not errors there): one per compiler.
RELEASE  := build-release
FUZZ     := build-fuzz
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60
# clang and its libFuzzer runtime, needed only by `make fuzz`.
FUZZ_PACKAGES := clang libclang-rt-14-dev
# hyperfine and SciPy (the stiff solver compared with Rodas), needed only by
# `make bench`.
BENCH_PACKAGES := hyperfine python3-scipy
JOBS     := $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps test-deps lint configure build build-asan test-asan test-clang build-release bench fuzz clean install deb

# Where `make install` puts bin/dglplot, share/man/man1/dglplot.1 and the
# German share/man/de/man1/dglplot.1.
PREFIX ?= /usr/local

# Builds only the program (and the libraries it links), not the tests: the
# run set of packages is enough. A build folder that `make test` set up
# keeps its tests.
run: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDGLPLOT_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS) --target dglplot
	./$(BUILD)/src/app/dglplot

test: lint build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
ifeq ($(CI),true)
	$(MAKE) test-asan
	$(MAKE) test-clang
	$(MAKE) build-release
endif

# Every C++ file follows .clang-format; fails on the first file that differs.
lint: test-deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Installs the missing packages of PACKAGES (the run set unless a target
# below widens it).
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Please run:"; \
	    echo "  sudo apt-get install $$missing"; exit 1; \
	  fi; \
	fi

# The run set and the test set.
test-deps:
	$(MAKE) deps PACKAGES="$(RUN_PACKAGES) $(TEST_PACKAGES)"

# The developers' build with every test and benchmark: warnings are errors.
configure: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDGLPLOT_WERROR=ON \
	  -DDGLPLOT_TESTS=ON -DDGLPLOT_BENCHMARKS=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j$(JOBS)

build-asan: test-deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DDGLPLOT_SANITIZE=ON -DDGLPLOT_BENCHMARKS=OFF \
	  -DDGLPLOT_TESTS=ON -DDGLPLOT_WERROR=ON >/dev/null
	cmake --build $(ASAN) -j$(JOBS)

# The program as a plain `cmake -DCMAKE_BUILD_TYPE=Release` builds it, with
# g++ and with clang++ (run by `make test` in CI).
build-release:
	$(MAKE) deps PACKAGES="$(RUN_PACKAGES) clang"
	for cxx in g++ clang++; do \
	  cmake -S . -B $(RELEASE)-$$cxx -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=$$cxx \
	    -DDGLPLOT_TESTS=OFF -DDGLPLOT_BENCHMARKS=OFF >/dev/null && \
	  cmake --build $(RELEASE)-$$cxx -j$(JOBS) --target dglplot || exit 1; \
	done

# Builds the program (Release, warnings not errors) and installs it with its
# manual page under PREFIX.
install: deps
	cmake -S . -B $(RELEASE)-g++ -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
	  -DDGLPLOT_TESTS=OFF -DDGLPLOT_BENCHMARKS=OFF >/dev/null
	cmake --build $(RELEASE)-g++ -j$(JOBS) --target dglplot
	cmake --install $(RELEASE)-g++ --prefix $(PREFIX)

# Builds the program the same way and makes the Debian package
# dglplot_VERSION_ARCH.deb in the project folder (cmake/packaging.cmake);
# `sudo apt install ./dglplot_1.0_amd64.deb` installs it.
deb:
	$(MAKE) deps PACKAGES="$(RUN_PACKAGES) $(DEB_PACKAGES)"
	cmake -S . -B $(RELEASE)-g++ -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
	  -DDGLPLOT_TESTS=OFF -DDGLPLOT_BENCHMARKS=OFF >/dev/null
	cmake --build $(RELEASE)-g++ -j$(JOBS) --target dglplot
	rm -rf $(RELEASE)-g++/deb
	cpack --config $(RELEASE)-g++/CPackConfig.cmake -B $(RELEASE)-g++/deb
	cp $(RELEASE)-g++/deb/dglplot_*.deb .

test-asan: build-asan
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j$(JOBS)

# Every test built and run with clang++, warnings as errors: the code is
# C++20 for both compilers, not g++'s dialect of it.
test-clang: test-deps
	cmake -S . -B $(CLANG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DDGLPLOT_WERROR=ON -DDGLPLOT_TESTS=ON -DDGLPLOT_BENCHMARKS=OFF >/dev/null
	cmake --build $(CLANG) -j$(JOBS)
	ctest --test-dir $(CLANG) --output-on-failure -j$(JOBS)

# Google Benchmark programs, SciPy's LSODA on rodas_benchmark's problem,
# then the start-up of whole processes (bench/startup.sh, with hyperfine).
bench:
	$(MAKE) deps PACKAGES="$(RUN_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES)"
	$(MAKE) build
	@for b in $(BUILD)/src/*/*_benchmark $(BUILD)/src/*/*/*_benchmark $(BUILD)/fuzz/*_benchmark; do echo "== $$b"; $$b; done
	/usr/bin/python3 bench/stiff_vdp_scipy.py
	bench/startup.sh $(BUILD)
	bench/layers.sh $(BUILD)/src/app/dglplot

# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan in their own
# build directory and runs each for FUZZ_SECONDS (not part of `make test`).
fuzz:
	$(MAKE) deps PACKAGES="$(RUN_PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DDGLPLOT_FUZZ=ON -DDGLPLOT_TESTS=OFF -DDGLPLOT_BENCHMARKS=OFF -DDGLPLOT_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	  >/dev/null
	cmake --build $(FUZZ) --target fuzzers -j$(JOBS)
	fuzz/run_fuzzers.sh $(FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN) $(CLANG) $(FUZZ) $(RELEASE)-g++ $(RELEASE)-clang++ dglplot_*.deb
