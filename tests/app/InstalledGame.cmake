# The installed game runs from any working directory on the files installed beside it.
# Run as: cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstalledGame.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/elsewhere")
set(prefix "${WORK_DIR}/prefix")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(file bin/spotkick share/spotkick/assets/teams.json share/spotkick/assets/settings.json
             share/spotkick/assets/commentary.json share/applications/spotkick.desktop
             share/icons/hicolor/scalable/apps/spotkick.svg)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${prefix}/share/applications/spotkick.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${prefix}/bin/spotkick")
  message(FATAL_ERROR "desktop entry runs '${exec}', not the installed executable")
endif()

set(match --headless --scene 2 --teams 3 7 --bot --seed 5 --data-dir "${WORK_DIR}/data")
execute_process(COMMAND "${prefix}/bin/spotkick" ${match} WORKING_DIRECTORY "${WORK_DIR}/elsewhere"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "result (win|lose) ")
  message(FATAL_ERROR "installed game did not play a match (exit ${rc}):\n${out}\n${err}")
endif()

# It reads the installed team records, not the build tree's: damage them and it must say so.
file(WRITE "${prefix}/share/spotkick/assets/teams.json" "{")
execute_process(COMMAND "${prefix}/bin/spotkick" ${match} WORKING_DIRECTORY "${WORK_DIR}/elsewhere"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "teams.json")
  message(FATAL_ERROR "installed game ignored its damaged teams.json (exit ${rc}):\n${err}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
