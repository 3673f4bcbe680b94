# Runs the generator into a scratch folder and compares every table with the shipped one.
# Inputs: TABLEGEN (the generator), OUTPUT (scratch folder), SHIPPED (content/resources/Json).
set(TABLES gold needGold BossHp Skill moster StarUp achievement)

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND "${TABLEGEN}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tablegen failed (${result})")
endif()

set(stale "")
foreach(table ${TABLES})
  if(NOT EXISTS "${SHIPPED}/${table}.json")
    list(APPEND stale "${table}.json (missing)")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          "${OUTPUT}/${table}.json" "${SHIPPED}/${table}.json"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale "${table}.json")
  endif()
endforeach()

if(stale)
  list(JOIN stale ", " stale_text)
  message(FATAL_ERROR
    "The shipped tables differ from the generator's output: ${stale_text}.\n"
    "Edit the curves in tools/tablegen/tablegen.cpp and regenerate with\n"
    "  tablegen content/resources/Json\n"
    "(see content/data/BALANCE.md); do not edit the JSON by hand.")
endif()
message(STATUS "all ${TABLES} tables match the generator")
