// halvoric-sim for the window tests that pull the cable, as the end-to-end
// tests start it (their sources are compiled into that program only).

#include "e2e/cli_runner.cpp"
#include "e2e/sim_process.cpp"
