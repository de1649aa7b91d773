#include "import/mdlExcelImport.h"

#include "import/frmExcelDaten.h"
#include "import/mdlExcelImport_intern.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "platform/xlsread.h"
#include "pupils/beitraege.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFileOpenSave.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>
#include <utility>

namespace mdlExcelImport {

namespace {

using Felder = std::vector<std::pair<QString, plat::Value>>;

using intern::kNamenslisten;
// The date of birth's and the class's lists (their indexes).
constexpr int kGeburtsdatumListe = 2;
constexpr int kKlassenListe = 3;
// The two fee lists: their positions in Zuordnungen() (lists 4 and 5) and the fee fields they feed.
constexpr int kBeitragslisten[2] = {4, 5};
const char* const kBeitragsfelder[2] = {"Beitrag_0", "Beitrag_1"};

// A fee cell: its amount to four decimals and to the cent; neither when it is empty, or when the pupil
// window does not take it (fehler says why).
struct Beitrag {
    std::optional<std::int64_t> wert;  // ten-thousandths, four decimals
    std::optional<std::int64_t> cent;  // ten-thousandths, to the cent as the pupil window keeps it
    beitraege::Fehler fehler = beitraege::Fehler::Keiner;
};
Beitrag beitragLesen(const QString& text) {
    Beitrag b;
    if (text.isEmpty()) return b;
    b.cent = beitraege::Auf_Cent(text, &b.fehler);
    // Whatever rounds to a cent within the bound lies within it to four decimals as well.
    if (b.cent) b.wert = plat::parseGermanAmount(text);
    return b;
}

// The fees of a row to the cent and their exact sum; summe stays empty when neither fee cell holds an amount.
struct Beitraege {
    std::array<Beitrag, 2> einzeln;
    std::optional<plat::CurrencySum> summe;
};
Beitraege beitraegeLesen(const ExcelZeile& z) {
    Beitraege b;
    std::vector<std::int64_t> werte;
    for (size_t i = 0; i < 2; ++i) {
        b.einzeln[i] = beitragLesen(z.zellen[static_cast<size_t>(Position(kBeitragslisten[i]))]);
        if (b.einzeln[i].cent) werte.push_back(*b.einzeln[i].cent);
    }
    if (!werte.empty()) b.summe = beitraege::Summe(werte);
    return b;
}

plat::Value betrag(const std::optional<std::int64_t>& zehntausendstel) {
    return zehntausendstel ? plat::Value::currency(*zehntausendstel) : plat::Value::null();
}

// A list's label as the user reads it, without its colon ("Betreuungsentgelt").
QString feldname(int position) {
    QString l = QString::fromUtf8(Zuordnungen()[static_cast<size_t>(position)].beschriftung);
    if (l.endsWith(QLatin1Char(':'))) l.chop(1);
    return l;
}

// How many refused cells a message lists one by one, of each kind, where the screen has room for them.
constexpr size_t kZellfehlerGenannt = 12;

// A name cell that shows nothing: "leer" where it is empty (the blanks around aside), else the cell as Zelle_Zeigen
// shows its characters.
QString namensZelle(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("leer") : QStringLiteral("„%1“").arg(Zelle_Zeigen(t, kZitatLaenge));
}

// The name cells that show nothing: the first genannt each with its row and where it stands (wo), then how many more.
QString namensTeil(const std::vector<Namensfehler>& fehler, const std::function<QString(const Namensfehler&)>& wo,
                   size_t genannt) {
    return QStringLiteral(
               "In diesen Zeilen fehlt der Nachname oder der Vorname. Das Programm übernimmt einen Schüler oder eine "
               "Schülerin nur mit Nachnamen und Vornamen.\r\n") +
           Aufzaehlung(fehler.size(), genannt, [&](size_t i) {
               return QStringLiteral("Zeile %1, %2: %3")
                   .arg(fehler[i].zeile)
                   .arg(wo(fehler[i]), namensZelle(fehler[i].text));
           });
}

// The refused classes: the first genannt each with its row, where it stands (wo) and the cell, and how a class is
// written.
QString klassenTeil(const std::vector<Klassenfehler>& fehler, const std::function<QString(const Klassenfehler&)>& wo,
                    size_t genannt) {
    return QStringLiteral(
               "Diese Klassen kann das Programm nicht übernehmen. Eine Klasse besteht nur aus ihrer Schulstufe von "
               "1 bis 99, ohne führende Null geschrieben, und direkt dahinter einem Buchstaben von a bis z (groß "
               "oder klein), z. B. „1a“ oder „10B“; bei Schulanfängern „0a“ bis „0z“ oder eine leere Zelle.\r\n") +
           Aufzaehlung(fehler.size(), genannt, [&](size_t i) {
               return QStringLiteral("Zeile %1, %2: „%3“")
                   .arg(fehler[i].zeile)
                   .arg(wo(fehler[i]), Zelle_Zeigen(fehler[i].text, kZitatLaenge));
           });
}

// The refused fees: the first genannt each with its row, where it stands (wo) and why.
QString beitragsTeil(const std::vector<Beitragsfehler>& fehler, const std::function<QString(const Beitragsfehler&)>& wo,
                     size_t genannt) {
    return QStringLiteral(
               "Diese Beiträge kann das Programm nicht übernehmen. Beiträge sind Beträge in Euro ohne "
               "Währungszeichen, z. B. „12,50“ oder „1.250,00“. ") +
           beitraege::kGrenzeText + QStringLiteral("\r\n") + Aufzaehlung(fehler.size(), genannt, [&](size_t i) {
               return QStringLiteral("Zeile %1, %2: „%3“ (%4)")
                   .arg(fehler[i].zeile)
                   .arg(wo(fehler[i]), Zelle_Zeigen(fehler[i].text, kZitatLaenge),
                        fehler[i].keinBetrag ? QStringLiteral("kein Betrag") : QStringLiteral("außerhalb der Grenze"));
           });
}

// Whether one of the first genannt cells is shown with a character one cannot see.
template <typename Fehler> bool zeigtVerstecktes(const std::vector<Fehler>& fehler, size_t genannt) {
    return std::any_of(fehler.begin(), fehler.begin() + static_cast<std::ptrdiff_t>(std::min(genannt, fehler.size())),
                       [](const Fehler& f) { return Zelle_Zeigen(f.text) != f.text; });
}

// The refusal of the cells the program cannot take, the names first, then the classes, then the fees, and that
// nothing was taken; as many of each named as the screen has room for. Empty when there are none.
QString zellenmeldung(const std::vector<Namensfehler>& namen, const std::function<QString(const Namensfehler&)>& nameWo,
                      const std::vector<Klassenfehler>& klassen,
                      const std::function<QString(const Klassenfehler&)>& klasseWo,
                      const std::vector<Beitragsfehler>& beitraege,
                      const std::function<QString(const Beitragsfehler&)>& beitragWo) {
    if (namen.empty() && klassen.empty() && beitraege.empty()) return QString();
    const auto text = [&](size_t genannt) {
        QStringList teile;
        if (!namen.empty()) teile << namensTeil(namen, nameWo, genannt);
        if (!klassen.empty()) teile << klassenTeil(klassen, klasseWo, genannt);
        if (!beitraege.empty()) teile << beitragsTeil(beitraege, beitragWo, genannt);
        // A cell shown with a character one cannot see says what the marks mean.
        if (zeigtVerstecktes(namen, genannt) || zeigtVerstecktes(klassen, genannt) ||
            zeigtVerstecktes(beitraege, genannt))
            teile << QStringLiteral(
                "Zwischen ‹ und › steht der Name eines Zeichens, das man in der Zelle nicht sieht.");
        return teile.join(QStringLiteral("\r\n\r\n")) +
               QStringLiteral("\r\n\r\nBitte berichtigen Sie die Excel-Datei. Es wurde nichts übernommen.");
    };
    return Meldung_Einpassen(text, kZellfehlerGenannt, plat::mb::Exclamation);
}

}  // namespace

Fortschritt::Fortschritt(const QString& text, int maximum)
    : m_box(std::make_unique<QProgressDialog>(text, QStringLiteral("Abbrechen"), 0, maximum)) {
    m_box->setWindowTitle(QString::fromLatin1(plat::kApplicationTitle));
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setMinimumDuration(400);
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    m_box->setValue(0);
    m_seit.start();
}

Fortschritt::~Fortschritt() = default;

bool Fortschritt::weiter(int wert) {
    if (m_box->maximum() > 0) m_box->setValue(std::min(wert, m_box->maximum()));
    if (gFortschrittBeobachter) gFortschrittBeobachter(*m_box);
    if (m_seit.elapsed() >= 40) {
        // Until the box is up, nothing the user does reaches the program; then the box holds the input.
        QCoreApplication::processEvents(m_box->isVisible() ? QEventLoop::AllEvents
                                                           : QEventLoop::ExcludeUserInputEvents);
        m_seit.restart();
    }
    return !m_box->wasCanceled() && !plat::endRequested();
}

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

QString Listenname(const Zuordnung& z) {
    return kRahmenTitel.at(static_cast<size_t>(z.index / 100)) + QStringLiteral(", ") + feldname(Position(z.index));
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
        plat::MsgBox(
            Mit_Dateiname(QStringLiteral("Die Datei  '%1'  liegt im neueren Excel-Format (.xlsx) vor, das hier "
                                         "nicht gelesen werden kann.\r\nBitte speichern Sie die Datei in "
                                         "Excel im Format \"Excel 97-2003-Arbeitsmappe (.xls)\" und wählen "
                                         "Sie dann die .xls-Datei.")
                              .arg(gDateiName),
                          gDateiName, plat::mb::OKOnly));
        return;
    case Dateiart::Andere:
        plat::MsgBox(Mit_Dateiname(
            QStringLiteral("Ausgewählte Datei  '") + gDateiName + QStringLiteral("'  ist keine Excel-Datei!"),
            gDateiName, plat::mb::OKOnly));
        return;
    }
    if (!Excel_Spalten_Auflisten()) return;
    ExcelDaten_Auswahl_Fuellen();
    frmExcelDaten* w = plat::form<frmExcelDaten>();
    w->show();
    w->raise();
    w->activateWindow();
}

