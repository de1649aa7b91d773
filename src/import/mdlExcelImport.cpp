#include "import/mdlExcelImport.h"

#include "import/frmExcelDaten.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "platform/xlsread.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace mdlExcelImport {

namespace {

using Felder = std::vector<std::pair<QString, plat::Value>>;

// True when no cell of the row holds a value (a formula without one counts as a value).
bool leer(const plat::XlsRow& row) {
    if (!row.withoutValue.empty()) return false;
    for (const QVariant& c : row.cells)
        if (!plat::xlsCellText(c).trimmed().isEmpty()) return false;
    return true;
}

// The sheet of the chosen workbook; a failure is shown and gives no value.
std::optional<plat::XlsSheet> blattLesen() {
    try {
        plat::XlsSheet s = [] {
            // The reading process may take a while on a large or damaged workbook.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const struct Zurueck {
                ~Zurueck() { QApplication::restoreOverrideCursor(); }
            } zurueck;
            return plat::readFirstXlsSheet(gDateiPfad);
        }();
        // Rows after the last one with a value (formatted but empty rows) are no pupils.
        while (s.rows.size() > 1 && leer(s.rows.back())) s.rows.pop_back();
        if (s.rows.empty() || (s.rows.size() == 1 && leer(s.rows.front()))) {
            plat::MsgBox(QStringLiteral("Die erste Tabelle der Excel-Datei '%1' ist leer. Es wurde nichts übernommen.")
                             .arg(gDateiName));
            return std::nullopt;
        }
        if (s.rows.size() == 1) {
            plat::MsgBox(QStringLiteral("Die erste Tabelle der Excel-Datei '%1' enthält nur eine Kopfzeile und "
                                        "keine Daten. Es wurde nichts übernommen.")
                             .arg(gDateiName));
            return std::nullopt;
        }
        return s;
    } catch (const plat::XlsError& e) {
        plat::MsgBox(e.text() + QStringLiteral("\r\nEs wurde nichts übernommen."));
        return std::nullopt;
    }
}

QStringList spaltenNamen(const plat::XlsSheet& s) {
    QStringList out;
    for (int c = 0; c < s.columnCount; ++c) {
        QString name = plat::xlsCellText(s.rows.front().cells.at(static_cast<size_t>(c))).trimmed();
        if (name.isEmpty()) name = QStringLiteral("F%1").arg(c + 1);
        // A title that an earlier column bears already gets its column number, so each list item
        // names one column.
        if (out.contains(name, Qt::CaseInsensitive)) name = QStringLiteral("%1 (%2)").arg(name).arg(c + 1);
        out << name;
    }
    return out;
}

// A fee cell as an amount: no value when it holds no number.
plat::Value beitrag(const QString& text) {
    if (auto d = plat::parseGermanNumber(text)) return plat::Value::currencyFromDouble(*d);
    return plat::Value::null();
}

}  // namespace

const std::array<Zuordnung, kAnzahlListen>& Zuordnungen() {
    static const std::array<Zuordnung, kAnzahlListen> z = {{
        {0, "SCH-Nachname:", "SCH_Name"},
        {1, "SCH-Vorname:", "SCH_Vorname"},
        {2, "Geb. Datum:", "SCH_Geb"},
        {3, "Klasse:", "Klasse"},
        {4, "Mitgliedsbeitrag", "MI_Beitrag"},
        {5, "Betreuungsentgelt:", "BT_Beitrag"},
        {100, "Nachname:", "GV_Name1"},
        {101, "Vorname:", "GV_Vorname1"},
        {102, "Strasse:", "Strasse1"},
        {103, "PLZ:", "PLZ1"},
        {104, "Ort:", "Ort1"},
        {105, "Telefon privat:", "Tel_privat1"},
        {106, "Mobil", "Mobil1"},
        {107, "Telefon dienst.", "Tel_Dienst1"},
        {108, "Email:", "E_Mail1"},
        {109, "Verwandt:", "Verwandt1"},
        {200, "Nachname:", "GV_Name2"},
        {201, "Vorname:", "GV_Vorname2"},
        {202, "Strasse:", "Strasse2"},
        {203, "PLZ:", "PLZ2"},
        {204, "Ort:", "Ort2"},
        {205, "Telefon privat:", "Tel_privat2"},
        {206, "Mobil", "Mobil2"},
        {207, "Telefon dienst.", "Tel_Dienst2"},
        {208, "Email:", "E_Mail2"},
        {209, "Verwandt:", "Verwandt2"},
        {300, "Nachname:", "GV_Name3"},
        {301, "Vorname:", "GV_Vorname3"},
        {302, "Strasse:", "Strasse3"},
        {303, "PLZ:", "PLZ3"},
        {304, "Ort:", "Ort3"},
        {305, "Telefon privat:", "Tel_privat3"},
        {306, "Mobil", "Mobil3"},
        {307, "Telefon dienst.", "Tel_Dienst3"},
        {308, "Email:", "E_Mail3"},
        {309, "Verwandt:", "Verwandt3"},
    }};
    return z;
}

