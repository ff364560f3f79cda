#!/usr/bin/env python3
"""memcheck-report.py LOG SOURCE_DIR PROGRAM DEPTH

Reads a valgrind memcheck log and fails (exit 1) when a definitely lost
block or a memory error belongs to the project's own code: when a frame of
the project (a source file below SOURCE_DIR, a Dorvane library, PROGRAM)
lies within DEPTH frames of the allocation or of the faulting access.
Deeper project frames are main() and the event loop, through which every
toolkit allocation passes; those reports are the toolkit's and the
system's, listed with MEMCHECK_VERBOSE=1 but not counted.
"""
import os
import re
import sys

log, src, program, depth = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
verbose = bool(os.environ.get("MEMCHECK_VERBOSE"))

blocks, cur = [], []
for line in open(log, errors="replace").read().splitlines():
    body = re.sub(r"^==\d+== ?", "", line)
    if body.strip():
        cur.append(body)
    elif cur:
        blocks.append(cur)
        cur = []
if cur:
    blocks.append(cur)

ALLOCATORS = ("malloc", "calloc", "realloc", "operator new", "memalign", "posix_memalign")
SYSCALLS = ("writev", "__libc_", "(write)", "send", "syscall")
ERRORS = re.compile(r"(Invalid (read|write|free)|Conditional jump|Use of uninitialised|"
                    r"Syscall param|Mismatched free|Source and destination overlap|"
                    r"Argument .* of function)")


def ours(frame):
    return (src + "/") in frame or "libDorvane" in frame or program in frame


def nearest_project_frame(block):
    """Index of the first project frame of the report's first stack, below
    the allocator or the system call; None when it has none."""
    frames = []
    for line in block[1:]:
        if re.match(r"\s+(at|by) 0x", line):
            frames.append(line)
        elif frames:
            break  # the next stack: where the block was allocated, freed...
    while frames and any(f in frames[0] for f in ALLOCATORS + SYSCALLS):
        frames = frames[1:]
    for i, frame in enumerate(frames):
        if ours(frame):
            return i
    return None


project, elsewhere = [], []
for block in blocks:
    if "definitely lost" in block[0] or ERRORS.match(block[0]):
        i = nearest_project_frame(block)
        (project if i is not None and i < depth else elsewhere).append((i, block))

for line in (l for b in blocks for l in b if l.startswith(("definitely lost:", "ERROR SUMMARY"))):
    print(line)
print(f"{len(project)} report(s) in the project's code, {len(elsewhere)} elsewhere "
      "(toolkit and system libraries)")
for _, block in project:
    print("\n".join(block) + "\n")
if verbose:
    for i, block in elsewhere:
        print(f"-- elsewhere (nearest project frame: {i})")
        print("\n".join(block[:14]) + "\n")
sys.exit(1 if project else 0)
