# Writes a manual page from a program's --help and a page template, at build
# time (cmake -P). The help is written from the program's own option table, so
# the page's options and commands cannot drift from what the program takes;
# the template holds what help leaves out (exit statuses, files, examples).
#
#   -DPROGRAM=path  -DTEMPLATE=page.1.in  -DOUTPUT=page.1  -DVERSION=2.20  -DDATE=2026-12-18
#
# The help's layout: "Header:" lines open a section; a line indented by two
# spaces is an entry, its name and text parted by two spaces or more; deeper
# indented lines go on with the entry's text; other lines are paragraphs. An
# entry before any header goes into OPTIONS.

foreach(var PROGRAM TEMPLATE OUTPUT VERSION DATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "HelpToMan.cmake needs -D${var}=...")
  endif()
endforeach()

# The window program prints its help before it looks for a screen; the
# offscreen platform only keeps a build machine's display out of it. A
# sanitizer build must not fail on leaks.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} --help
  OUTPUT_VARIABLE help
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# roff escapes: backslash, minus (an ASCII hyphen in options), and a leading
# dot or quote that would start a request.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An entry's name: option and command words bold, placeholders in italics,
# the brackets around an optional part upright. (Brackets stand in as <open>
# and <close> while the words are a CMake list, which would group by them.)
function(roff_entry_name text out)
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(result "")
  foreach(word IN LISTS words)
    set(open "")
    set(close "")
    if(word MATCHES "^((<open>)+)(.*)$")
      set(open "${CMAKE_MATCH_1}")
      set(word "${CMAKE_MATCH_3}")
    endif()
    if(word MATCHES "^(.*[^>])((<close>)+)$")
      set(word "${CMAKE_MATCH_1}")
      set(close "${CMAKE_MATCH_2}")
    endif()
    string(REPLACE "<open>" "[" word "${word}")
    string(REPLACE "<close>" "]" word "${word}")
    roff_escape("${word}" escaped)
    if(word MATCHES "^[-a-z]")
      set(styled "\\fB${escaped}\\fR")
    else()
      set(styled "\\fI${escaped}\\fR")
    endif()
    list(APPEND result "${open}${styled}${close}")
  endforeach()
  list(JOIN result " " result)
  string(REPLACE "<open>" "[" result "${result}")
  string(REPLACE "<close>" "]" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The help is split into lines with the characters CMake lists treat specially
# (";" and square brackets) stood in for, and put back line by line.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "[" "<open>" help "${help}")
string(REPLACE "]" "<close>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(page "")
set(section "")
set(in_entry FALSE)
set(in_paragraph FALSE)
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  string(REPLACE "<open>" "[" line "${line}")
  string(REPLACE "<close>" "]" line "${line}")
  if(line MATCHES "^([A-Z][A-Za-z ]*):$")
    string(TOUPPER "${CMAKE_MATCH_1}" section)
    string(APPEND page ".SH ${section}\n")
    set(in_entry FALSE)
    set(in_paragraph FALSE)
  elseif(line MATCHES "^  ([^ ].*)$")
    set(entry "${CMAKE_MATCH_1}")
    if(section STREQUAL "")
      set(section "OPTIONS")
      string(APPEND page ".SH OPTIONS\n")
    endif()
    if(entry MATCHES "^([^ ]+( [^ ]+)*)  +(.*)$")
      set(name "${CMAKE_MATCH_1}")
      set(text "${CMAKE_MATCH_3}")
    else()
      set(name "${entry}")
      set(text "")
    endif()
    roff_entry_name("${name}" name)
    string(APPEND page ".TP\n${name}\n")
    if(NOT text STREQUAL "")
      roff_escape("${text}" text)
      string(APPEND page "${text}\n")
    endif()
    set(in_entry TRUE)
    set(in_paragraph FALSE)
  elseif(in_entry AND line MATCHES "^   +([^ ].*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND page "${text}\n")
  elseif(line STREQUAL "")
    set(in_entry FALSE)
    set(in_paragraph FALSE)
  elseif(NOT section STREQUAL "")
    # Free text under a header: a paragraph of its own.
    string(STRIP "${line}" text)
    roff_escape("${text}" text)
    if(NOT in_paragraph)
      string(APPEND page ".PP\n")
    endif()
    string(APPEND page "${text}\n")
    set(in_entry FALSE)
    set(in_paragraph TRUE)
  endif()
  # Free text before the first header (the usage line, the description) is
  # the template's to tell.
endforeach()
if(section STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help lists no options")
endif()

file(READ ${TEMPLATE} template)
string(REPLACE "@HELP@" "${page}" template "${template}")
string(REPLACE "@QUENDREL_PACKAGE_VERSION@" "${VERSION}" template "${template}")
string(REPLACE "@QUENDREL_RELEASE_DATE@" "${DATE}" template "${template}")
file(WRITE ${OUTPUT} "${template}")