int Position(int index) {
    const auto& z = Zuordnungen();
    for (int k = 0; k < kAnzahlListen; ++k)
        if (z[static_cast<size_t>(k)].index == index) return k;
    return -1;
}

Dateiart Dateiart_Ermitteln(const QString& dateiName) {
    if (dateiName.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return Dateiart::Xls;
    if (dateiName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return Dateiart::Xlsx;
    return Dateiart::Andere;
}

void Excel_Daten_Menue(QWidget* owner) {
    const QString pfad =
        mdlFileOpenSave::Datei_Oeffnen_Dialog(owner, QStringLiteral("*.xls (Exceldateien)|*.xls"),
                                              QStringLiteral("Exceldatei öffnen"), mdlAllgemein::Programmordner());
    if (pfad.isEmpty()) return;
    gDateiPfad = QFileInfo(pfad).absoluteFilePath();
    gDateiName = QFileInfo(pfad).fileName();
    switch (Dateiart_Ermitteln(gDateiName)) {
    case Dateiart::Xls: break;
    case Dateiart::Xlsx:
        plat::MsgBox(QStringLiteral("Die Datei  '%1'  liegt im neueren Excel-Format (.xlsx) vor, das hier nicht "
                                    "gelesen werden kann.\r\nBitte speichern Sie die Datei in Excel im Format "
                                    "\"Excel 97-2003-Arbeitsmappe (.xls)\" und wählen Sie dann die .xls-Datei.")
                         .arg(gDateiName));
        return;
    case Dateiart::Andere:
        plat::MsgBox(QStringLiteral("Ausgewählte Datei  '") + gDateiName + QStringLiteral("'  ist keine Excel-Datei!"));
        return;
    }
    if (!Excel_Spalten_Auflisten()) return;
    ExcelDaten_Auswahl_Fuellen();
    frmExcelDaten* w = plat::form<frmExcelDaten>();
    w->show();
    w->raise();
    w->activateWindow();
}

bool Excel_Spalten_Auflisten() {
    gExcelTabelle.clear();
    gExcelSpalten.clear();
    const std::optional<plat::XlsSheet> s = blattLesen();
    if (!s) return false;
    gExcelTabelle = s->name;
    gExcelSpalten = spaltenNamen(*s);
    return true;
}

void ExcelDaten_Auswahl_Fuellen() {
    frmExcelDaten* w = plat::form<frmExcelDaten>();
    for (const Zuordnung& z : Zuordnungen()) {
        QComboBox* c = w->cmbDatenExcel.at(z.index);
        c->clear();
        c->addItem(kAuswaehlen);
        c->addItems(gExcelSpalten);
        c->setCurrentIndex(0);
        int breite = c->width();
        for (const QString& s : gExcelSpalten) breite = std::max(breite, c->fontMetrics().horizontalAdvance(s) + 40);
        c->view()->setMinimumWidth(breite);
    }
}

int Spalte_Zu_Text(const QString& text, const QStringList& spalten) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == kAuswaehlen) return -1;
    const qsizetype genau = spalten.indexOf(t);
    if (genau >= 0) return static_cast<int>(genau);
    for (qsizetype i = 0; i < spalten.size(); ++i)
        if (spalten.at(i).compare(t, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

bool ExcelDaten_Einlesen(const std::array<QString, kAnzahlListen>& listenTexte) {
    gExcelDaten.clear();
    const std::optional<plat::XlsSheet> s = blattLesen();
    if (!s) return false;
    const QStringList spalten = spaltenNamen(*s);
    std::array<int, kAnzahlListen> quelle{};
    for (int k = 0; k < kAnzahlListen; ++k)
        quelle[static_cast<size_t>(k)] = Spalte_Zu_Text(listenTexte[static_cast<size_t>(k)], spalten);

    gExcelDaten.reserve(s->rows.size() - 1);
    for (size_t r = 1; r < s->rows.size(); ++r) {
        const plat::XlsRow& row = s->rows[r];
        ExcelZeile z;
        z.gelesen = row.read;
        for (int k = 0; k < kAnzahlListen; ++k) {
            const int c = quelle[static_cast<size_t>(k)];
            if (c >= 0)
                z.zellen[static_cast<size_t>(k)] = plat::xlsCellText(row.cells.at(static_cast<size_t>(c))).trimmed();
        }
        // The mapped cells whose formula has no value, in the sheet's order.
        for (int c : row.withoutValue)
            if (std::find(quelle.begin(), quelle.end(), c) != quelle.end())
                z.ohneWert << plat::xlsCellName(static_cast<int>(r), c);
        gExcelDaten.push_back(std::move(z));
    }
    return true;
}

KlassenTeile Klasse_Zerlegen(const QString& klasse) {
    KlassenTeile t;
    t.klasse = klasse;
    // The level is the run of digits at the start ("10a" is level 10, letter "a"); a class that does not
    // begin with a digit has no level, and its letter is then its second character.
    qsizetype n = 0;
    while (n < klasse.size() && klasse.at(n) >= QLatin1Char('0') && klasse.at(n) <= QLatin1Char('9')) ++n;
    if (n > 0 && n <= 9) {
        t.stufeGueltig = true;
        t.schulstufe = klasse.left(n).toInt();
    }
    t.klNr = klasse.mid(std::max<qsizetype>(n, 1), 1);
    return t;
}

ImportErgebnis ExcelDaten_inDB_Schreiben(const ImportAuftrag& auftrag) {
    ImportErgebnis e;
    const auto& zuordnungen = Zuordnungen();
    try {
        plat::Transaction t(gConn);
        // The pupil IDs are auto-numbered and never handed out twice, also after the table was emptied.
        if (auftrag.ueberschreiben) gConn.execute(QStringLiteral("DELETE FROM Stammdaten"));
        for (const ExcelZeile& z : auftrag.zeilen) {
            if (!z.gelesen) {
                ++e.uebersprungen;
                continue;
            }
            Felder f;
            f.reserve(kAnzahlListen + 3);
            f.emplace_back(QStringLiteral("aktiv"), plat::Value::boolean(true));
            for (int k = 0; k < kAnzahlListen; ++k) {
                const Zuordnung& m = zuordnungen[static_cast<size_t>(k)];
                const QString& zelle = z.zellen[static_cast<size_t>(k)];
                if (m.index == 3) {
                    if (zelle.isEmpty()) continue;
                    const KlassenTeile kt = Klasse_Zerlegen(zelle);
                    f.emplace_back(QStringLiteral("Klasse"), plat::Value::text(kt.klasse));
                    if (kt.stufeGueltig)
                        f.emplace_back(QStringLiteral("Schulstufe"), plat::Value::integer(kt.schulstufe));
                    f.emplace_back(QStringLiteral("Kl_Nr"), plat::Value::text(kt.klNr));
                } else if (m.index == 4 || m.index == 5) {
                    f.emplace_back(QString::fromLatin1(m.spalte), beitrag(zelle));
                } else {
                    f.emplace_back(QString::fromLatin1(m.spalte), plat::Value::text(zelle));
                }
            }
            gConn.insert(QStringLiteral("Stammdaten"), f);
            ++e.angelegt;
            e.ohneWert << z.ohneWert;
        }
        t.commit();
        e.ok = true;
    } catch (const plat::DbError& err) {
        e = ImportErgebnis{};
        e.fehler = kFehlerUebernehmen;
        e.datenbankfehler = err;
    }
    return e;
}

Sperren Sperren_Zaehlen() {
    Sperren s;
    const QDateTime jetzt = QDateTime::currentDateTime();
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT ZeitStempel, PC_Name FROM Stammdaten WHERE ZeitStempel <> '' AND PC_Name <> ''"));
    for (int r = 0; r < rs.count(); ++r) {
        const QString stempel = rs.at(r, 0).toString();
        const QString pc = rs.at(r, 1).toString();
        if (!mdlAllgemein::ZeitStempel_Sperrt(stempel, pc, jetzt)) continue;
        ++s.anzahl;
        if (!s.arbeitsplaetze.contains(pc)) s.arbeitsplaetze << pc;
    }
    return s;
}

}  // namespace mdlExcelImport
