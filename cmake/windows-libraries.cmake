# The libraries HalyardDeck.exe links statically, as tools/build-windows-libs builds them for
# mingw-w64 outside the clone (Debian ships neither for it):
#   eval "$(tools/build-windows-libs)"
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DHALYARD_WXMSW_ROOT="$HALYARD_WXMSW_ROOT" -DHALYARD_SQLITE_MINGW_ROOT="$HALYARD_SQLITE_MINGW_ROOT"
# With them find_package(wxWidgets) takes that build's wx-config, and find_package(SQLite3) its
# header and static library; the build machine's own copies are never looked at.
set(HALYARD_WXMSW_ROOT "" CACHE PATH "wxMSW installed by tools/build-windows-libs")
set(HALYARD_SQLITE_MINGW_ROOT "" CACHE PATH "SQLite for mingw-w64 built by tools/build-windows-libs")

if(HALYARD_WXMSW_ROOT)
  if(NOT EXISTS ${HALYARD_WXMSW_ROOT}/bin/wx-config)
    message(FATAL_ERROR "HALYARD_WXMSW_ROOT (${HALYARD_WXMSW_ROOT}) holds no bin/wx-config")
  endif()
  set(wxWidgets_CONFIG_EXECUTABLE ${HALYARD_WXMSW_ROOT}/bin/wx-config)
  list(APPEND CMAKE_FIND_ROOT_PATH ${HALYARD_WXMSW_ROOT})
endif()

if(HALYARD_SQLITE_MINGW_ROOT)
  if(NOT EXISTS ${HALYARD_SQLITE_MINGW_ROOT}/include/sqlite3.h)
    message(FATAL_ERROR "HALYARD_SQLITE_MINGW_ROOT (${HALYARD_SQLITE_MINGW_ROOT}) holds no "
                        "include/sqlite3.h")
  endif()
  list(APPEND CMAKE_FIND_ROOT_PATH ${HALYARD_SQLITE_MINGW_ROOT})
  # Found again for each root, so a changed root takes effect.
  unset(SQLite3_INCLUDE_DIR CACHE)
  unset(SQLite3_LIBRARY CACHE)
endif()
