# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the installed tree before the
# .deb is made: what Debian wants there and `make install` does not.
# Manual pages are compressed with gzip -n -9 (no name and no time stamp, so
# every build gives the same bytes); the copyright file and the changelog go
# to /usr/share/doc/dglplot.

set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
set(sources "${CPACK_DGLPLOT_PACKAGING_DIR}")

function(gzip_in_place file)
  execute_process(COMMAND gzip -n -9 -f "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -n -9 ${file} failed: ${status}")
  endif()
endfunction()

# The English pages and those of other languages (share/man/de/man1).
file(GLOB pages "${root}/share/man/man*/*.[1-9]"
  "${root}/share/man/*/man*/*.[1-9]")
if(NOT pages)
  message(FATAL_ERROR "no manual page under ${root}/share/man")
endif()
foreach(page IN LISTS pages)
  gzip_in_place("${page}")
endforeach()

# The newest changelog entry must be the version being packaged.
file(STRINGS "${sources}/changelog" top LIMIT_COUNT 1)
if(NOT top MATCHES "^${CPACK_PACKAGE_NAME} \\(${CPACK_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not start with an entry for "
    "${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION}: ${top}")
endif()

file(COPY "${sources}/copyright" "${sources}/changelog"
  DESTINATION "${doc}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
gzip_in_place("${doc}/changelog")
