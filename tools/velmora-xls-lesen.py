#!/usr/bin/python3 -I
# Reads the first worksheet of an Excel 97-2003 workbook (.xls) for the program's Excel import and
# writes its cells to standard output as one JSON object. It runs as a process of its own, so that a
# damaged workbook can at worst end this process, never the program.
#
# Call: velmora-xls-lesen WORKBOOK
#
# Exit code 0, output:
#   {"blatt": name of the first sheet, "blaetter": number of sheets, "spalten": number of columns,
#    "zeilen": [[row, [[column, cell], ...]], ...]}
# Only the cells the sheet holds are written, each with its column (from 0), and only rows that hold
# one, each with its number (from 0); both in ascending order. An empty cell is not written, so the
# output grows with the cells of the file, not with the extent of the sheet (one stray cell in the
# last row of the sheet gives one more row, not 65,000). A cell is
#   "text"                 text, whole (also an empty text)
#   1.5                    number
#   true / false           Yes/No value
#   {"d": "2015-03-04"}    date, {"dt": "2015-03-04T10:30:00"} date with time, {"z": "07:45:00"} time
#   {"ohne": "#DIV/0!"}    a formula whose stored result is an error value: it has no value
# A formula gives the result stored with it like any other cell; a stored empty text is an empty text.
# A date is what the cell shows: a cell whose number format shows no time of day (DD.MM.YYYY) gives the
# day its number falls on, whatever time of day it carries, to the last fraction of a second (other
# programs write 10.10.2019 08:00 under a date format; 23:59:59.999 is still that day); a format that
# shows a time gives date and time rounded to the second, midnight as the date alone. Both date systems
# (1900 and 1904) alike.
#
# Exit code 2, output {"fehler": code}: "unlesbar" (damaged, or not an .xls workbook), "kennwort"
# (protected by a password), "keine_tabelle" (no worksheet), "keine_berechtigung" (the file may not be
# read). Exit code 3: the Python module xlrd is missing (the reason on standard error). Any other end
# counts as unreadable too.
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

_CONTINUE = 0x003C


def _ende(code):
    sys.stdout.buffer.write(json.dumps({"fehler": code}).encode("ascii"))
    sys.stdout.flush()
    sys.exit(2)


def _text_eines_formelergebnisses(xlrd, xlrd_lesen):
    """The text result of a formula (STRING record and its CONTINUE records) read by UTF-16 units.

    The file gives the length of the text in UTF-16 units; xlrd compares it with the number of decoded
    characters, so a character beyond the basic plane (an emoji, two units) makes it look for a
    continuation that is not there and refuse the whole workbook."""
    def lesen(sheet, data):
        if sheet.biff_version < 80:
            return xlrd_lesen(sheet, data)
        erwartet = struct.unpack_from("<H", data, 0)[0]
        einheiten = bytearray()  # the text as UTF-16-LE bytes
        pos = 2
        while True:
            breit = data[pos] & 1
            roh = data[pos + 1:]
            einheiten += roh if breit else roh.decode("latin_1").encode("utf_16_le")
            if len(einheiten) >= 2 * erwartet:
                break
            rc, _laenge, data = sheet.book.get_record_parts()
            if rc != _CONTINUE:
                raise xlrd.XLRDError("Expected CONTINUE record; found record-type 0x%04X" % rc)
            pos = 0
        if len(einheiten) != 2 * erwartet:
            raise xlrd.XLRDError("STRING/CONTINUE: expected %d units, found %d bytes" % (erwartet, len(einheiten)))
        # A lone half of a UTF-16 pair (a damaged file) is kept here and written as "?".
        return bytes(einheiten).decode("utf_16_le", "surrogatepass")
    return lesen


# Number formats read so far: format key -> whether the format shows a time of day.
_ZEIT_IM_FORMAT = {}


def _zeigt_zeit(format_text):
    """Whether a number format shows a time of day: an hour or second token (h, s, also the elapsed [h],
    [mm], [ss]) outside quoted text, escaped characters and other brackets ([$-407], [Rot], [<100])."""
    i, n = 0, len(format_text)
    while i < n:
        c = format_text[i]
        if c == '"':
            ende = format_text.find('"', i + 1)
            i = n if ende < 0 else ende + 1
            continue
        if c in "\\_*":
            i += 2
            continue
        if c == "[":
            ende = format_text.find("]", i + 1)
            innen = format_text[i + 1:n if ende < 0 else ende].lower()
            if innen and all(z in "hms" for z in innen):
                return True
            i = n if ende < 0 else ende + 1
            continue
        if c in "hHsS":
            return True
        i += 1
    return False


