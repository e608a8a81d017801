# Whatever a user leaves at a path the headless run reads (a FIFO, a folder, a socket, a
# device, a file too large), the run neither hangs nor grows without end: the script is
# refused with its path and exit 1, the settings are played without and left as they are.
# Also the script's bounds (a drag within them costs little, hexadecimal is no number) and
# the leftovers of killed runs, removed at the next start. Every case must end within
# seconds; one that hangs is stopped by the timeout and fails.
# cmake -DSALON=... -DWORK=... -DSCRIPTS=<folder of the scripts> -P NonRegularFiles.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(timeout 20)

# A pid of a process that has ended.
execute_process(COMMAND sh -c "echo $$" OUTPUT_VARIABLE dead OUTPUT_STRIP_TRAILING_WHITESPACE)

function(make_special kind path)
    get_filename_component(parent ${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(kind STREQUAL "fifo")
        execute_process(COMMAND mkfifo ${path})
    elseif(kind STREQUAL "folder")
        file(MAKE_DIRECTORY ${path})
    elseif(kind STREQUAL "socket")
        execute_process(COMMAND python3 -c "import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" ${path})
    elseif(kind STREQUAL "large")
        string(REPEAT "wait 0.1\n" 500000 text) # 4.5 MB
        file(WRITE ${path} "${text}")
    endif()
endfunction()

function(run name expected_status expected_err)
    string(TIMESTAMP start "%s")
    execute_process(COMMAND ${SALON} --headless ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET
        TIMEOUT ${timeout})
    string(TIMESTAMP end "%s")
    math(EXPR took "${end} - ${start}")
    if(NOT "${status}" STREQUAL "${expected_status}")
        message(SEND_ERROR "${name}: exit status ${status}, not ${expected_status}\n${err}")
    endif()
    string(FIND "${err}" "${expected_err}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "${name}: stderr does not say \"${expected_err}\":\n${err}")
    endif()
    message("${name}: exit ${status} in about ${took} s: ${err}")
endfunction()

# The script: kind | what stderr says.
foreach(c "fifo|it is a FIFO, not a regular file" "folder|it is a folder, not a regular file"
          "socket|it is a socket, not a regular file" "large|it is larger than 4 MB (the most a script may hold)")
    string(REPLACE "|" ";" fields "${c}")
    list(GET fields 0 kind)
    list(GET fields 1 said)
    set(path ${WORK}/script-${kind}/run.script)
    make_special(${kind} ${path})
    run("script: ${kind}" 1 "${path}: cannot read the script: ${said}" --script ${path})
endforeach()
run("script: /dev/zero" 1 "/dev/zero: cannot read the script: it is a device, not a regular file" --script /dev/zero)

# The settings file: the run plays with the defaults, says why, and leaves it as it was.
file(WRITE ${WORK}/settings.script "wait 0.1\nexpect-log \"cannot read the settings\"\n")
foreach(c "fifo|FIFO" "folder|folder" "socket|socket" "large|larger than 1 MB")
    string(REPLACE "|" ";" fields "${c}")
    list(GET fields 0 kind)
    list(GET fields 1 said)
    set(path ${WORK}/settings-${kind}/settings.txt)
    make_special(${kind} ${path})
    execute_process(COMMAND stat -c "%F %s" ${path} OUTPUT_VARIABLE before)
    run("settings: ${kind}" 0 "" --script ${WORK}/settings.script --settings ${WORK}/settings-${kind})
    execute_process(COMMAND stat -c "%F %s" ${path} OUTPUT_VARIABLE after)
    if(NOT before STREQUAL after)
        message(SEND_ERROR "settings: ${kind}: written over (${before} bytes, now ${after})")
    endif()
endforeach()

# A settings file of a newer version: what this one knows is read (the music stored off),
# the line it does not know is kept when the switch writes the file again.
file(MAKE_DIRECTORY ${WORK}/settings-newer)
file(WRITE ${WORK}/settings-newer/settings.txt "# salon settings 2\nb\tmusic_state\t0\nz\tsparkles\tpink and gold\n")
file(WRITE ${WORK}/newer.script
    "wait 2.9\nexpect-log \"not understood\"\ntap 97 862\nwait 0.2\nexpect-log \"music_state = on\"\n")
run("settings: newer version" 0 "" --script ${WORK}/newer.script --settings ${WORK}/settings-newer)
file(READ ${WORK}/settings-newer/settings.txt stored)
if(NOT stored MATCHES "^# salon settings 2\n" OR NOT stored MATCHES "\nz\tsparkles\tpink and gold\n"
   OR NOT stored MATCHES "\nb\tmusic_state\t1\n")
    message(SEND_ERROR "settings: newer version: written as\n${stored}")
endif()

# Numbers and bounds of the script's lines.
file(WRITE ${WORK}/hex.script "wait 0x10\n")
run("wait 0x10" 1 "bad number \"0x10\"" --script ${WORK}/hex.script)
file(WRITE ${WORK}/drag.script "wait 2.9\ntap 319 638\nwait 1\ndrag 100 200 500 800 10000 600\n")
run("drag of 10000 moves over 600 s" 0 "" --script ${WORK}/drag.script)

# Leftovers of killed runs: a settings write and a save cut off half way. What a live process
# is still writing (this test's parent: ctest or the shell) is not touched.
execute_process(COMMAND sh -c "echo $PPID" OUTPUT_VARIABLE alive OUTPUT_STRIP_TRAILING_WHITESPACE)
file(MAKE_DIRECTORY ${WORK}/left/settings ${WORK}/left/storage/Pinwheel)
file(WRITE ${WORK}/left/settings/settings.txt.tmp${dead} "half")
file(WRITE ${WORK}/left/storage/Pinwheel/.salon-part-${dead} "half")
file(WRITE ${WORK}/left/storage/Pinwheel/.salon-part-${alive} "under way")
run("leftovers" 0 "" --script ${SCRIPTS}/first_frame.script --shots ${WORK}/left/shots --lang fr
    --settings ${WORK}/left/settings --storage ${WORK}/left/storage)
foreach(gone settings/settings.txt.tmp${dead} storage/Pinwheel/.salon-part-${dead})
    if(EXISTS ${WORK}/left/${gone})
        message(SEND_ERROR "leftovers: ${gone} is still there")
    endif()
endforeach()
if(NOT EXISTS ${WORK}/left/storage/Pinwheel/.salon-part-${alive})
    message(SEND_ERROR "leftovers: the half-written picture of a running process was removed")
endif()
