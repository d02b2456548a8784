# cmake -DSOURCE_DIR=... -DOUT_DIR=... -P WriteBuildNumber.cmake
# Build number = commits on HEAD; hash = short HEAD; revision = the number and the last commit date.
# Without git (or outside a repository) every value is "0".
set(_count "0")
set(_hash "0")
set(_date "1970-01-01 00:00:00 +0000")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE _o RESULT_VARIABLE _r OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_r EQUAL 0 AND NOT _o STREQUAL "")
    set(_count "${_o}")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=10 HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE _o RESULT_VARIABLE _r OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_r EQUAL 0 AND NOT _o STREQUAL "")
    set(_hash "${_o}")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ci WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE _o RESULT_VARIABLE _r OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_r EQUAL 0 AND NOT _o STREQUAL "")
    set(_date "${_o}")
  endif()
endif()

function(_write name text)
  set(_file "${OUT_DIR}/${name}")
  if(EXISTS "${_file}")
    file(READ "${_file}" _old)
    if(_old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${_file}" "${text}")
endfunction()

_write(buildversion "${_count}\n")
_write(gitlasthash "${_hash}\n")
_write(revision "Last Changed Rev: ${_count}\nLast Changed Date: ${_date}\n")
