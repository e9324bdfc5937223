# One interface target carries the options every target of the project shares.
add_library(vantelo_options INTERFACE)
target_compile_features(vantelo_options INTERFACE cxx_std_20)
set_target_properties(vantelo_options PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
target_compile_options(vantelo_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(VANTELO_WERROR)
  target_compile_options(vantelo_options INTERFACE -Werror)
endif()
target_compile_definitions(vantelo_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_KEYWORDS)
if(VANTELO_SANITIZE)
  target_compile_options(vantelo_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(vantelo_options INTERFACE -fsanitize=address,undefined)
endif()
