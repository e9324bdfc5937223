# Runs at install time. Adds the user's files to the application folder only
# where they are missing, so reinstalling never touches a diary, settings,
# profiles, menus, recipes or backups.
set(_app "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(_personal "${_app}/Dezororuvpers.sqlite3")

if(NOT EXISTS "${_personal}")
  file(COPY_FILE "${VANTELO_EMPTY_PERSONAL_DB}" "${_personal}")
  message(STATUS "Created the empty personal database: ${_personal}")

  # A new application folder speaks English unless the system language is
  # Russian; without a marker file the program starts in Russian.
  set(_system_language "")
  foreach(_var LC_ALL LC_MESSAGES LANG LANGUAGE)
    if(_system_language STREQUAL "" AND NOT "$ENV{${_var}}" STREQUAL "")
      set(_system_language "$ENV{${_var}}")
    endif()
  endforeach()
  if(NOT EXISTS "${_app}/ENG.txt" AND NOT EXISTS "${_app}/RUS.txt"
     AND NOT _system_language MATCHES "^ru")
    file(WRITE "${_app}/ENG.txt" "")
    message(STATUS "Interface language: English (${_app}/ENG.txt)")
  endif()
else()
  message(STATUS "Kept the existing personal database: ${_personal}")
endif()

# The program compares file names without regard to case, so a folder that
# exists under another spelling ("syncdownload") is the same folder.
file(GLOB _entries RELATIVE "${_app}" "${_app}/*")
string(TOLOWER "${_entries}" _entries_lower)
foreach(_folder profile menu history Recepts backup SyncDownload)
  string(TOLOWER "${_folder}" _folder_lower)
  list(FIND _entries_lower "${_folder_lower}" _found)
  if(_found EQUAL -1)
    file(MAKE_DIRECTORY "${_app}/${_folder}")
  endif()
endforeach()

# Addresses.ini is replaced on every install, but the Google client a user
# entered for synchronisation is carried over into the new file.
set(_addresses "${_app}/Addresses.ini")
list(FIND _entries_lower "addresses.ini" _found)
if(NOT _found EQUAL -1)
  list(GET _entries ${_found} _existing)
  set(_addresses "${_app}/${_existing}")
endif()
file(READ "${VANTELO_SHIPPED_ADDRESSES}" _shipped)
if(EXISTS "${_addresses}")
  file(STRINGS "${_addresses}" _old_lines)
  foreach(_key ClientId ClientSecret)
    foreach(_line IN LISTS _old_lines)
      if(_line MATCHES "^${_key}=([^\r]+)")
        string(REGEX REPLACE "\n${_key}=[^\r\n]*" "\n${_key}=${CMAKE_MATCH_1}" _shipped "${_shipped}")
      endif()
    endforeach()
  endforeach()
endif()
file(WRITE "${_addresses}.new" "${_shipped}")
file(RENAME "${_addresses}.new" "${_addresses}")
