# Sourced by the scripts that run sanitizer builds: stop at the first report, check leaks,
# and leave out what system libraries keep for the life of the process (lsan.supp).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
# use_unaligned: a 496-byte block of the software GL driver's own (allocated in swrast_dri.so, no
# frame of ours) is reported as leaked at exit in some soak plays and not in others, depending on
# the heap's layout (two or three plays at once: 5 of 12 runs); scanning unaligned words too, the
# leak checker finds what holds it (0 of 6).
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0:use_unaligned=1${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
