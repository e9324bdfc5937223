# Installs the build into fresh application folders the way the run command
# does, then reinstalls over a folder that holds a user's files and checks
# that none of them changed.
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${WORK_DIR}")

function(install_into prefix system_language)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${system_language} LC_MESSAGES= LANG=${system_language} LANGUAGE=
            ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "install into ${prefix} failed:\n${output}")
  endif()
endfunction()

function(expect_file path expected)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
  if(NOT "${expected}" STREQUAL "")
    file(READ "${path}" actual)
    if(NOT actual STREQUAL expected)
      message(FATAL_ERROR "changed by reinstall: ${path}")
    endif()
  endif()
endfunction()

# A first install in English lays out the whole folder.
set(app "${WORK_DIR}/english")
install_into("${app}" en_GB.UTF-8)
foreach(file vantelo Dezororuvprog.sqlite3 Dezororuvprogeng.sqlite3 Language.sqlite3 Addresses.ini help-ENG.html help-RUS.html
             Dezororuvpers.sqlite3 ENG.txt)
  expect_file("${app}/${file}" "")
endforeach()
foreach(folder profile menu history Recepts backup SyncDownload)
  if(NOT IS_DIRECTORY "${app}/${folder}")
    message(FATAL_ERROR "missing folder after install: ${folder}")
  endif()
endforeach()

# The user keeps a diary, settings, a profile, a menu, a recipe and a backup,
# and switches to Russian by deleting the marker.
set(user_files Dezororuvpers.sqlite3 GrubConfig.ini favorites.txt profile/Anna/GrubConfig.ini menu/Monday.txt
    history/2026.txt Recepts/Borsch/Sostav.csv backup/Dezororuvpers.sqlite3)
foreach(file ${user_files})
  file(WRITE "${app}/${file}" "the user's own ${file}")
endforeach()
file(REMOVE "${app}/ENG.txt")
# The Google client the user registered for synchronisation.
file(READ "${app}/Addresses.ini" addresses)
string(REPLACE "ClientId=\n" "ClientId=123-abc.apps.googleusercontent.com\n" addresses "${addresses}")
string(REPLACE "ClientSecret=\n" "ClientSecret=GOCSPX-user-secret\n" addresses "${addresses}")
file(WRITE "${app}/Addresses.ini" "${addresses}")
file(REMOVE_RECURSE "${app}/SyncDownload")
file(MAKE_DIRECTORY "${app}/syncdownload")

install_into("${app}" en_GB.UTF-8)
foreach(file ${user_files})
  expect_file("${app}/${file}" "the user's own ${file}")
endforeach()
if(EXISTS "${app}/ENG.txt")
  message(FATAL_ERROR "reinstall brought back ENG.txt after the user removed it")
endif()
file(READ "${app}/Addresses.ini" addresses)
if(NOT addresses MATCHES "\nClientId=123-abc\\.apps\\.googleusercontent\\.com\n"
   OR NOT addresses MATCHES "\nClientSecret=GOCSPX-user-secret\n"
   OR NOT addresses MATCHES "TokenEndpoint=https://oauth2\\.googleapis\\.com/token")
  message(FATAL_ERROR "reinstall lost the user's Google client:\n${addresses}")
endif()
if(IS_DIRECTORY "${app}/SyncDownload")
  message(FATAL_ERROR "reinstall made SyncDownload beside the user's syncdownload")
endif()

# A first install on a Russian system leaves the program in Russian.
install_into("${WORK_DIR}/russian" ru_RU.UTF-8)
expect_file("${WORK_DIR}/russian/Dezororuvpers.sqlite3" "")
if(EXISTS "${WORK_DIR}/russian/ENG.txt")
  message(FATAL_ERROR "a Russian system got ENG.txt")
endif()