void ExcelDaten_Auswahl_Fuellen() {
    frmExcelDaten* w = plat::form<frmExcelDaten>();
    std::array<QString, kAnzahlListen> texte;
    texte.fill(kAuswaehlen);
    w->Listen_Fuellen(texte);
    w->Vorschau_Fuellen();
}

bool Tabelle_Pruefen_Melden() {
    const intern::Gelesen* g = intern::Gelesenes();
    if (!g) {
        plat::MsgBox(QStringLiteral("Es ist keine Excel-Datei gelesen. Es wurde nichts übernommen."));
        return false;
    }
    if (!g->kopfFehler.isEmpty()) {
        plat::MsgBox(Mit_Dateiname(g->kopfFehler + QStringLiteral(" Es wurde nichts übernommen."),
                                   QFileInfo(g->pfad).fileName(), plat::mb::OKOnly));
        return false;
    }
    return true;
}

namespace {

// Whether a row is a header line, as class lists pasted one under another repeat theirs: its surname and first-name
// cells read as the titles of their columns (as a list's text names a column, Spalte_Zu_Text: letter case and the
// blanks around aside), whatever its other cells hold ("2b" or "Klasse" where the class stands). titel: per list,
// the title of the column it names; empty where it names none or the column has no title.
bool istKopfzeile(const ExcelZeile& z, const std::array<QString, kAnzahlListen>& titel) {
    return std::all_of(std::begin(kNamenslisten), std::end(kNamenslisten), [&](int index) {
        const size_t k = static_cast<size_t>(Position(index));
        return !titel[k].isEmpty() && Spalte_Zu_Text(z.zellen[k], QStringList{titel[k]}) == 0;
    });
}

}  // namespace

