# The QR Code generator that puts the estimate's address into its picture, as
# the target qrcodegen (its header included as <qrcodegen.hpp>): on Linux
# Debian's libqrcodegencpp-dev, linked statically; for WebAssembly and Windows,
# where Debian ships none, Debian's own source of it with our patch
# (packaging/qrcodegen.patch), which the scripts fetch into the cache folder
# and name in QUILLMERE_QRCODEGEN.
set(QUILLMERE_QRCODEGEN "$ENV{QUILLMERE_QRCODEGEN}"
    CACHE PATH "Debian's source of the QR Code generator, patched (cpp/qrcodegen.cpp in it)")
if(DEFINED ENV{QUILLMERE_QRCODEGEN})
  set_property(CACHE QUILLMERE_QRCODEGEN PROPERTY VALUE "$ENV{QUILLMERE_QRCODEGEN}")
endif()
# QUILLMERE_QRCODEGEN_ORIGIN says where the code compiled in comes from, for
# the notices.
if(QUILLMERE_QRCODEGEN)
  file(STRINGS ${QUILLMERE_QRCODEGEN}/../debian-source source LIMIT_COUNT 1)
  set(QUILLMERE_QRCODEGEN_ORIGIN
      "Debian's source package ${source} (\"apt-get source ${source}\" on Debian 12), with \
packaging/qrcodegen.patch of Quillmere's source")
  add_library(qrcodegen STATIC ${QUILLMERE_QRCODEGEN}/cpp/qrcodegen.cpp)
  # Another project's code: its warnings are not ours to mend.
  target_include_directories(qrcodegen SYSTEM PUBLIC ${QUILLMERE_QRCODEGEN}/cpp)
  target_compile_options(qrcodegen PRIVATE -w)
elseif(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "Building for ${CMAKE_SYSTEM_NAME} needs Debian's source of the QR Code "
                      "generator in QUILLMERE_QRCODEGEN: scripts/web and scripts/windows fetch it")
else()
  find_path(QUILLMERE_QRCODEGEN_INCLUDE qrcodegen.hpp PATH_SUFFIXES qrcodegen REQUIRED)
  find_library(QUILLMERE_QRCODEGEN_LIBRARY NAMES libqrcodegencpp.a REQUIRED)
  execute_process(COMMAND dpkg-query -W -f=${Version} libqrcodegencpp-dev
                  OUTPUT_VARIABLE version ERROR_QUIET)
  set(QUILLMERE_QRCODEGEN_ORIGIN "Debian's package libqrcodegencpp-dev ${version}")
  add_library(qrcodegen STATIC IMPORTED)
  set_target_properties(qrcodegen PROPERTIES IMPORTED_LOCATION ${QUILLMERE_QRCODEGEN_LIBRARY})
  target_include_directories(qrcodegen SYSTEM INTERFACE ${QUILLMERE_QRCODEGEN_INCLUDE})
endif()
