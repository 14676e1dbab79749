# `cpack -G DEB` (and `make deb`): the program and its manual pages as
# dglplot_VERSION_amd64.deb. cmake/deb_staging.cmake turns the installed tree
# into Debian's layout before the package is made.

set(DGLPLOT_MAINTAINER
  "dglplot maintainers <maintainers@users.noreply.c-seed-4c0bcb8b.example>"
  CACHE STRING "Maintainer field of the Debian package")

# cpack runs the build's `preinstall` target, which would build every test;
# the package needs only the program (built before: make deb, make test).
# `cmake --install` is the documented install and never builds anyway.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dglplot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "solve dy/dx = f(x, y) typed as a formula and plot the solution")
set(CPACK_PACKAGE_DESCRIPTION [=[
dglplot solves an explicit first-order differential equation dy/dx = f(x, y),
typed as a formula, and draws its solution with fitted axes, ticks, labels
and a dot grid on a 640 x 480 picture.

It runs as a German (or English) text-mode desktop in the terminal, and from
the command line, which writes the plot file, PNG, SVG and PDF pictures and
the computed points as CSV or JSON.

The picture window needs SDL 2 and PDF output needs cairo; both are loaded
only when used.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DGLPLOT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the linked libraries; SDL and cairo are opened with
# dlopen when present, so they are only recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libcairo2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Read by cmake/deb_staging.cmake (CPack passes on only CPACK_ variables).
set(CPACK_DGLPLOT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_staging.cmake)

include(CPack)
