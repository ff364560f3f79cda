#!/usr/bin/python3
# Answers the zone tests' questions with Python's zoneinfo, one line each,
# in one process for the whole run. Reads the file named as the first
# argument; each line is one question:
#   A zone seconds                       the wall clock at that instant:
#                                        "y m d hh mm ss offset abbreviation"
#   L zone y m d hh mm ss                a wall-clock time: "fold0 fold1 kind",
#                                        the Unix seconds of zoneinfo's two
#                                        readings, kind U, S (skipped) or R
import datetime
import sys
import zoneinfo

zones = {}
utc = datetime.timezone.utc
out = []
with open(sys.argv[1]) as questions:
    for line in questions:
        f = line.split()
        zone = zones.get(f[1])
        if zone is None:
            zone = zones[f[1]] = zoneinfo.ZoneInfo(f[1])
        if f[0] == 'A':
            t = datetime.datetime(1970, 1, 1, tzinfo=utc) + datetime.timedelta(seconds=int(f[2]))
            w = t.astimezone(zone)
            off = int(w.utcoffset().total_seconds())
            out.append('%d %d %d %d %d %d %d %s' % (w.year, w.month, w.day, w.hour, w.minute, w.second,
                                                  off, w.tzname()))
        else:
            y, m, d, hh, mm, ss = map(int, f[2:8])
            readings = []
            for fold in (0, 1):
                w = datetime.datetime(y, m, d, hh, mm, ss, fold=fold, tzinfo=zone)
                off = w.utcoffset()
                u = w.replace(tzinfo=None) - off
                readings.append(int((u - datetime.datetime(1970, 1, 1)).total_seconds()))
            kind = 'U'
            if readings[0] != readings[1]:
                back = (datetime.datetime(1970, 1, 1, tzinfo=utc) +
                        datetime.timedelta(seconds=readings[0])).astimezone(zone)
                same = back.replace(tzinfo=None) == datetime.datetime(y, m, d, hh, mm, ss)
                kind = 'R' if same else 'S'
            out.append('%d %d %s' % (readings[0], readings[1], kind))
sys.stdout.write('\n'.join(out) + '\n')
