#!/usr/bin/python3 -I
# Reads the first worksheet of an Excel 97-2003 workbook (.xls) for the program's Excel import and
# writes its cells to standard output as one JSON object. It runs as a process of its own, so that a
# damaged workbook can at worst end this process, never the program.
#
# Call: velmora-xls-lesen WORKBOOK
#
# Exit code 0, output:
#   {"blatt": name of the first sheet, "blaetter": number of sheets, "spalten": number of columns,
#    "zeilen": [[cell, ...], ...]}   every row of the sheet's used range, each with "spalten" cells
# A cell is
#   null                   empty
#   "text"                 text, whole
#   1.5                    number
#   true / false           Yes/No value
#   {"d": "2015-03-04"}    date, {"dt": "2015-03-04T10:30:00"} date with time, {"z": "07:45:00"} time
#   {"ohne": "#DIV/0!"}    a formula whose stored result is an error value: it has no value
#   {"ohne": ""}           a formula whose stored result is an empty text (also one never calculated)
# A formula with a stored number, text or Yes/No result gives that result like any other cell.
#
# Exit code 2, output {"fehler": code}: "unlesbar" (damaged, or not an .xls workbook), "kennwort"
# (protected by a password), "keine_tabelle" (no worksheet). Any other end counts as unreadable too.
import datetime
import json
import math
import resource
import struct
import sys

# Bounds for a damaged file that makes the reader loop or grow: memory and processor time.
_SPEICHER = 1536 * 1024 * 1024
_SEKUNDEN = 60

_FEHLERTEXTE = {0x00: "#NULL!", 0x07: "#DIV/0!", 0x0F: "#WERT!", 0x17: "#BEZUG!", 0x1D: "#NAME?",
                0x24: "#ZAHL!", 0x2A: "#NV"}


def _ende(code):
    sys.stdout.buffer.write(json.dumps({"fehler": code}).encode("ascii"))
    sys.stdout.flush()
    sys.exit(2)


def _formeln_ohne_wert(mem, start):
    """Cells (row, col) of the worksheet substream at start whose FORMULA record stores an empty
    text result; the reader gives them as empty text, which must not pass for a read value."""
    ohne = set()
    tiefe = 0
    pos = start
    while pos + 4 <= len(mem):
        rc, laenge = struct.unpack_from("<HH", mem, pos)
        daten = pos + 4
        if daten + laenge > len(mem):
            break
        if rc in (0x0809, 0x0209, 0x0409, 0x0009):
            tiefe += 1
        elif rc == 0x000A:
            tiefe -= 1
            if tiefe <= 0:
                break
        elif rc == 0x0006 and tiefe == 1 and laenge >= 14:
            zeile, spalte = struct.unpack_from("<HH", mem, daten)
            ergebnis = mem[daten + 6:daten + 14]
            if ergebnis[6:8] == b"\xff\xff" and ergebnis[0] == 3:
                ohne.add((zeile, spalte))
        pos = daten + laenge
    return ohne


def _zelle(xlrd, zelle, datemode, ohne_wert):
    typ = zelle.ctype
    if typ in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return None
    if typ == xlrd.XL_CELL_TEXT:
        return {"ohne": ""} if ohne_wert and zelle.value == "" else zelle.value
    if typ == xlrd.XL_CELL_NUMBER:
        return zelle.value if math.isfinite(zelle.value) else {"ohne": "#ZAHL!"}
    if typ == xlrd.XL_CELL_BOOLEAN:
        return bool(zelle.value)
    if typ == xlrd.XL_CELL_ERROR:
        return {"ohne": _FEHLERTEXTE.get(zelle.value, "#FEHLER")}
    if typ == xlrd.XL_CELL_DATE:
        try:
            j, m, t, h, mi, s = xlrd.xldate_as_tuple(zelle.value, datemode)
        except Exception:
            return zelle.value  # no date the calendar knows: the number as it stands
        if (j, m, t) == (0, 0, 0):
            return {"z": datetime.time(h, mi, s).isoformat()}
        if (h, mi, s) == (0, 0, 0):
            return {"d": datetime.date(j, m, t).isoformat()}
        return {"dt": datetime.datetime(j, m, t, h, mi, s).isoformat()}
    return None


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("Aufruf: velmora-xls-lesen ARBEITSMAPPE\n")
        sys.exit(64)
    resource.setrlimit(resource.RLIMIT_AS, (_SPEICHER, _SPEICHER))
    resource.setrlimit(resource.RLIMIT_CPU, (_SEKUNDEN, _SEKUNDEN))
    try:
        import xlrd
    except ImportError:
        sys.stderr.write("Das Python-Modul xlrd fehlt (Debian: python3-xlrd).\n")
        sys.exit(3)

    try:
        with open(sys.argv[1], "rb") as f:
            kopf = f.read(8)
        # Only the compound-file format of Excel 97-2003; the reader would also take .xlsx and
        # older formats, which the import does not offer.
        if kopf != b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1":
            _ende("unlesbar")
        buch = xlrd.open_workbook(sys.argv[1], on_demand=True, logfile=sys.stderr, verbosity=0)
        if buch.nsheets == 0:
            _ende("keine_tabelle")
        blatt = buch.sheet_by_index(0)
        ohne = set()
        if buch.mem is not None and buch._sh_abs_posn:
            ohne = _formeln_ohne_wert(buch.mem, buch._sh_abs_posn[0])
        zeilen = []
        for r in range(blatt.nrows):
            zeile = [None] * blatt.ncols
            for c, zelle in enumerate(blatt.row(r)):
                zeile[c] = _zelle(xlrd, zelle, buch.datemode, (r, c) in ohne)
            zeilen.append(zeile)
        antwort = {"blatt": blatt.name, "blaetter": buch.nsheets, "spalten": blatt.ncols, "zeilen": zeilen}
    except SystemExit:
        raise
    except MemoryError:
        _ende("unlesbar")
    except Exception as e:  # any failure of the reader on a damaged file
        if "encrypted" in str(e).lower():
            _ende("kennwort")
        sys.stderr.write("%s: %s\n" % (type(e).__name__, e))
        _ende("unlesbar")
    # Text from a damaged file may hold half of a UTF-16 pair: it becomes "?".
    sys.stdout.buffer.write(json.dumps(antwort, ensure_ascii=False).encode("utf-8", "replace"))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
