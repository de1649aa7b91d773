// Shared set-up of the printing tests: the pupil-list fixture on a school made by code, the pupil list
// 115 with contacts as its opener sets it, printing into a PDF file through the viewer's print path and
// through a bare page of the browser engine, and readers of that PDF (text per page, the fonts it names,
// whether it holds images).
#pragma once

#include "platform/valuetext.h"
#include "reports/schueler/schuelerliste_fixture.h"
#include "reports/statistik/Statistik.h"
#include "reports/tagesplan/TagesplanDaten.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "support/berichtsschule.h"

#include <QDate>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QWebEnginePage>

namespace druck {

class DruckTest : public schuelerliste::ListenTest {
protected:
    void SetUp() override {
        ListenTest::SetUp();
        ListeTagesplan::Registrieren();
        Statistik::Registrieren();
    }

    // Replaces the test database by the benchmark school with the given number of pupils.
    berichtsschule::Schule schuleAnlegen(int schueler) {
        db.close();
        QFile::remove(mdlAllgemein::Datenbankdatei());
        const berichtsschule::Schule s = berichtsschule::Schule_Anlegen(mdlAllgemein::Datenbankdatei(), schueler);
        db.open(mdlAllgemein::Datenbankdatei());
        return s;
    }

    // The pupil list with contacts, class and birth date, as the pupil-list dialog asks for it.
    static void listeMitKontakten() {
        DialogZustand::Dialog& d = gDialogZustand.frmDialog;
        d.chkKontakteNeu = d.chkGebDatum = d.chkKlasse = true;
        d.cmbKontakte = {QStringLiteral("Name"), QStringLiteral("Adresse"), QStringLiteral("Telefon")};
        d.optEbene = 1;
        d.cmbSortieren = {QStringLiteral("Klasse"), QStringLiteral("Nachname")};
        bauen(115);
    }

    // The widest pupil list: contacts (name, address, phone), class and the fees, in the dialog's default
    // print format HOCH.
    static void breitesteListe() {
        DialogZustand::Dialog& d = gDialogZustand.frmDialog;
        d.chkKontakteNeu = d.chkKlasse = d.chkBeitraege = true;
        d.chkGebDatum = false;
        d.cmbKontakte = {QStringLiteral("Name"), QStringLiteral("Adresse"), QStringLiteral("Telefon")};
        d.optEbene = 1;
        d.optFormat = 1;
        d.cmbSortieren = {QStringLiteral("Klasse"), QStringLiteral("Nachname")};
        bauen(115);
    }

    // The widest pupil list with every optional field the dialog offers: birth date, swimmer, ID and building
    // block besides contacts, class and fees.
    static void listeMitAllenFeldern() {
        DialogZustand::Dialog& d = gDialogZustand.frmDialog;
        breitesteListe();
        d.chkGebDatum = d.chkSchwimmer = d.chkKennung = d.chkBaustein = true;
        bauen(115);
    }

    // The pupil list with e-mail contacts: name, telephone and e-mail of every contact, class and birth date.
    static void listeMitEmail() {
        DialogZustand::Dialog& d = gDialogZustand.frmDialog;
        d.chkKontakteNeu = d.chkGebDatum = d.chkKlasse = true;
        d.chkBeitraege = false;
        d.cmbKontakte = {QStringLiteral("Name"), QStringLiteral("Telefon"), QStringLiteral("E-Mail")};
        d.optEbene = 1;
        d.optFormat = 1;
        d.cmbSortieren = {QStringLiteral("Klasse"), QStringLiteral("Nachname")};
        bauen(115);
    }

    // An e-mail address for every contact of the school, as long as a school's own addresses are, with letters
    // that reach below the line (g, j, p, y): the list is wider than the paper.
    void emailAdressen() {
        db.execute(QStringLiteral(
            "UPDATE Stammdaten SET E_Mail1 = 'familie.' || lower(GV_Name1) || "
            "'@elternbeirat.grundschule.lindenhof.musterstadt.example.org', "
            "E_Mail2 = CASE WHEN GV_Name2 IS NULL THEN NULL ELSE 'oma.mueller' || ID || '@gmx.example.org' END, "
            "E_Mail3 = CASE WHEN GV_Name3 IS NULL THEN NULL ELSE 'jupp.nachbar' || ID || '@yahoo.example.org' END"));
    }

    // All seven fees active: the two of a new database by their names, the five others as "Beitrag 3" to
    // "Beitrag 7", each with an amount for every pupil.
    void alleBeitraege() {
        for (int k = 0; k <= 6; ++k)
            db.execute(QStringLiteral("UPDATE Einstellungen SET BeitragAktiv = 1, BeitragBezeichnung = "
                                      "COALESCE(BeitragBezeichnung, ?) WHERE Feld = ?"),
                       {QStringLiteral("Beitrag %1").arg(k + 1), QStringLiteral("Beitrag_%1").arg(k)});
        db.execute(
            QStringLiteral("UPDATE Stammdaten SET Beitrag_2 = 45.5, Beitrag_3 = 10, Beitrag_4 = 22.75, "
                           "Beitrag_5 = 5, Beitrag_6 = 3.2"));
    }

