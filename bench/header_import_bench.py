#!/usr/bin/env python3
"""Header import: time and peak memory on a generated large header.

usage: header_import_bench.py PEAK_RUN TSPR [MEGABYTES] [RUNS]

Writes a MEGABYTES (default 63) header in each of four styles and runs
tspr import --header on each RUNS (default 3) times in a fresh process
started by PEAK_RUN (bench/PeakRun.cpp, so the peak is tspr's own and not
this script's), writing every profile. The styles:
  - CMSIS: a register structure, and per field NAME_Pos, NAME_Msk and NAME
    with comments;
  - NXP: _MASK and _SHIFT, a setter macro, values in a comment block;
  - Espressif: NAME_REG(i) offsets, NAME, _M, _V, _S under two comment lines;
  - Linux: register offsets, and a GENMASK() or BIT() line per field, the
    densest (a field every 60 bytes).
Prints a Markdown table: median seconds (range), CPU seconds and the
process's peak resident memory against the file's size.
"""
import os
import shutil
import statistics
import sys
import tempfile

import peakrun


def make_header(path, megabytes, style="CMSIS"):
    head, block, tail = STYLES[style]
    target = int(megabytes * 1024 * 1024)
    with open(path, "w") as out:
        out.write(head)
        number = 0
        while out.tell() < target:
            out.write(block(number))
            number += 1
        out.write(tail)


def nxp_block(number):
    name = "PERIPHERAL%04d" % number
    text = "typedef struct {\n"
    for r in range(8):
        text += "  __IO uint32_t CTRL%d; /**< Control register %d, offset: 0x%X */\n" % (r, r, r * 4)
    text += "} %s_Type;\n" % name
    for r in range(8):
        for f in range(8):
            field = "%s_CTRL%d_FIELD%d" % (name, r, f)
            text += "#define %s_MASK (0x%XU)\n#define %s_SHIFT (%dU)\n" % (field, 3 << (4 * f), field, 4 * f)
            text += "/*! FIELD%d - Field %d\n *  0b00..Disabled\n *  0b01..Enabled\n *  0b10..Reserved\n */\n" % (f, f)
            text += "#define %s(x) (((uint32_t)(((uint32_t)(x)) << %s_SHIFT)) & %s_MASK)\n" % (field, field, field)
    return text


def espressif_block(number):
    text = ""
    for r in range(8):
        reg = "UART%04d_CONF%d" % (number, r)
        text += "#define %s_REG(i) (REG_UART_BASE(i) + 0x%x)\n" % (reg, r * 4)
        for f in range(8):
            field = "%s_FIELD%d" % (reg, f)
            text += "/* %s : R/W ;bitpos:[%d:%d] ;default: 2'h1 ; */\n" % (field, 4 * f + 1, 4 * f)
            text += "/*description: Configures field %d of register %d.*/\n" % (f, r)
            text += ("#define %s  0x00000003\n#define %s_M  ((%s_V)<<(%s_S))\n#define %s_V  0x3\n"
                     "#define %s_S  %d\n\n" % (field, field, field, field, field, field, 4 * f))
    return text


def linux_block(number):
    text = ""
    for r in range(8):
        reg = "XDEV%04d_CTRL%d" % (number, r)
        text += "\n/* Control register %d */\n#define %s\t\t\t0x%02x\n" % (r, reg, r * 4)
        for f in range(8):
            text += "#define  %s_F%d_MASK\t\tGENMASK(%d, %d)\t/* field %d */\n" % (reg, f, 4 * f + 1, 4 * f, f)
            text += "#define  %s_B%d\t\t\tBIT(%d)\n" % (reg, f, 4 * f + 3)
    return text


def cmsis_block(number):
    name = "P%05d" % number
    text = "typedef struct {\n"
    for r in range(8):
        text += "  __IO uint32_t R%d; /*!< %s register %d, Address offset: 0x%02X */\n" % (r, name, r, r * 4)
    text += "} %s_TypeDef;\n" % name
    for r in range(8):
        for f in range(16):
            field = "%s_R%d_F%02d" % (name, r, f)
            text += "#define %s_Pos (%dU)\n" % (field, 2 * f)
            text += "#define %s_Msk (_U_(0x3) << %s_Pos) /*!< 0x%08X */\n" % (field, field, 3 << (2 * f))
            text += "#define %s %s_Msk /*!< Field %d of register %d of %s */\n" % (field, field, f, r, name)
    return text


# Each style: what the file starts with, its Nth block of registers, and
# what ends it.
STYLES = {
    "CMSIS": ("/* Generated for the header import benchmark. */\n#ifndef BIG_H\n#define BIG_H\n"
              "#include <stdint.h>\n#define _U_(x) x ## U\n", cmsis_block, "#endif\n"),
    "NXP": ("#ifndef NXP_H\n#define NXP_H\n#include <stdint.h>\n", nxp_block, "#endif\n"),
    "Espressif": ("#pragma once\n#include <stdint.h>\n", espressif_block, ""),
    "Linux": ("/* SPDX-License-Identifier: GPL-2.0 */\n#ifndef XDEV_H\n#define XDEV_H\n#include <linux/bits.h>\n",
              linux_block, "#endif\n"),
}


def main():
    if len(sys.argv) not in (3, 4, 5):
        sys.exit(__doc__)
    peak_run, tspr = sys.argv[1], sys.argv[2]
    megabytes = float(sys.argv[3]) if len(sys.argv) > 3 else 63
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    work = tempfile.mkdtemp(prefix="tessarin-header-bench-")
    try:
        print("| tspr import --header, every profile written, %g MiB generated | median s (range) | CPU s "
              "| peak memory | x file |" % megabytes)
        print("|---|---|---|---|---|")
        for style in STYLES:
            header = os.path.join(work, style + ".h")
            make_header(header, megabytes, style)
            size = os.path.getsize(header)
            times, cpus, peaks = [], [], []
            for i in range(runs):
                seconds, cpu, kib = peakrun.measured(peak_run, [tspr, "import", "--header", header, "-o",
                                                   os.path.join(work, "out%d" % i)])
                times.append(seconds)
                cpus.append(cpu)
                peaks.append(kib * 1024)
                shutil.rmtree(os.path.join(work, "out%d" % i), ignore_errors=True)
            os.remove(header)
            print("| %s style | %.2f (%.2f-%.2f) | %.2f | %.0f MiB | %.2f |"
                  % (style, statistics.median(times), min(times), max(times), statistics.median(cpus),
                     max(peaks) / 2**20, max(peaks) / size))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
