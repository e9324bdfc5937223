# The four databases the program ships are built from the text sources under
# data/ by tools/dbbuild. The same sources always give the same files.
set(VANTELO_DB_DIR ${VANTELO_STAGE_DIR})
set(VANTELO_TEMPLATE_DIR ${CMAKE_BINARY_DIR}/template)
set(_texts ${CMAKE_SOURCE_DIR}/data/texts/WordTrans.tsv)
file(GLOB_RECURSE _catalogue_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/catalogue/* ${CMAKE_SOURCE_DIR}/data/usda-sr21/*)

add_custom_command(
  OUTPUT ${VANTELO_DB_DIR}/Language.sqlite3
  COMMAND dbbuild language ${_texts} ${VANTELO_DB_DIR}/Language.sqlite3
  DEPENDS dbbuild ${_texts}
  COMMENT "Building Language.sqlite3")

add_custom_command(
  OUTPUT ${VANTELO_DB_DIR}/Dezororuvprog.sqlite3
  COMMAND dbbuild product RUS ${CMAKE_SOURCE_DIR}/data ${VANTELO_DB_DIR}/Dezororuvprog.sqlite3
  DEPENDS dbbuild ${_catalogue_sources}
  COMMENT "Building Dezororuvprog.sqlite3")

add_custom_command(
  OUTPUT ${VANTELO_DB_DIR}/Dezororuvprogeng.sqlite3
  COMMAND dbbuild product ENG ${CMAKE_SOURCE_DIR}/data ${VANTELO_DB_DIR}/Dezororuvprogeng.sqlite3
  DEPENDS dbbuild ${_catalogue_sources}
  COMMENT "Building Dezororuvprogeng.sqlite3")

# The empty personal database is a template: it is copied into an application
# folder only where that folder has none, so it stays out of the staged folder.
add_custom_command(
  OUTPUT ${VANTELO_TEMPLATE_DIR}/Dezororuvpers.sqlite3
  COMMAND dbbuild personal ${VANTELO_TEMPLATE_DIR}/Dezororuvpers.sqlite3
  DEPENDS dbbuild
  COMMENT "Building the empty Dezororuvpers.sqlite3")

add_custom_target(shipped_databases ALL DEPENDS
  ${VANTELO_DB_DIR}/Language.sqlite3
  ${VANTELO_DB_DIR}/Dezororuvprog.sqlite3
  ${VANTELO_DB_DIR}/Dezororuvprogeng.sqlite3
  ${VANTELO_TEMPLATE_DIR}/Dezororuvpers.sqlite3)

# The program's web addresses travel beside the executable.
configure_file(${CMAKE_SOURCE_DIR}/data/Addresses.ini ${VANTELO_STAGE_DIR}/Addresses.ini COPYONLY)
# So does the help page, one per interface language.
foreach(language ENG RUS)
  configure_file(${CMAKE_SOURCE_DIR}/data/help/help-${language}.html ${VANTELO_STAGE_DIR}/help-${language}.html COPYONLY)
endforeach()
