#!/usr/bin/env python3
"""Reads back what the workbook writer wrote, for the grid export tests.

  xls_reader.py workbook FILE [--formats]   cells of every sheet, as xlrd reads them
  xls_reader.py stream FILE NAME            size and SHA-256 of one stream of a compound file

Prints one JSON object. "problems" lists the faults found by walking the compound file
and the BIFF records strictly (xlrd itself forgives a lot); "warnings" is what xlrd logged.
"""
import hashlib
import io
import json
import struct
import sys

import xlrd
from xlrd import compdoc

SIGNATURE = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
DIFSECT, FATSECT, ENDOFCHAIN, FREESECT = 0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF
SECTOR = 512


class Problems(list):
    def add(self, text):
        if len(self) < 50:
            self.append(text)


def sector(data, sid):
    return data[SECTOR + sid * SECTOR:SECTOR + (sid + 1) * SECTOR]


def ids(data, sid):
    return list(struct.unpack_from("<128I", sector(data, sid)))


def check_compound(data, problems):
    """Walks header, DIFAT, FAT, directory and stream chains; returns {name: bytes}."""
    if data[:8] != SIGNATURE:
        problems.add("no compound file signature")
        return {}
    minor, major, bom, shift, mini_shift = struct.unpack_from("<HHHHH", data, 24)
    if (major, bom, shift, mini_shift) != (3, 0xFFFE, 9, 6):
        problems.add("header version/byte order/sector shifts %r" % ((major, bom, shift, mini_shift),))
    (n_dir, n_fat, first_dir, _txn, cutoff, first_minifat, n_minifat, first_difat,
     n_difat) = struct.unpack_from("<9I", data, 40)
    if n_dir != 0 or cutoff != 4096:
        problems.add("directory sector count %d, mini stream cutoff %d" % (n_dir, cutoff))
    if (len(data) - SECTOR) % SECTOR:
        problems.add("file size %d is not a whole number of sectors" % len(data))
    n_sectors = (len(data) - SECTOR) // SECTOR

    fat_ids = list(struct.unpack_from("<109I", data, 76))
    difat_sectors = []
    sid = first_difat
    while sid != ENDOFCHAIN:
        if sid >= n_sectors or len(difat_sectors) > n_difat:
            problems.add("DIFAT chain broken at %d" % sid)
            break
        difat_sectors.append(sid)
        entries = ids(data, sid)
        fat_ids += entries[:127]
        sid = entries[127]
    if len(difat_sectors) != n_difat:
        problems.add("header counts %d DIFAT sectors, chain has %d" % (n_difat, len(difat_sectors)))
    listed = [i for i in fat_ids if i != FREESECT]
    if fat_ids[:len(listed)] != listed:
        problems.add("free entries between FAT sector numbers")
    if len(listed) != n_fat:
        problems.add("header counts %d FAT sectors, DIFAT lists %d" % (n_fat, len(listed)))
    if any(s >= n_sectors for s in listed):
        problems.add("FAT sector beyond the file")
        return {}
    fat = []
    for s in listed:
        fat += ids(data, s)
    if len(fat) < n_sectors:
        problems.add("FAT covers %d of %d sectors" % (len(fat), n_sectors))
        return {}
    for s in listed:
        if fat[s] != FATSECT:
            problems.add("FAT sector %d not marked FATSECT" % s)
    for s in difat_sectors:
        if fat[s] != DIFSECT:
            problems.add("DIFAT sector %d not marked DIFSECT" % s)

    used = set(listed) | set(difat_sectors)

    def chain(start, what):
        out = []
        s = start
        while s != ENDOFCHAIN:
            if s >= n_sectors or s in used:
                problems.add("%s chain reaches sector %d twice or beyond the file" % (what, s))
                break
            used.add(s)
            out.append(s)
            s = fat[s]
        return out

    directory = b"".join(sector(data, s) for s in chain(first_dir, "directory"))
    streams = {}
    for at in range(0, len(directory), 128):
        entry = directory[at:at + 128]
        name_len, kind = struct.unpack_from("<HB", entry, 64)
        start, size = struct.unpack_from("<IQ", entry, 116)
        name = entry[:max(0, name_len - 2)].decode("utf-16-le")
        if kind == 5 and (start != ENDOFCHAIN or size != 0 or first_minifat != ENDOFCHAIN or n_minifat):
            problems.add("root entry holds a mini stream")
        if kind != 2:
            continue
        if size < cutoff:
            problems.add("stream %s of %d bytes belongs in the mini stream" % (name, size))
        sectors = chain(start, name)
        if len(sectors) != (size + SECTOR - 1) // SECTOR:
            problems.add("stream %s: %d sectors for %d bytes" % (name, len(sectors), size))
        streams[name] = b"".join(sector(data, s) for s in sectors)[:size]
    for s in range(n_sectors):
        if s not in used and fat[s] != FREESECT:
            problems.add("sector %d is neither used nor free" % s)
    return streams


