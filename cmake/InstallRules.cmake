# Installing lays out an application folder: the executable and the read-only
# databases are replaced on every install; the user's own files are created
# only where missing (cmake/InstallAppFolder.cmake).
install(TARGETS vantelo RUNTIME DESTINATION .)
install(FILES
  ${VANTELO_DB_DIR}/Dezororuvprog.sqlite3
  ${VANTELO_DB_DIR}/Dezororuvprogeng.sqlite3
  ${VANTELO_DB_DIR}/Language.sqlite3
  ${VANTELO_STAGE_DIR}/help-ENG.html
  ${VANTELO_STAGE_DIR}/help-RUS.html
  DESTINATION .)
install(CODE "set(VANTELO_EMPTY_PERSONAL_DB \"${VANTELO_TEMPLATE_DIR}/Dezororuvpers.sqlite3\")")
install(CODE "set(VANTELO_SHIPPED_ADDRESSES \"${VANTELO_STAGE_DIR}/Addresses.ini\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallAppFolder.cmake)