bool ExcelDaten_Einlesen(const std::array<QString, kAnzahlListen>& listenTexte) {
    gExcelDaten.clear();
    gZeilenOhneWerte = 0;
    gWiederholteKopfzeilen.clear();
    if (!Tabelle_Pruefen_Melden()) return false;
    // The sheet read, as the lists and the preview show it.
    const intern::Gelesen* g = intern::Gelesenes();
    // A list whose text names no column ties its field to nothing, and no pupil comes without its names: refused.
    if (!Zuordnung_Pruefen_Melden(listenTexte) || !Namenslisten_Pruefen_Melden(listenTexte)) return false;
    const Tabellenkopf& t = g->kopf;
    std::array<int, kAnzahlListen> name{};    // the index in t.namen of the column a list names, or -1
    std::array<int, kAnzahlListen> quelle{};  // the sheet column, or -1
    std::array<QString, kAnzahlListen> titel;  // the column's title in the header row
    for (int k = 0; k < kAnzahlListen; ++k) {
        const int i = Spalte_Zu_Text(listenTexte[static_cast<size_t>(k)], t.namen);
        name[static_cast<size_t>(k)] = i;
        quelle[static_cast<size_t>(k)] = i < 0 ? -1 : t.spalten[static_cast<size_t>(i)];
        if (i >= 0) titel[static_cast<size_t>(k)] = t.titel.at(i);
    }

    const std::vector<plat::XlsRow>& rows = g->blatt.rows;
    for (size_t r = intern::zeilenIndex(rows, t.zeile) + 1; r < rows.size(); ++r) {
        const plat::XlsRow& row = rows[r];
        if (intern::ersteSpalteMitWert(row) < 0) continue;  // only empty texts and blanks: no row of the table
        ExcelZeile z;
        z.zeile = row.index + 1;
        z.gelesen = row.read;
        bool wert = false;
        for (int k = 0; k < kAnzahlListen; ++k) {
            const int c = quelle[static_cast<size_t>(k)];
            if (c < 0) continue;
            QString& zelle = z.zellen[static_cast<size_t>(k)];
            zelle = plat::xlsCellText(row.cell(c)).trimmed();
            wert = wert || !zelle.isEmpty();
        }
        if (!wert && z.gelesen) {
            ++gZeilenOhneWerte;
            continue;
        }
        // A header line pasted with its list is no pupil: neither named as a namesake, nor checked (its class or fee
        // cells included), nor written.
        if (z.gelesen && istKopfzeile(z, titel)) {
            gWiederholteKopfzeilen.push_back(z.zeile);
            continue;
        }
        // The mapped cells whose formula has no value, in the sheet's order.
        for (int c : row.withoutValue)
            if (std::find(quelle.begin(), quelle.end(), c) != quelle.end())
                z.ohneWert << plat::xlsCellName(row.index, c);
        gExcelDaten.push_back(std::move(z));
    }

    // Rows without their names, classes and fees the pupil window would not take are refused before anything is
    // written, each named by its row and the column the user mapped.
    const std::vector<Namensfehler> namen = Namen_Pruefen(gExcelDaten);
    const std::vector<Klassenfehler> klassen = Klassen_Pruefen(gExcelDaten);
    const std::vector<Beitragsfehler> beitraege = Beitraege_Pruefen(gExcelDaten);
    if (namen.empty() && klassen.empty() && beitraege.empty()) return true;
    const auto spalte = [&](int position) { return t.namen.at(name[static_cast<size_t>(position)]); };
    const auto zelle = [&](int zeile, int position) {
        return plat::xlsCellName(zeile - 1, quelle[static_cast<size_t>(position)]);
    };
    const int klassenliste = Position(kKlassenListe);
    plat::MsgBox(
        zellenmeldung(
            namen,
            [&](const Namensfehler& f) {
                return QStringLiteral("Spalte „%1“ (Zelle %2, %3)")
                    .arg(spalte(f.position), zelle(f.zeile, f.position), feldname(f.position));
            },
            klassen,
            [&](const Klassenfehler& f) {
                return QStringLiteral("Spalte „%1“ (Zelle %2)").arg(spalte(klassenliste), zelle(f.zeile, klassenliste));
            },
            beitraege,
            [&](const Beitragsfehler& f) {
                if (f.position < 0)
                    return QStringLiteral("Summe der Spalten „%1“ und „%2“")
                        .arg(spalte(Position(kBeitragslisten[0])), spalte(Position(kBeitragslisten[1])));
                return QStringLiteral("Spalte „%1“ (Zelle %2, %3)")
                    .arg(spalte(f.position), zelle(f.zeile, f.position), feldname(f.position));
            }),
        plat::mb::Exclamation);
    gExcelDaten.clear();
    return false;
}

