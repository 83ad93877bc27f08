"""One command run under PeakRun (bench/PeakRun.cpp), so that its peak
memory is its own and not that of the script that started it."""
import os
import subprocess
import sys


def measured(peak_run, argv):
    """Wall seconds, CPU seconds and peak resident KiB of one run of ARGV;
    exit 1 (something noted) passes, any other failure ends the bench."""
    out = subprocess.run([peak_run, os.devnull, "--"] + argv, check=True, stdout=subprocess.PIPE).stdout
    seconds, cpu, kib, code = out.split()
    if int(code) not in (0, 1):
        sys.exit("failed (%s): %s" % (code, " ".join(argv)))
    return float(seconds), float(cpu), int(kib)
