// The first sheet of a real .xlsx file as read back from its XML (the file is a zip; python3's zipfile
// unpacks it): per cell its text or number, its number format code and whether it is bold, plus the
// page header and footer. Header-only.
#pragma once

#include "support/testenv.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace xlsxblatt {

struct Zelle {
    QString text;       // a text cell's text; a number cell's value as written in the file
    bool zahl = false;  // a number cell
    double wert = 0;    // its value
    QString format;     // number format code ("General", "#,##0.00", "0", ...)
    bool fett = false;
    bool formel = false;  // the cell holds a formula
    bool rot = false;     // its type is red
    // A rich text's pieces joined, each bold, italic or underlined piece in <b>, <i>, <u> (one tag each,
    // in that order of nesting); empty for a cell in one face.
    QString teile;
};

struct Blatt {
    QMap<int, QMap<int, Zelle>> zeilen;  // row (1..) -> column (1..) -> cell
    QString kopf, fuss;                  // page header and footer codes
    QStringList verbunden;               // merged ranges, e.g. "A1:B1"
    int letzteZeile() const { return zeilen.isEmpty() ? 0 : zeilen.lastKey(); }
    Zelle zelle(int r, int c) const { return zeilen.value(r).value(c); }
    // The texts of row r in columns 1..n (a number as written in the file).
    QStringList texte(int r, int n) const {
        QStringList t;
        for (int c = 1; c <= n; ++c) t << zelle(r, c).text;
        return t;
    }
};

inline Blatt lesen(const QString& pfad) {
    static const char* skript = R"PY(
import sys, zipfile, re, json, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
M = '{%s}' % ns['m']
z = zipfile.ZipFile(sys.argv[1])
shared = []
teile = []
def stueck(r):
    t = ''.join(x.text or '' for x in r.iter(M + 't'))
    pr = r.find('m:rPr', ns)
    if pr is not None:
        if pr.find('m:u', ns) is not None: t = '<u>' + t + '</u>'
        if pr.find('m:i', ns) is not None: t = '<i>' + t + '</i>'
        if pr.find('m:b', ns) is not None: t = '<b>' + t + '</b>'
    return t
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter(M + 't')))
        runs = si.findall('m:r', ns)
        teile.append(''.join(stueck(r) for r in runs) if runs else '')
styles = ET.fromstring(z.read('xl/styles.xml'))
builtin = {0: 'General', 1: '0', 2: '0.00', 3: '#,##0', 4: '#,##0.00', 49: '@'}
codes = dict(builtin)
nf = styles.find('m:numFmts', ns)
if nf is not None:
    for f in nf.findall('m:numFmt', ns):
        codes[int(f.get('numFmtId'))] = f.get('formatCode')
fonts = styles.find('m:fonts', ns).findall('m:font', ns)
xfs = styles.find('m:cellXfs', ns).findall('m:xf', ns)
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
cells = []
for c in sheet.iter(M + 'c'):
    ref, t, s = c.get('r'), c.get('t'), int(c.get('s') or 0)
    v = c.find('m:v', ns)
    rich = ''
    if t == 's':
        text, zahl, rich = shared[int(v.text)], False, teile[int(v.text)]
    elif t in ('str', 'inlineStr'):
        text, zahl = ''.join(x.text or '' for x in c.iter(M + 't')), False
    elif t is None or t == 'n':
        text, zahl = (v.text if v is not None else ''), v is not None
    else:
        text, zahl = (v.text if v is not None else ''), False
    col = 0
    letters = re.match('[A-Z]+', ref).group(0)
    for ch in letters:
        col = col * 26 + ord(ch) - 64
    row = int(ref[len(letters):])
    xf = xfs[s]
    cells.append({'r': row, 'c': col, 'text': text, 'zahl': zahl, 'typ': t or '',
                  'format': codes.get(int(xf.get('numFmtId') or 0), '?'),
                  'fett': fonts[int(xf.get('fontId'))].find('m:b', ns) is not None,
                  'formel': c.find('m:f', ns) is not None, 'teile': rich,
                  'rot': (fonts[int(xf.get('fontId'))].find('m:color', ns) is not None and
                          (fonts[int(xf.get('fontId'))].find('m:color', ns).get('rgb') or '').upper().endswith('FF0000'))})
kf = {}
for name in ('oddHeader', 'oddFooter'):
    e = sheet.find('.//m:' + name, ns)
    kf[name] = e.text if e is not None else ''
merged = [m.get('ref') for m in sheet.iter(M + 'mergeCell')]
sys.stdout.write(json.dumps({'zellen': cells, 'kopf': kf['oddHeader'], 'fuss': kf['oddFooter'], 'verbunden': merged}))
)PY";
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(skript), pfad});
    p.waitForFinished(testenv::kSchranke);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    Blatt b;
    b.kopf = o.value(QStringLiteral("kopf")).toString();
    b.fuss = o.value(QStringLiteral("fuss")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("verbunden")).toArray()) b.verbunden << v.toString();
    for (const QJsonValue& v : o.value(QStringLiteral("zellen")).toArray()) {
        const QJsonObject c = v.toObject();
        Zelle z;
        z.text = c.value(QStringLiteral("text")).toString();
        z.zahl = c.value(QStringLiteral("zahl")).toBool();
        z.wert = z.zahl ? z.text.toDouble() : 0;
        z.format = c.value(QStringLiteral("format")).toString();
        z.fett = c.value(QStringLiteral("fett")).toBool();
        z.formel = c.value(QStringLiteral("formel")).toBool();
        z.rot = c.value(QStringLiteral("rot")).toBool();
        z.teile = c.value(QStringLiteral("teile")).toString();
        b.zeilen[c.value(QStringLiteral("r")).toInt()][c.value(QStringLiteral("c")).toInt()] = z;
    }
    return b;
}

}  // namespace xlsxblatt