std::vector<int> Namenslisten_Pruefen(const std::array<QString, kAnzahlListen>& listenTexte) {
    std::vector<int> ohneSpalte;
    for (int index : kNamenslisten)
        if (Nicht_Zugeordnet(listenTexte[static_cast<size_t>(Position(index))])) ohneSpalte.push_back(Position(index));
    return ohneSpalte;
}

bool Namenslisten_Pruefen_Melden(const std::array<QString, kAnzahlListen>& listenTexte) {
    const std::vector<int> ohneSpalte = Namenslisten_Pruefen(listenTexte);
    if (ohneSpalte.empty()) return true;
    const bool eine = ohneSpalte.size() == 1;
    QString text = eine ? QStringLiteral("Diese Liste ist keiner Spalte der Excel-Tabelle zugeordnet:")
                        : QStringLiteral("Diese Listen sind keiner Spalte der Excel-Tabelle zugeordnet:");
    for (int k : ohneSpalte) text += QStringLiteral("\r\n- ") + Listenname(Zuordnungen()[static_cast<size_t>(k)]);
    const QString spalten = !eine ? QStringLiteral("in diesen Listen die Spalten mit den Nachnamen und den Vornamen")
                            : ohneSpalte.front() == Position(kNamenslisten[0])
                                ? QStringLiteral("in dieser Liste die Spalte mit den Nachnamen")
                                : QStringLiteral("in dieser Liste die Spalte mit den Vornamen");
    text += QStringLiteral(
                "\r\n\r\nDas Programm übernimmt einen Schüler oder eine Schülerin nur mit Nachnamen und Vornamen. "
                "Bitte wählen Sie %1 aus. Es wurde nichts übernommen.")
                .arg(spalten);
    plat::MsgBox(text, plat::mb::Exclamation);
    return false;
}