    // The day plan of one weekday for every class of the letter a, all levels (its opener's steps).
    static void tagesplan() {
        auto& w = gDialogZustand.frmWochenplan;
        w.cmbSchulstufe = QStringLiteral("Alle");
        w.cmbTag = QStringLiteral("DI");
        w.cmbKlasse = QStringLiteral("a");
        gListenNr = 9;
        mdlAllgemein::Datenbank_Oeffnen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        TagesplanDaten::Tagesplan_Daten();
        mdlAllgemein::Datenbank_Schliessen();
    }

    // The canteen counts per class, school beginners included; the viewer runs its builder.
    static void statistikJeKlasse() {
        gListenNr = 12;
        gMitSchulanfaengern = true;
        mdlDatenAnzeigen::Freitag_Pruefen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    }

    // Prints the shown report through "&Drucken" into a PDF file, as the print dialog's "print to file"
    // does; the path of the file. With VELMORA_BILDER set, the PDF and the report file it was printed from
    // are kept there.
    QString druckenInPdf(frmAnzeige_WEB_Browser* w, const QString& name = QStringLiteral("druck.pdf")) {
        const QString pdf = root.file(name);
        frmAnzeige_WEB_Browser::Druckdialog = [pdf](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        w->mnuDrucken_Click();
        druckAbwarten(w);
        aufheben(pdf);
        if (!qEnvironmentVariableIsEmpty("VELMORA_BILDER")) {
            const QString bericht = root.file(QFileInfo(name).completeBaseName() + QStringLiteral(".html"));
            QFile::remove(bericht);
            QFile::copy(mdlAnzeigeWEB_Browser::Berichtsdatei(), bericht);
            aufheben(bericht);
        }
        return pdf;
    }

    // Prints the file html (a report file) by a bare page of the browser engine, as the engine prints it on its
    // own, into the file pdf on A4 portrait with margins of 0.5 in; the milliseconds from the load to the
    // finished PDF, -1 when loading or printing failed or the engine has not finished within the guard (which
    // fails the test); in laden the milliseconds of the load.
    static double blossDrucken(const QString& html, const QString& pdf, double* laden = nullptr) {
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5),
                                 QPageLayout::Inch);
        QWebEnginePage seite;
        QEventLoop schleife;
        QElapsedTimer uhr;
        bool ok = false;
        QObject::connect(&seite, &QWebEnginePage::loadFinished, &schleife, [&](bool geladen) {
            if (laden) *laden = static_cast<double>(uhr.elapsed());
            if (!geladen) {
                schleife.quit();
                return;
            }
            seite.printToPdf(pdf, layout);
        });
        QObject::connect(&seite, &QWebEnginePage::pdfPrintingFinished, &schleife, [&](const QString&, bool erfolg) {
            ok = erfolg;
            schleife.quit();
        });
        bool abgelaufen = false;
        QTimer::singleShot(testenv::kSchranke, &schleife, [&] {
            abgelaufen = true;
            schleife.quit();
        });
        uhr.start();
        seite.load(QUrl::fromLocalFile(html));
        schleife.exec();
        if (abgelaufen)
            ADD_FAILURE() << "the bare engine did not print " << html.toStdString() << " within "
                          << testenv::kSchranke / 1000 << " s";
        aufheben(pdf);
        return ok && !abgelaufen ? static_cast<double>(uhr.elapsed()) : -1;
    }

    // The font names of a PDF (its /BaseFont entries, without the subset prefix).
    static QSet<QString> schriften(const QString& pdf) {
        QSet<QString> namen;
        const QByteArray b = testenv::readBytes(pdf);
        static const QRegularExpression re(QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^\\s/>]+)"));
        auto it = re.globalMatch(QString::fromLatin1(b));
        while (it.hasNext()) namen << it.next().captured(1);
        return namen;
    }

    // With VELMORA_BILDER set to a folder, a copy of the file is kept there to be looked at.
    static void aufheben(const QString& datei) {
        const QString ordner = qEnvironmentVariable("VELMORA_BILDER");
        if (ordner.isEmpty()) return;
        const QString ziel = QDir(ordner).filePath(QFileInfo(datei).fileName());
        QFile::remove(ziel);
        QFile::copy(datei, ziel);
    }

    static bool hatBilder(const QString& pdf) { return testenv::readBytes(pdf).contains("/Subtype /Image"); }

    static QString heute() { return plat::formatDate(QDate::currentDate()); }
};

}  // namespace druck
