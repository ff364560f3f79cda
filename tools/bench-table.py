#!/usr/bin/env python3
"""Prints the benchmark table that tools/bench-report shows.

Reads Google Benchmark JSON files, takes the median of each benchmark and
groups the rows by operation: the last underscore-separated part of the
name (BM_CDate_FromDays and BM_Peer_Chrono_FromDays are both "FromDays").
Each row's ratio is to the fastest peer of its group, or to the fastest row
when the group has no peer.
"""
import json
import sys
from collections import OrderedDict


def load(paths):
    rows = OrderedDict()
    for path in paths:
        with open(path) as f:
            text = f.read()
        if not text.strip():
            continue
        data = json.loads(text)
        # Interleaved repetitions report in the order they ran; the order in
        # the source is the one to show.
        found = []
        for b in data.get("benchmarks", []):
            if b.get("aggregate_name", "median") != "median":
                continue
            name = b.get("run_name", b["name"]).removesuffix("_median")
            ns = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            extra = {k: v for k, v in b.items() if k in ("allocs_per_iter", "allocs", "heap_bytes")}
            order = (b.get("family_index", 0), b.get("per_family_instance_index", 0))
            found.append((order, name, ns, extra))
        for _, name, ns, extra in sorted(found, key=lambda row: row[0]):
            rows[name] = (ns, extra)
    return rows


def group_of(name):
    base = name.split("/")[0]
    return base.rsplit("_", 1)[-1]


def main(paths):
    rows = load(paths)
    groups = OrderedDict()
    for name, value in rows.items():
        groups.setdefault(group_of(name), []).append((name, *value))
    width = max((len(n) for n in rows), default=10)
    print(f"{'benchmark':<{width}}  {'median':>12}  {'ratio':>7}  note")
    for group, members in groups.items():
        peers = [ns for name, ns, _ in members if "_Peer_" in name or name.startswith("BM_Peer")]
        base = min(peers) if peers else min(ns for _, ns, _ in members)
        print(f"-- {group}")
        for name, ns, extra in members:
            note = "peer" if "Peer" in name else ""
            for k, v in extra.items():
                note += f" {k}={v:g}"
            print(f"{name:<{width}}  {ns:>9.2f} ns  {ns / base:>6.2f}x  {note.strip()}")


if __name__ == "__main__":
    main(sys.argv[1:])