std::vector<Namensfehler> Namen_Pruefen(const std::vector<ExcelZeile>& zeilen) {
    std::vector<Namensfehler> fehler;
    for (const ExcelZeile& z : zeilen) {
        if (!z.gelesen) continue;  // never written
        for (int index : kNamenslisten) {
            const QString& zelle = z.zellen[static_cast<size_t>(Position(index))];
            if (!plat::showsSomething(zelle)) fehler.push_back({z.zeile, Position(index), zelle});
        }
    }
    return fehler;
}

std::vector<Klassenfehler> Klassen_Pruefen(const std::vector<ExcelZeile>& zeilen) {
    std::vector<Klassenfehler> fehler;
    const size_t klasse = static_cast<size_t>(Position(kKlassenListe));
    for (const ExcelZeile& z : zeilen) {
        if (!z.gelesen) continue;  // never written
        const QString zelle = z.zellen[klasse].trimmed();
        if (!zelle.isEmpty() && !Klasse_Zerlegen(zelle).gueltig) fehler.push_back({z.zeile, zelle});
    }
    return fehler;
}

std::vector<Beitragsfehler> Beitraege_Pruefen(const std::vector<ExcelZeile>& zeilen) {
    std::vector<Beitragsfehler> fehler;
    for (const ExcelZeile& z : zeilen) {
        if (!z.gelesen) continue;  // never written
        const Beitraege b = beitraegeLesen(z);
        bool einzeln = false;
        for (size_t i = 0; i < 2; ++i) {
            if (b.einzeln[i].fehler == beitraege::Fehler::Keiner) continue;
            const int position = Position(kBeitragslisten[i]);
            fehler.push_back({z.zeile, position, z.zellen[static_cast<size_t>(position)],
                              b.einzeln[i].fehler == beitraege::Fehler::KeinBetrag});
            einzeln = true;
        }
        // Both fees are taken, their sum is not.
        if (!einzeln && b.summe && !beitraege::Im_Rahmen(*b.summe))
            fehler.push_back({z.zeile, -1, plat::formatCurrency(*b.summe), false});
    }
    return fehler;
}

