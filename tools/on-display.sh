#!/usr/bin/env bash
# Runs a command on a virtual display of its own, for the test runs whose
# programs share one. -noreset keeps the server up for the whole run: a
# server that resets when its last client leaves refuses a program that
# connects meanwhile, as test programs side by side do.
#
#   on-display.sh COMMAND [ARGUMENT...]
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
