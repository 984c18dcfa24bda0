# Writes SITE/sw.js from TEMPLATE: the cache's name is the version and a
# checksum of the files it keeps (FILES at once, LATER when first fetched;
# each joined with '|'), so any change to any of them makes a new cache that
# replaces the old one on the next visit.
set(sums "")
foreach(kind FILES LATER)
  string(REPLACE "|" ";" files "${${kind}}")
  set(list "")
  foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} sum)
    string(APPEND sums "${sum}")
    string(APPEND list "  './${file}',\n")
  endforeach()
  set(${kind}_LIST "${list}")
endforeach()
string(SHA256 checksum "${sums}")
string(SUBSTRING ${checksum} 0 12 checksum)
set(CACHE_NAME "quillmere-${VERSION}-${checksum}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
