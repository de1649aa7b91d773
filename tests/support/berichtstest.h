// Shared set-up of the report tests: a fresh database file in a temporary root (ProgramData there holds
// plx.html and the page set-up store), the scripted message box, an empty report table and dialog state,
// and the export's spreadsheet program switched off. Header-only; a test program that includes it links
// the reports library (and schema, which reports already pulls in through shell).
#pragma once

#include "platform/database.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "reports/DialogZustand.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlAnzeigeWEB_Browser.h"
#include "reports/mdlExcel.h"
#include "schema/mdlDatenbank.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "support/datenbank_fixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

// Readable failures: texts print as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace berichtstest {

class BerichtTest : public testenv::DatenbankTest {
protected:
    void SetUp() override {
        DatenbankTest::SetUp();
        gBericht = Berichtstabelle();
        gDialogZustand = DialogZustand();
        mdlAnzeigeWEB_Browser::gDruckAusrichtung = 1;
        for (size_t k = 1; k <= 3; ++k) {
            gNamensKuerzung[k] = QStringLiteral("Ungekürzt");
            gNamensFolge[k] = QStringLiteral("Vorname Nachname");
        }
        geoeffnet.clear();
        mdlExcel::gTabellenprogrammOeffnen = [this](const QString& pfad) {
            geoeffnet << pfad;
            return true;
        };
    }

    void TearDown() override {
        plat::unload<frmAnzeige_WEB_Browser>();
        frmAnzeige_WEB_Browser::Druckdialog = nullptr;
        mdlExcel::gTabellenprogrammOeffnen = nullptr;
        mdlExcel::gSpeicherortWaehlen = nullptr;
        DatenbankTest::TearDown();
    }

    // The lines of the report file as written (Windows-1252, CR LF); fails when a line end is not CR LF.
    QStringList dateiZeilen() const {
        const QByteArray bytes = testenv::readBytes(mdlAnzeigeWEB_Browser::Berichtsdatei());
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        QStringList z = plat::fromCp1252(bytes).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.back().isEmpty()) z.removeLast();
        return z;
    }

    // The body of the file: the lines after "</HEAD>".
    QStringList rumpf() const {
        const QStringList z = dateiZeilen();
        const qsizetype kopfEnde = z.indexOf(QStringLiteral("</HEAD>"));
        return kopfEnde < 0 ? QStringList() : z.mid(kopfEnde + 1);
    }

    void baustein(const QString& name) { db.insert(QStringLiteral("Bausteine"), {{"Bausteine", name}}); }

    // Shows the report as an opener does (Bericht_Anzeigen) and waits until the viewer's activation has
    // written and loaded it. The viewer, or nullptr when the opener failed.
    frmAnzeige_WEB_Browser* anzeigen(const std::function<void()>& vorbereiten) {
        frmAnzeige_WEB_Browser* w = plat::form<frmAnzeige_WEB_Browser>();
        QSignalSpy angezeigt(w, &frmAnzeige_WEB_Browser::berichtAngezeigt);
        if (!Bericht_Anzeigen(vorbereiten)) return nullptr;
        if (angezeigt.isEmpty()) {
            EXPECT_TRUE(angezeigt.wait(testenv::kSchranke)) << "the viewer was not activated";
        }
        return w;
    }

    // Waits until the print being prepared has ended: "&Drucken" returns while the print goes on. The wait
    // sleeps in an event loop until the print ends (processEvents would return at once and spin a core beside
    // the engine that prints). A print that has not ended within the guard fails the test (the viewer's unload at
    // the test's end calls it off).
    static void druckAbwarten(frmAnzeige_WEB_Browser* w) {
        const QPointer<frmAnzeige_WEB_Browser> selbst(w);
        QEventLoop schleife;
        QObject::connect(w, &frmAnzeige_WEB_Browser::druckBeendet, &schleife, &QEventLoop::quit);
        QObject::connect(w, &QObject::destroyed, &schleife, &QEventLoop::quit);
        bool abgelaufen = false;
        QTimer schranke;
        schranke.setSingleShot(true);
        QObject::connect(&schranke, &QTimer::timeout, &schleife, [&] {
            abgelaufen = true;
            schleife.quit();
        });
        schranke.start(testenv::kSchranke);
        while (selbst && selbst->druckLaeuft() && !abgelaufen) schleife.exec();
        if (abgelaufen && selbst && selbst->druckLaeuft())
            ADD_FAILURE() << "the print did not end within " << testenv::kSchranke / 1000 << " s";
    }

    // The text of the page the viewer shows, as the browser renders it.
    static QString seitenText(frmAnzeige_WEB_Browser* w) {
        QString text;
        QEventLoop schleife;
        w->WebBrowser1->page()->toPlainText([&](const QString& t) {
            text = t;
            schleife.quit();
        });
        QTimer::singleShot(testenv::kSchranke, &schleife, &QEventLoop::quit);
        schleife.exec();
        return text;
    }

    // The cells of the first sheet of an .xlsx file as read back from its XML: "A1" -> text, plus the
    // keys "#header", "#footer", "#bold:A1" (cell A1 is bold) and "#type:A1" (the cell type, "s" for text).
    static QMap<QString, QString> xlsxLesen(const QString& pfad) {
        static const char* skript = R"PY(
import sys, zipfile, re, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
styles = ET.fromstring(z.read('xl/styles.xml'))
fonts = styles.find('m:fonts', ns).findall('m:font', ns)
xfs = styles.find('m:cellXfs', ns).findall('m:xf', ns)
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
out = []
for c in sheet.iter('{%s}c' % ns['m']):
    ref, t, s = c.get('r'), c.get('t'), int(c.get('s') or 0)
    v = c.find('m:v', ns)
    text = shared[int(v.text)] if t == 's' else ''.join(x.text or '' for x in c.iter('{%s}t' % ns['m']))
    out.append((ref, text))
    out.append(('#type:' + ref, t or ''))
    bold = fonts[int(xfs[s].get('fontId'))].find('m:b', ns) is not None
    out.append(('#bold:' + ref, '1' if bold else '0'))
for name in ('oddHeader', 'oddFooter'):
    e = sheet.find('.//m:' + name, ns)
    out.append(('#' + name[3:].lower(), e.text if e is not None else ''))
import json
sys.stdout.write(json.dumps(dict(out)))
)PY";
        QProcess p;
        p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(skript), pfad});
        p.waitForFinished(testenv::kSchranke);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QMap<QString, QString> m;
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        for (auto it = o.begin(); it != o.end(); ++it) m.insert(it.key(), it.value().toString());
        return m;
    }

    QStringList geoeffnet;  // workbooks the export would have opened
};

}  // namespace berichtstest