KlassenTeile Klasse_Zerlegen(const QString& klasse) {
    KlassenTeile t;
    t.klasse = klasse.trimmed();
    // The pupil window's rules: an ordinary pupil's class, or a school beginner's "0" and a letter (of its
    // forms the one of two characters; a lone letter is no class here).
    const bool schulanfaenger = t.klasse.size() == 2 && mdlAllgemein::KlassenNR_Pruefen(t.klasse);
    if (!schulanfaenger && !mdlAllgemein::Klassenname_Pruefen(t.klasse)) return t;
    // Both forms are digits and one letter at the end.
    t.gueltig = true;
    t.schulstufe = t.klasse.chopped(1).toInt();
    t.klNr = t.klasse.right(1);
    return t;
}

namespace {

// The columns of one new pupil from the cells of a row. A text is stored as written, without the white space around
// it (blanks, no-break spaces, tabs), as the reading takes it; a surname and a first name without any character
// around them that shows nothing (a zero-width space, a soft hyphen), as the pupil window stores them; the fees as
// Beitraege_Pruefen judged them.
Felder felder(const ExcelZeile& z) {
    const auto& zuordnungen = Zuordnungen();
    Felder f;
    f.reserve(kAnzahlListen + 3);
    f.emplace_back(QStringLiteral("aktiv"), plat::Value::boolean(true));
    for (int k = 0; k < kAnzahlListen; ++k) {
        const Zuordnung& m = zuordnungen[static_cast<size_t>(k)];
        const QString zelle = z.zellen[static_cast<size_t>(k)].trimmed();
        if (m.index == kKlassenListe) {
            // No class: a school beginner without one, as the pupil window stores it (Klasse without a value).
            if (zelle.isEmpty()) {
                f.emplace_back(QStringLiteral("Schulstufe"), plat::Value::integer(0));
                f.emplace_back(QStringLiteral("Kl_Nr"), plat::Value::text(QString()));
                continue;
            }
            // A class the pupil window would not take was refused before (Klassen_Pruefen).
            const KlassenTeile kt = Klasse_Zerlegen(zelle);
            f.emplace_back(QStringLiteral("Klasse"), plat::Value::text(kt.klasse));
            f.emplace_back(QStringLiteral("Schulstufe"), plat::Value::integer(kt.schulstufe));
            f.emplace_back(QStringLiteral("Kl_Nr"), plat::Value::text(kt.klNr));
        } else if (m.index == kBeitragslisten[0] || m.index == kBeitragslisten[1]) {
            f.emplace_back(QString::fromLatin1(m.spalte), betrag(beitragLesen(z.zellen[static_cast<size_t>(k)]).wert));
        } else if (m.index == kGeburtsdatumListe) {
            f.emplace_back(QString::fromLatin1(m.spalte),
                           plat::Value::text(mdlSchuelerDaten::Geburtsdatum_Text(zelle)));
        } else if (m.index == kNamenslisten[0] || m.index == kNamenslisten[1]) {
            f.emplace_back(QString::fromLatin1(m.spalte), plat::Value::text(plat::trimmedToWhatShows(zelle)));
        } else {
            f.emplace_back(QString::fromLatin1(m.spalte), plat::Value::text(zelle));
        }
    }
    // The fee fields of the pupil window (checked by Beitraege_Pruefen before).
    const Beitraege b = beitraegeLesen(z);
    for (size_t i = 0; i < 2; ++i) f.emplace_back(QString::fromLatin1(kBeitragsfelder[i]), betrag(b.einzeln[i].cent));
    f.emplace_back(QStringLiteral("Beitrag_7"), betrag(b.summe ? beitraege::Im_Rahmen(*b.summe) : std::nullopt));
    return f;
}

// The register is still as the questions showed it: with "JA" the pupils counted, otherwise every row named as
// what it was named. Called inside the writer's transaction, which holds the database's write lock.
bool wieGefragt(plat::Connection& db, const ImportAuftrag& a) {
    if (a.ueberschreiben) return !a.bestand || Bestand_Lesen(db) == *a.bestand;
    if (!a.gefragt) return true;
    std::vector<std::pair<size_t, Gleichnamig>> jetzt;
    for (const DoppelteZeile& d : Doppelte_Suchen(db, a.zeilen, true)) jetzt.emplace_back(d.position, d.art);
    return jetzt == *a.gefragt;
}

}  // namespace

