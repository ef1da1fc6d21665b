# Corvelle: the two commands.
#   make test   builds the tool and both plug-ins and runs every test
#   make demo   builds everything and renders the sample photographs into out/
#               (the builds' output goes to build/demo-build.log)
# Both install what is missing on a fresh Debian 12 machine first (as root).
# For longer fuzzing than make test does:
#   make fuzz   runs every fuzz target FUZZ_SECONDS seconds (default 300),
#               FUZZ_JOBS processes side by side per target (default 1);
#               FUZZ_TARGETS names some (default all: fuzz/*.cpp)

JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
NATIVE := build/native
WIN32 := build/win32
WIN64 := build/win64
GEN := $(abspath $(NATIVE)/gen)
CMAKE_COMMON := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -Wno-dev

.PHONY: all setup native win32 win64 test test-native test-windows demo bench editor clean

all: native win32 win64

setup:
	@tools/setup.sh

native: setup
	cmake -S . -B $(NATIVE) $(CMAKE_COMMON) >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

win32: native
	cmake -S . -B $(WIN32) $(CMAKE_COMMON) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCORVELLE_GEN_DIR="$(GEN)" >/dev/null
	cmake --build $(WIN32) -j $(JOBS)

win64: native
	cmake -S . -B $(WIN64) $(CMAKE_COMMON) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCORVELLE_GEN_DIR="$(GEN)" >/dev/null
	cmake --build $(WIN64) -j $(JOBS)

test-native: native
	cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

test-windows: win32 win64
	cd $(WIN32) && ctest --output-on-failure -j $(JOBS)
	cd $(WIN64) && ctest --output-on-failure -j $(JOBS)

# Also the sanitizer suite, the tool under valgrind and short fuzz runs
# (FUZZ_SECONDS, default 20 each here).
test: all
	tools/run-tests.sh

FUZZ_SECONDS ?= 300
fuzz: setup
	tools/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The demo builds what it needs itself, with the builds' output in
# build/demo-build.log, so that the terminal shows its steps.
demo:
	@tools/demo.sh

bench: native
	tools/bench.sh

# make editor IMAGE=photo.jpg: the picture in a small host under Wine on this
# display, with Corvelle and its editor; the result lands beside the picture.
editor: win32
	tools/editor-host/run-editor.sh "$(IMAGE)"

# PNG sheets of every brush, editor picture, icon and cursor, and of the
# windows composed from them: build/artifacts/contact-sheet*.png.
.PHONY: contact-sheet
contact-sheet: native
	cmake --build $(NATIVE) --target contact-sheet

# The style gallery kept in the repository: every factory style painted on a
# sample photograph, docs/gallery/ and docs/gallery.md.
.PHONY: gallery
gallery: native
	tools/gallery.sh

# The release: dist/corvelle-<version>/ with the plug-ins, the installer, the
# factory styles, the tool, the README and the user guide, and its archives.
.PHONY: dist
dist: all
	tools/dist.sh

clean:
	rm -rf build out