HEADER = struct.Struct("<HH")


def biff_records(stream):
    """(position, type, length) of every record; bodies are read from the stream as needed."""
    out = []
    pos = 0
    while pos + 4 <= len(stream):
        kind, length = HEADER.unpack_from(stream, pos)
        if kind == 0 and length == 0 and not stream[pos:].strip(b"\0"):
            break  # padding after the last substream
        out.append((pos, kind, length))
        pos += 4 + length
    return out


def body(stream, record):
    pos, _, length = record
    return stream[pos + 4:pos + 4 + length]


BOF, EOF, SST, CONTINUE, EXTSST, BOUNDSHEET = 0x0809, 0x000A, 0x00FC, 0x003C, 0x00FF, 0x0085
INDEX, DBCELL, ROW, LABELSST, NUMBER, DIMENSIONS, DEFCOLWIDTH = 0x020B, 0x00D7, 0x0208, 0x00FD, 0x0203, 0x0200, 0x0055
CELLS = (LABELSST, NUMBER)


def check_sst(stream, records, at, problems):
    """Parses the SST and its CONTINUE records at index `at`, checks EXTSST after them."""
    pieces = []  # (record start, body) of SST and each CONTINUE
    i = at
    while i < len(records) and (i == at or records[i][1] == CONTINUE):
        pieces.append((records[i][0], body(stream, records[i])))
        i += 1
    total, unique = struct.unpack_from("<II", pieces[0][1], 0)
    starts = []
    piece, off = 0, 8
    for _ in range(unique):
        if off == len(pieces[piece][1]):
            piece, off = piece + 1, 0
        data = pieces[piece][1]
        if off + 3 > len(data):
            problems.add("string header split across records")
            return total, unique
        starts.append((pieces[piece][0], off))
        cch, flags = struct.unpack_from("<HB", data, off)
        if flags & 0x0C:
            problems.add("rich or extended string written")
        size = 2 if flags & 1 else 1
        off += 3
        left = cch
        while left:
            room = (len(data) - off) // size
            if room == 0:
                piece += 1
                data = pieces[piece][1]
                size = 2 if data[0] & 1 else 1  # the continuation repeats the option byte
                off = 1
                continue
            take = min(room, left)
            left -= take
            off += take * size
    if piece != len(pieces) - 1 or off != len(pieces[piece][1]):
        problems.add("SST holds bytes after its last string")
    if i >= len(records) or records[i][1] != EXTSST:
        problems.add("no EXTSST after the SST")
        return total, unique
    ext = body(stream, records[i])
    dsst = struct.unpack_from("<H", ext, 0)[0]
    buckets = (len(ext) - 2) // 8
    if dsst < 8 or buckets != (unique + dsst - 1) // dsst:
        problems.add("EXTSST: dsst %d with %d buckets for %d strings" % (dsst, buckets, unique))
    for b in range(min(buckets, (unique + dsst - 1) // dsst)):
        ib, cb = struct.unpack_from("<IH", ext, 2 + 8 * b)
        record_start, off = starts[b * dsst]
        if ib != record_start + 4 + off or cb != 4 + off:
            problems.add("EXTSST bucket %d points at %d/%d, string starts at %d/%d"
                         % (b, ib, cb, record_start + 4 + off, 4 + off))
    return total, unique


def check_sheet(stream, records, problems, unique):
    """One worksheet substream: INDEX, DBCELL and ROW offsets, dimensions, string indexes."""
    kind_at = {pos: kind for pos, kind, _ in records}
    index = [body(stream, r) for r in records if r[1] == INDEX]
    dbcells = [r for r in records if r[1] == DBCELL]
    labels = 0
    rows, cols = set(), set()
    for pos, kind, _ in records:
        if kind in CELLS:
            row, col = HEADER.unpack_from(stream, pos + 4)
            rows.add(row)
            cols.add(col)
            if kind == LABELSST:
                labels += 1
                if struct.unpack_from("<I", stream, pos + 10)[0] >= unique:
                    problems.add("LABELSST beyond the string table")
    if len(index) != 1:
        problems.add("sheet has %d INDEX records" % len(index))
        return labels
    _, rw_mic, rw_mac, ib_xf = struct.unpack_from("<IIII", index[0], 0)
    pointers = list(struct.unpack_from("<%dI" % ((len(index[0]) - 16) // 4), index[0], 16))
    if rows and (rw_mic, rw_mac) != (min(rows), max(rows) + 1):
        problems.add("INDEX rows %d..%d, cells %d..%d" % (rw_mic, rw_mac, min(rows), max(rows) + 1))
    if kind_at.get(ib_xf) != DEFCOLWIDTH:
        problems.add("INDEX does not point at DEFCOLWIDTH")
    if pointers != [r[0] for r in dbcells]:
        problems.add("INDEX lists %d DBCELL positions, sheet has %d" % (len(pointers), len(dbcells)))
    for record in dbcells:
        pos = record[0]
        data = body(stream, record)
        first_row = pos - struct.unpack_from("<I", data, 0)[0]
        offsets = struct.unpack_from("<%dH" % ((len(data) - 4) // 2), data, 4)
        cell = first_row + 20
        for k, off in enumerate(offsets):
            cell += off
            row_at = first_row + 20 * k
            if (kind_at.get(row_at) != ROW or kind_at.get(cell) not in CELLS
                    or stream[row_at + 4:row_at + 6] != stream[cell + 4:cell + 6]):
                problems.add("DBCELL at %d: row %d does not lead to its first cell" % (pos, k))
                break
    dims = [body(stream, r) for r in records if r[1] == DIMENSIONS]
    if rows and dims:
        if struct.unpack_from("<IIHH", dims[0], 0) != (min(rows), max(rows) + 1, min(cols), max(cols) + 1):
            problems.add("DIMENSIONS do not match the cells")
    return labels


def check_workbook(stream, problems):
    records = biff_records(stream)
    for pos, kind, length in records:
        if length > 8224:
            problems.add("record %04x at %d longer than 8224 bytes" % (kind, pos))
    if not records or records[0][1] != BOF or struct.unpack_from("<HH", stream, 4) != (0x0600, 5):
        problems.add("stream does not open with a BIFF8 globals BOF")
        return
    bofs = {pos: i for i, (pos, kind, _) in enumerate(records) if kind == BOF}
    sst = [i for i, r in enumerate(records) if r[1] == SST]
    total = unique = 0
    if len(sst) == 1:
        total, unique = check_sst(stream, records, sst[0], problems)
    else:
        problems.add("%d SST records" % len(sst))
    labels = 0
    for record in records:
        if record[1] != BOUNDSHEET:
            continue
        start = struct.unpack_from("<I", stream, record[0] + 4)[0]
        i = bofs.get(start)
        if i is None or struct.unpack_from("<H", stream, start + 6)[0] != 0x10:
            problems.add("BOUNDSHEET does not point at a worksheet BOF")
            continue
        end = i
        while records[end][1] != EOF:
            end += 1
        labels += check_sheet(stream, records[i:end + 1], problems, unique)
    if labels != total:
        problems.add("SST counts %d references, sheets hold %d" % (total, labels))


def read_workbook(path, formats):
    with open(path, "rb") as f:
        data = f.read()
    problems = Problems()
    streams = check_compound(data, problems)
    if "Workbook" in streams:
        try:
            check_workbook(streams["Workbook"], problems)
        except (struct.error, IndexError, KeyError) as e:
            problems.add("BIFF records end before their fields do: %r" % e)
    else:
        problems.add("no Workbook stream")
    log = io.StringIO()
    book = xlrd.open_workbook(file_contents=data, logfile=log, formatting_info=formats)
    sheets = []
    for sheet in book.sheets():
        out = {"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols,
               "cells": [[list(c) for c in zip(sheet.row_types(r), sheet.row_values(r))]
                         for r in range(sheet.nrows)]}
        if formats:
            styles = []
            for r in range(sheet.nrows):
                row = []
                for c in range(sheet.ncols):
                    xf = book.xf_list[sheet.cell_xf_index(r, c)]
                    row.append([xf.alignment.hor_align, book.format_map[xf.format_key].format_str])
                styles.append(row)
            out["styles"] = styles
            out["widths"] = [sheet.colinfo_map[c].width if c in sheet.colinfo_map else None
                             for c in range(sheet.ncols)]
        sheets.append(out)
    return {"problems": problems, "warnings": log.getvalue(), "sheets": sheets}


def read_stream(path, name):
    with open(path, "rb") as f:
        data = f.read()
    problems = Problems()
    mine = check_compound(data, problems).get(name)
    log = io.StringIO()
    theirs = compdoc.CompDoc(data, logfile=log).get_named_stream(name)
    if mine is not None and theirs != mine:
        problems.add("xlrd reads another stream than the sector walk")
    return {"problems": problems, "warnings": log.getvalue(),
            "size": len(theirs or b""), "sha256": hashlib.sha256(theirs or b"").hexdigest()}


def main(argv):
    if len(argv) >= 3 and argv[1] == "workbook":
        result = read_workbook(argv[2], "--formats" in argv[3:])
    elif len(argv) == 4 and argv[1] == "stream":
        result = read_stream(argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    json.dump(result, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