ImportErgebnis ExcelDaten_inDB_Schreiben(plat::Connection& db, const ImportAuftrag& auftrag,
                                         const Schreibfortschritt& weiter) {
    ImportErgebnis e;
    const int gesamt = static_cast<int>(auftrag.zeilen.size());
    ImportErgebnis abgebrochen;
    abgebrochen.abgebrochen = true;
    const auto abbrechen = [&](int geschrieben) { return weiter && !weiter(geschrieben, gesamt); };
    // A pupil without its names, a class without a level or a fee the pupil window does not take is never stored,
    // clamped or cut: nothing is written.
    e.fehler = zellenmeldung(
        Namen_Pruefen(auftrag.zeilen), [](const Namensfehler& n) { return feldname(n.position); },
        Klassen_Pruefen(auftrag.zeilen), [](const Klassenfehler&) { return feldname(Position(kKlassenListe)); },
        Beitraege_Pruefen(auftrag.zeilen),
        [](const Beitragsfehler& b) {
            return b.position < 0 ? QStringLiteral("Summe der Beiträge") : feldname(b.position);
        });
    if (!e.fehler.isEmpty()) return e;
    // Why a row is left out: 1 its pupil is in the register, 2 another row of the sheet may be its pupil; -1 marks a
    // row of another child of the same name, which is taken.
    std::vector<int> auslassen(auftrag.zeilen.size(), 0);
    for (size_t p : auftrag.andereGleichnamige)
        if (p < auslassen.size()) auslassen[p] = -1;
    for (size_t p : auftrag.auslassenWiederholt)
        if (p < auslassen.size()) auslassen[p] = 2;
    for (size_t p : auftrag.auslassen)
        if (p < auslassen.size()) auslassen[p] = 1;
    try {
        plat::Transaction t(db);
        if (!wieGefragt(db, auftrag)) {
            e.fehler = kBestandGeaendert;
            e.bestandGeaendert = true;
            return e;
        }
        // The pupil IDs are auto-numbered and never handed out twice, also after the table was emptied.
        if (auftrag.ueberschreiben) db.execute(QStringLiteral("DELETE FROM Stammdaten"));
        for (int r = 0; r < gesamt; ++r) {
            if (r % 50 == 0 && abbrechen(r)) return abgebrochen;
            const ExcelZeile& z = auftrag.zeilen[static_cast<size_t>(r)];
            if (!z.gelesen) {
                ++e.uebersprungen;
                continue;
            }
            if (const int grund = auslassen[static_cast<size_t>(r)]; grund > 0) {
                ++(grund == 1 ? e.ausgelassen : e.wiederholt);
                continue;
            }
            db.insert(QStringLiteral("Stammdaten"), felder(z));
            ++e.angelegt;
            if (z.zellen[static_cast<size_t>(Position(kKlassenListe))].trimmed().isEmpty())
                e.ohneKlasse << QStringLiteral("Zeile %1: ").arg(z.zeile) + Zeile_Benennen(z);
            if (auslassen[static_cast<size_t>(r)] < 0) ++e.andereGleichnamige;
            e.ohneWert << z.ohneWert;
        }
        if (abbrechen(gesamt)) return abgebrochen;
        t.commit();
        e.ok = true;
    } catch (const plat::DbError& err) {
        e = ImportErgebnis{};
        e.fehler = kFehlerUebernehmen;
        e.datenbankfehler = err;
    }
    return e;
}

ImportErgebnis ExcelDaten_inDB_Schreiben(const ImportAuftrag& auftrag) {
    return ExcelDaten_inDB_Schreiben(gConn, auftrag);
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