def _datum_ohne_zeit(buch, blatt, r, c):
    """True when the number format of the cell in row r, column c shows a date without a time of day (known only
    with the cells' formats)."""
    if not buch.formatting_info:
        return False
    xf = blatt.cell_xf_index(r, c)
    if xf is None or not 0 <= xf < len(buch.xf_list):
        return False
    schluessel = buch.xf_list[xf].format_key
    zeit = _ZEIT_IM_FORMAT.get(schluessel)
    if zeit is None:
        fmt = buch.format_map.get(schluessel)
        zeit = fmt is None or _zeigt_zeit(fmt.format_str or "")
        _ZEIT_IM_FORMAT[schluessel] = zeit
    return not zeit


def _zelle(xlrd, typ, wert, buch, blatt, r, c):
    if typ in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return None
    if typ == xlrd.XL_CELL_TEXT:
        return wert
    if typ == xlrd.XL_CELL_NUMBER:
        return wert if math.isfinite(wert) else {"ohne": "#ZAHL!"}
    if typ == xlrd.XL_CELL_BOOLEAN:
        return bool(wert)
    if typ == xlrd.XL_CELL_ERROR:
        return {"ohne": _FEHLERTEXTE.get(wert, "#FEHLER")}
    if typ == xlrd.XL_CELL_DATE:
        # Under a format without a time of day the day the number falls on, to the last fraction of a second: the
        # reader rounds to the second before it takes the date, which would make 23:59:59.5 the next day.
        ohne_zeit = wert >= 1 and _datum_ohne_zeit(buch, blatt, r, c)
        try:
            j, m, t, h, mi, s = xlrd.xldate_as_tuple(math.floor(wert) if ohne_zeit else wert, buch.datemode)
        except Exception:
            return wert  # no date the calendar knows: the number as it stands
        if (j, m, t) == (0, 0, 0):
            return {"z": datetime.time(h, mi, s).isoformat()}
        if ohne_zeit or (h, mi, s) == (0, 0, 0):
            return {"d": datetime.date(j, m, t).isoformat()}
        return {"dt": datetime.datetime(j, m, t, h, mi, s).isoformat()}
    return None


def _zeilen(xlrd, blatt, buch):
    """The rows that hold a cell, each as [row, [[column, cell], ...]] (blank cells with a format only are
    no cells)."""
    zeilen = []
    for r in range(blatt.nrows):
        zellen = []
        for c, (typ, wert) in enumerate(zip(blatt.row_types(r), blatt.row_values(r))):
            wert = _zelle(xlrd, typ, wert, buch, blatt, r, c)
            if wert is not None:
                zellen.append([c, wert])
        if zellen:
            zeilen.append([r, zellen])
    return zeilen


def _lesen(xlrd, pfad, formate):
    """The answer for the first sheet; formate: with the cells' formats (formatting_info), which tell a date
    from a date with a time of day."""
    # Ragged rows: each row only as long as its last cell, so that a stray cell far to the right or far
    # below does not widen every row of the sheet.
    buch = xlrd.open_workbook(pfad, on_demand=True, ragged_rows=True, formatting_info=formate,
                              logfile=sys.stderr, verbosity=0)
    if buch.nsheets == 0:
        _ende("keine_tabelle")
    blatt = buch.sheet_by_index(0)
    return {"blatt": blatt.name, "blaetter": buch.nsheets, "spalten": blatt.ncols,
            "zeilen": _zeilen(xlrd, blatt, buch)}


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("Aufruf: velmora-xls-lesen ARBEITSMAPPE\n")
        sys.exit(64)
    resource.setrlimit(resource.RLIMIT_AS, (_SPEICHER, _SPEICHER))
    resource.setrlimit(resource.RLIMIT_CPU, (_SEKUNDEN, _SEKUNDEN))
    try:
        import xlrd
        import xlrd.sheet
    except ImportError:
        sys.stderr.write("Das Python-Modul xlrd fehlt (Debian: python3-xlrd).\n")
        sys.exit(3)
    xlrd.sheet.Sheet.string_record_contents = _text_eines_formelergebnisses(
        xlrd, xlrd.sheet.Sheet.string_record_contents)

    try:
        with open(sys.argv[1], "rb") as f:
            kopf = f.read(8)
    except PermissionError as e:
        sys.stderr.write("%s\n" % e)
        _ende("keine_berechtigung")
    except OSError as e:
        sys.stderr.write("%s\n" % e)
        _ende("unlesbar")
    try:
        # Only the compound-file format of Excel 97-2003; the reader would also take .xlsx and
        # older formats, which the import does not offer.
        if kopf != b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1":
            _ende("unlesbar")
        try:
            antwort = _lesen(xlrd, sys.argv[1], True)
        except (SystemExit, MemoryError):
            raise
        except Exception as e:
            if "encrypted" in str(e).lower():
                raise
            # A format record the reader cannot take need not cost the cells: read without the
            # formats, a date with a time of day then keeps it.
            sys.stderr.write("formatting_info: %s: %s\n" % (type(e).__name__, e))
            _ZEIT_IM_FORMAT.clear()
            antwort = _lesen(xlrd, sys.argv[1], False)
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
