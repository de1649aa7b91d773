#include "import/frmExcelDaten.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/typedlist.h"
#include "platform/xlsread.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <optional>

using namespace mdlExcelImport;

namespace {

// Geometry in twips: the preview across the top, below it four frames side by side, one row per list.
constexpr int kRahmenBreite = 4400;
constexpr int kRahmenAbstand = 120;
constexpr int kVorschauHoehe = 3060;
constexpr int kRahmenOben = kRahmenAbstand + kVorschauHoehe + kRahmenAbstand;
constexpr int kRahmenHoehe = 4500;
constexpr int kZeileOben = 660;
constexpr int kZeileHoehe = 360;
constexpr int kLabelLinks = 120, kLabelBreite = 1800;
constexpr int kListeLinks = 1980, kListeBreite = 2300;
// The widest column of the preview, in pixels: a long text shows its start.
constexpr int kVorschauSpalteMax = 180;

const char* const kRahmenName[4] = {"frmExcelDaten", "Frame1", "Frame2", "Frame3"};

QLabel* label(QWidget* parent, const QString& text, const QString& name, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    plat::placeTwips(l, left, top, width, 285);
    return l;
}

// The header row's box: an arrow step goes to the next row that holds a value, since an empty row
// cannot be the header.
class ZeilenSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override {
        int zeile = value();
        for (int i = 0; i < std::abs(steps); ++i) zeile = Naechste_Zeile_Mit_Wert(zeile, steps > 0 ? 1 : -1);
        setValue(zeile);
    }
};

const QString kSchuelerNichtGelesen =
    QStringLiteral("Die Schülerdaten konnten nicht gelesen werden. Es wurde nichts übernommen.");

// Text typed into a list and left: a text that names an item (letter case and blanks aside, as the import reads a
// list's text, Spalte_Zu_Text) picks it, whatever longer items begin with it, so that the list shows the column as
// the sheet names it; an emptied list goes back to "Auswählen". Any other text stays as typed, and O K names it
// (Zuordnung_Pruefen_Melden).
void getipptUebernehmen(QComboBox* c) {
    const QString text = c->currentText();
    QStringList spalten;  // the items after "Auswählen"
    for (int k = 1; k < c->count(); ++k) spalten << c->itemText(k);
    const bool keine = Nicht_Zugeordnet(text);
    const int i = keine ? 0 : Spalte_Zu_Text(text, spalten) + 1;
    if (i == 0 && !keine) return;
    c->setCurrentIndex(i);
    if (c->currentText() != c->itemText(i)) c->setEditText(c->itemText(i));
    c->lineEdit()->setCursorPosition(0);
}

}  // namespace

frmExcelDaten::frmExcelDaten() {
    setObjectName(QStringLiteral("frmExcelDaten"));
    setCaption(QStringLiteral("Excel Daten Importieren"));
    const int breite = kRahmenAbstand + 4 * (kRahmenBreite + kRahmenAbstand);
    resize(plat::twips(breite), plat::twips(kRahmenOben + kRahmenHoehe + 1140));

    // The preview comes first: the header row decides what the lists offer.
    fraVorschau = new QGroupBox(QStringLiteral("EXCEL-TABELLE"), this);
    fraVorschau->setObjectName(QStringLiteral("fraVorschau"));
    plat::placeTwips(fraVorschau, kRahmenAbstand, kRahmenAbstand, breite - 2 * kRahmenAbstand, kVorschauHoehe);
    lblKopfzeile = label(fraVorschau, QStringLiteral("Kopfzeile (Zeile der Spaltennamen):"),
                         QStringLiteral("lblKopfzeile"), kLabelLinks, 330, 3600);
    spnKopfzeile = new ZeilenSpinBox(fraVorschau);
    spnKopfzeile->setObjectName(QStringLiteral("spnKopfzeile"));
    spnKopfzeile->setRange(1, 65536);  // the rows of an .xls sheet; beyond the sheet's own is refused
    spnKopfzeile->setKeyboardTracking(false);
    plat::placeTwips(spnKopfzeile, kLabelLinks + 3660, 300, 1100, 315);
    lblVorschau = label(fraVorschau,
                        QStringLiteral("fett: die Kopfzeile;  grau: die Zeilen darüber, sie werden nicht übernommen"),
                        QStringLiteral("lblVorschau"), kLabelLinks + 4980, 330, 9000);
    grdVorschau = new QTableWidget(fraVorschau);
    grdVorschau->setObjectName(QStringLiteral("grdVorschau"));
    grdVorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVorschau->setSelectionMode(QAbstractItemView::NoSelection);
    grdVorschau->setTabKeyNavigation(false);
    grdVorschau->setWordWrap(false);
    grdVorschau->verticalHeader()->setDefaultSectionSize(grdVorschau->fontMetrics().height() + 6);
    grdVorschau->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    plat::placeTwips(grdVorschau, kLabelLinks, 720, breite - 2 * kRahmenAbstand - 2 * kLabelLinks,
                     kVorschauHoehe - 720 - 120);

    std::array<QGroupBox*, 4> rahmen{};
    for (int n = 0; n < 4; ++n) {
        auto* g = new QGroupBox(kRahmenTitel.at(static_cast<size_t>(n)), this);
        g->setObjectName(QString::fromLatin1(kRahmenName[n]));
        plat::placeTwips(g, kRahmenAbstand + n * (kRahmenBreite + kRahmenAbstand), kRahmenOben, kRahmenBreite,
                         kRahmenHoehe);
        lblUe1[n] =
            label(g, QStringLiteral("PROGRAMM"), QStringLiteral("lblUe1(%1)").arg(n), kLabelLinks, 300, kLabelBreite);
        Label1[n] =
            label(g, QStringLiteral("EXCEL"), QStringLiteral("Label1(%1)").arg(n), kListeLinks, 300, kListeBreite);
        rahmen[n] = g;
    }
    fraExcelDaten = rahmen[0];
    Frame1 = rahmen[1];
    Frame2 = rahmen[2];
    Frame3 = rahmen[3];

    for (const Zuordnung& z : Zuordnungen()) {
        QGroupBox* g = rahmen[static_cast<size_t>(z.index / 100)];
        const int top = kZeileOben + (z.index % 100) * kZeileHoehe;
        lblDatenPLX[z.index] =
            label(g, QString::fromUtf8(z.beschriftung), QStringLiteral("lblDatenPLX(%1)").arg(z.index), kLabelLinks,
                  top + 30, kLabelBreite);
        auto* c = new QComboBox(g);
        c->setObjectName(QStringLiteral("cmbDatenExcel(%1)").arg(z.index));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItem(kAuswaehlen);
        plat::placeTwips(c, kListeLinks, top, kListeBreite, 315);
        // A long column name shows from its start; the open list is as wide as its longest name.
        connect(c, &QComboBox::currentIndexChanged, c, [c] {
            if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);
        });
        // Typed as every list is typed (never completed); the end of the typing reads the text by the import's rule.
        plat::setTypingRule(c, [c] {
            getipptUebernehmen(c);
            return true;
        });
        cmbDatenExcel[z.index] = c;
    }

    const int unten = kRahmenOben + kRahmenHoehe + 120;
    frmueberschreiben = new QGroupBox(this);
    frmueberschreiben->setObjectName(QStringLiteral("frmueberschreiben"));
    plat::placeTwips(frmueberschreiben, kRahmenAbstand, unten, 6000, 780);
    lblUeberschreiben = label(frmueberschreiben, QStringLiteral("vorhandene Daten überschreiben:"),
                              QStringLiteral("lblUeberschreiben"), 120, 300, 3300);
    optUeberschreibenJA = new QRadioButton(QStringLiteral("JA"), frmueberschreiben);
    optUeberschreibenJA->setObjectName(QStringLiteral("optUeberschreibenJA"));
    plat::placeTwips(optUeberschreibenJA, 3540, 270, 960, 345);
    optUeberschreibenNein = new QRadioButton(QStringLiteral("NEIN"), frmueberschreiben);
    optUeberschreibenNein->setObjectName(QStringLiteral("optUeberschreibenNein"));
    plat::placeTwips(optUeberschreibenNein, 4620, 270, 1080, 345);
    optUeberschreibenNein->setChecked(true);

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    plat::placeTwips(cmdBeenden, breite - kRahmenAbstand - 1800, unten + 240, 1800, 480);
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    plat::placeTwips(cmdOK, breite - kRahmenAbstand - 3720, unten + 240, 1800, 480);

    setTabOrder(cmdOK, cmdBeenden);  // the buttons as they stand, O K left of BEENDEN

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    connect(spnKopfzeile, &QSpinBox::valueChanged, this, [this] { spnKopfzeile_Change(); });
}

std::array<QString, kAnzahlListen> frmExcelDaten::Listentexte() const {
    std::array<QString, kAnzahlListen> t;
    const auto& z = Zuordnungen();
    for (size_t k = 0; k < z.size(); ++k) t[k] = cmbDatenExcel.at(z[k].index)->currentText();
    return t;
}

void frmExcelDaten::cmdBeenden_Click() { hide(); }

void frmExcelDaten::spnKopfzeile_Change() {
    const int alt = Kopfzeile();
    const int neu = spnKopfzeile->value();
    if (neu == alt) return;
    const auto zurueck = [this, alt] {
        const QSignalBlocker b(spnKopfzeile);
        spnKopfzeile->setValue(alt);
    };
    QString fehler;
    const std::optional<Tabellenkopf> kopf = Tabellenkopf_Zu_Zeile(neu, fehler);
    if (!kopf) {
        zurueck();
        if (alt > 0) fehler += QStringLiteral("\r\n\r\nDie Kopfzeile bleibt die Zeile %1.").arg(alt);
        plat::MsgBox(fehler);
        return;
    }
    // Each list keeps its sheet column under the new header's name; a text naming no column stays.
    std::array<QString, kAnzahlListen> texte = Listentexte();
    QStringList verloren;  // "SCHÜLER/IN, Klasse: Klasse 2024"
    for (size_t k = 0; k < texte.size(); ++k) {
        const int spalte = Blattspalte_Zu_Text(texte[k]);
        if (spalte < 0) continue;
        const auto it = std::find(kopf->spalten.begin(), kopf->spalten.end(), spalte);
        if (it != kopf->spalten.end()) {
            texte[k] = kopf->namen.at(it - kopf->spalten.begin());
            continue;
        }
        verloren << Listenname(Zuordnungen()[k]) + QStringLiteral(": ") + Gekuerzt(texte[k]);
        texte[k] = kAuswaehlen;
    }
    if (!verloren.isEmpty()) {
        gMsgTitel = kImportTitel;
        gMsgStil = QStringLiteral("36");
        gMsgText = Meldung_Einpassen(
            [&](size_t n) {
                return QStringLiteral(
                           "Mit der Zeile %1 als Kopfzeile gibt es die Excel-Spalten nicht mehr, die diesen "
                           "Feldern zugeordnet sind:")
                           .arg(neu) +
                       Aufzaehlung(
                           static_cast<size_t>(verloren.size()), n,
                           [&](size_t i) { return verloren.at(static_cast<qsizetype>(i)); }, QString()) +
                       QStringLiteral(
                           "\r\n\r\nWollen Sie die Kopfzeile trotzdem ändern? Diese Zuordnungen werden dann "
                           "aufgehoben.");
            },
            static_cast<size_t>(verloren.size()), gMsgStil.toInt(), gMsgTitel);
        mdlAllgemein::Meldung_Anzeigen();
        if (gMsgAntwort == plat::mb::No) {
            zurueck();
            return;
        }
    }
    Kopfzeile_Setzen(*kopf);
    Listen_Fuellen(texte);
    Vorschau_Fuellen();
}

void frmExcelDaten::Listen_Fuellen(const std::array<QString, kAnzahlListen>& texte) {
    const auto& z = Zuordnungen();
    for (size_t k = 0; k < z.size(); ++k) {
        QComboBox* c = cmbDatenExcel.at(z[k].index);
        c->clear();
        c->addItem(kAuswaehlen);
        c->addItems(gExcelSpalten);
        const int i = c->findText(texte[k]);
        c->setCurrentIndex(std::max(i, 0));
        if (i < 0) {
            c->setEditText(texte[k]);
            c->lineEdit()->setCursorPosition(0);
        }
        int breite = c->width();
        for (const QString& s : gExcelSpalten) breite = std::max(breite, c->fontMetrics().horizontalAdvance(s) + 40);
        c->view()->setMinimumWidth(breite);
    }
}

void frmExcelDaten::Vorschau_Fuellen() {
    const int kopf = Kopfzeile();
    {
        const QSignalBlocker b(spnKopfzeile);
        spnKopfzeile->setValue(std::max(kopf, 1));
    }
    const Vorschau v = Vorschau_Lesen();
    grdVorschau->clear();
    grdVorschau->setRowCount(static_cast<int>(v.zellen.size()));
    grdVorschau->setColumnCount(v.spalten);
    QStringList spalten;
    for (int c = 0; c < v.spalten; ++c) spalten << plat::xlsCellName(0, v.ersteSpalte + c).chopped(1);
    grdVorschau->setHorizontalHeaderLabels(spalten);
    QFont fett = grdVorschau->font();
    fett.setBold(true);
    const QColor grau = grdVorschau->palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = 0; r < grdVorschau->rowCount(); ++r) {
        const int zeile = v.ersteZeile + r;
        auto* nummer = new QTableWidgetItem(QString::number(zeile));
        if (zeile == kopf) nummer->setFont(fett);
        grdVorschau->setVerticalHeaderItem(r, nummer);
        for (int c = 0; c < v.spalten; ++c) {
            auto* item = new QTableWidgetItem(v.zellen[static_cast<size_t>(r)].at(c));
            item->setFlags(Qt::ItemIsEnabled);
            if (zeile == kopf) item->setFont(fett);
            if (zeile < kopf) item->setForeground(grau);
            grdVorschau->setItem(r, c, item);
        }
    }
    grdVorschau->resizeColumnsToContents();
    for (int c = 0; c < v.spalten; ++c)
        grdVorschau->setColumnWidth(c, std::min(grdVorschau->columnWidth(c), kVorschauSpalteMax));
    // The header row near the top, with a row or two of what stands above it.
    const int oben = std::max(0, kopf - v.ersteZeile - 2);
    if (oben < grdVorschau->rowCount() && v.spalten > 0)
        grdVorschau->scrollToItem(grdVorschau->item(oben, 0), QAbstractItemView::PositionAtTop);
}

// The question before the import: with "JA" it says how many pupils go (and which of them are open on a
// workstation right now) and keeps that count in a.bestand, to be compared when the rows are written.
bool frmExcelDaten::importBestaetigen(ImportAuftrag& a) {
    QString frage = a.ueberschreiben
                        ? QStringLiteral("Wollen Sie vorhandene Daten wirklich überschreiben?")
                        : QStringLiteral("Wollen Sie die Excel-Daten wirklich an die vorhandenen Daten anfügen?");
    if (a.ueberschreiben) {
        Sperren s;
        try {
            mdlAllgemein::Datenbank_Oeffnen();
            s = Sperren_Zaehlen();
            a.bestand = Bestand_Lesen(gConn);
            mdlAllgemein::Datenbank_Schliessen();
        } catch (const plat::DbError& e) {
            mdlAllgemein::Datenbank_Schliessen();
            mdlFehler::Datenbankfehler_Melden(kSchuelerNichtGelesen, e, plat::mb::Critical);
            return false;
        }
        if (s.anzahl > 0) {
            const QString wer = s.anzahl == 1 ? QStringLiteral("Ein Schüler / eine Schülerin wird")
                                              : QStringLiteral("%1 Schüler/Schülerinnen werden").arg(s.anzahl);
            frage = QStringLiteral(
                        "Achtung: %1 gerade bearbeitet (Arbeitsplatz: %2). Beim Überschreiben werden "
                        "auch diese Daten gelöscht, und die Änderungen dort gehen verloren.\r\n\r\n")
                        .arg(wer, s.arbeitsplaetze.join(QStringLiteral(", "))) +
                    frage;
        }
        if (const QString satz = Bestand_Satz(*a.bestand); !satz.isEmpty())
            frage = satz + QStringLiteral("\r\n\r\n") + frage;
    }
    gMsgText = frage;
    gMsgTitel = QStringLiteral("Excel Daten Importieren");
    gMsgStil = QStringLiteral("36");
    mdlAllgemein::Meldung_Anzeigen();
    return gMsgAntwort != plat::mb::No;
}

// Rows whose names are there already (with "NEIN" in the register, always in another row) are named; the
// office takes those whose pupil may be there all the same (Ja), leaves them out (Nein) or takes nothing (Abbrechen:
// false). The rows of another child of the same name are taken unless the office takes nothing.
bool frmExcelDaten::doppelteKlaeren(ImportAuftrag& a) {
    std::vector<DoppelteZeile> doppelte;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        doppelte = Doppelte_Suchen(gConn, a.zeilen, !a.ueberschreiben);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(kSchuelerNichtGelesen, e, plat::mb::Critical);
        return false;
    }
    if (!a.ueberschreiben) {
        a.gefragt.emplace();
        for (const DoppelteZeile& d : doppelte) a.gefragt->emplace_back(d.position, d.art);
    }
    if (doppelte.empty()) return true;
    gMsgText = Doppelte_Frage(doppelte, a.zeilen);
    gMsgTitel = kImportTitel;
    gMsgStil = QString::number(Doppelte_Frage_Stil(doppelte));
    mdlAllgemein::Meldung_Anzeigen();
    if (gMsgAntwort == plat::mb::Cancel) return false;
    for (const DoppelteZeile& d : doppelte) {
        if (d.art == Gleichnamig::AndererSchueler)
            a.andereGleichnamige.push_back(d.position);
        else if (gMsgAntwort == plat::mb::No)
            (d.art == Gleichnamig::ImBestand ? a.auslassen : a.auslassenWiederholt).push_back(d.position);
    }
    return true;
}

bool frmExcelDaten::mappeWieGezeigt() {
    if (!Mappe_Geaendert()) return true;
    // Read again, the workbook is shown as it is now, before the message says what changed.
    if (const std::optional<Neueinlesung> neu = Mappe_Neu_Lesen(Listentexte())) {
        Listen_Fuellen(neu->texte);
        Vorschau_Fuellen();
        plat::MsgBox(neu->meldung, plat::mb::Exclamation);
    }
    return false;
}

void frmExcelDaten::cmdOK_Click() {
    // A text still being typed reads as when its list is left.
    if (!plat::endTyping(this)) return;
    if (!mappeWieGezeigt()) return;
    // A sheet without a table, a list whose text names no column and a surname or first name not mapped are refused
    // before the question.
    if (!Tabelle_Pruefen_Melden() || !Zuordnung_Pruefen_Melden(Listentexte()) ||
        !Namenslisten_Pruefen_Melden(Listentexte()))
        return;
    ImportAuftrag a;
    a.ueberschreiben = optUeberschreibenJA->isChecked();
    if (!importBestaetigen(a)) return;
    // The file may have been saved while the question waited.
    if (!mappeWieGezeigt()) return;
    if (!ExcelDaten_Einlesen(Listentexte())) return;
    if (gExcelDaten.empty()) {
        plat::MsgBox(Keine_Zeilen_Meldung(gWiederholteKopfzeilen));
        return;
    }
    a.zeilen = gExcelDaten;
    if (!doppelteKlaeren(a)) return;
    // Also when every row is left out, the writer compares the register with what the question named.
    std::optional<plat::DbError> fehler;
    try {
        if (!ExcelDaten_inDB_Schreiben(a) && !m_ergebnis.abgebrochen) fehler = m_ergebnis.datenbankfehler;
    } catch (const plat::DbError& e) {
        fehler = e;
    }
    if (fehler) {
        mdlFehler::Datenbankfehler_Melden(mdlExcelImport::kFehlerUebernehmen, *fehler, plat::mb::Critical);
        return;
    }
    if (m_ergebnis.abgebrochen) {
        plat::MsgBox(kImportAbgebrochen);
        return;
    }
    if (!m_ergebnis.ok) {  // refused before writing, with its reason
        plat::MsgBox(m_ergebnis.fehler, plat::mb::Exclamation);
        return;
    }
    plat::MsgBox(Abschlussmeldung(m_ergebnis, gZeilenOhneWerte, gWiederholteKopfzeilen));
    hide();
}

namespace {

// "Zeile 12" or "Zeilen 12, 25 und 38": the rows of the sheet, the first genannt by their numbers, then how many more.
QString zeilenText(const std::vector<int>& zeilen, size_t genannt) {
    if (zeilen.size() == 1) return QStringLiteral("Zeile %1").arg(zeilen.front());
    QStringList nummern;
    for (size_t i = 0; i < zeilen.size() && i < genannt; ++i) nummern << QString::number(zeilen[i]);
    const QString letzte =
        zeilen.size() > genannt ? QStringLiteral("%1 weitere").arg(zeilen.size() - genannt) : nummern.takeLast();
    return QStringLiteral("Zeilen ") + nummern.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzte;
}

// The further header lines, left out; nothing when there are none.
QString kopfzeilenSatz(const std::vector<int>& zeilen, size_t genannt) {
    if (zeilen.empty()) return QString();
    return (zeilen.size() == 1
                ? QStringLiteral("\r\n\r\nEine weitere Kopfzeile (Nachname und Vorname wie die Spaltennamen) "
                                 "wurde ausgelassen: %1.")
                : QStringLiteral("\r\n\r\n%1 weitere Kopfzeilen (Nachname und Vorname wie die Spaltennamen) "
                                 "wurden ausgelassen: %2.")
                      .arg(zeilen.size()))
        .arg(zeilenText(zeilen, genannt));
}

// The closing message naming at most genannt of each enumeration (each no more than its own limit).
QString abschlussText(const ImportErgebnis& e, int zeilenOhneWerte, const std::vector<int>& kopfzeilen,
                      size_t genannt) {
    // Every row a pupil of the register: nothing to hand over.
    if (e.angelegt == 0 && e.ausgelassen > 0 && e.wiederholt == 0 && e.uebersprungen == 0)
        return (e.ausgelassen == 1
                    ? QStringLiteral("Den Schüler / die Schülerin der Excel-Tabelle gibt es bereits; die Zeile wurde "
                                     "ausgelassen. Es wurde nichts übernommen.")
                    : QStringLiteral("Alle Schüler/Schülerinnen der Excel-Tabelle gibt es bereits; ihre Zeilen wurden "
                                     "ausgelassen. Es wurde nichts übernommen.")) +
               kopfzeilenSatz(kopfzeilen, std::min(genannt, frmExcelDaten::kGenannteKopfzeilen));
    QString text = QStringLiteral("Die Daten wurden übergeben!");
    // The rows of another child of the same name that were taken, then one sentence per kind of row not taken, the
    // single row in the singular.
    const auto satz = [&text](int anzahl, const QString& eine, const QString& mehrere) {
        if (anzahl == 1) text += QStringLiteral("\r\n\r\n") + eine;
        if (anzahl > 1) text += QStringLiteral("\r\n\r\n") + mehrere.arg(anzahl);
    };
    satz(e.andereGleichnamige,
         QStringLiteral("Eine Zeile mit einem anderen Schüler / einer anderen Schülerin gleichen Namens (anderes "
                        "Geburtsdatum) wurde übernommen."),
         QStringLiteral("%1 Zeilen mit anderen Schülern/Schülerinnen gleichen Namens (anderes Geburtsdatum) wurden "
                        "übernommen."));
    satz(zeilenOhneWerte, QStringLiteral("Eine Zeile ohne Werte in den zugeordneten Spalten wurde übersprungen."),
         QStringLiteral("%1 Zeilen ohne Werte in den zugeordneten Spalten wurden übersprungen."));
    text += kopfzeilenSatz(kopfzeilen, std::min(genannt, frmExcelDaten::kGenannteKopfzeilen));
    satz(e.ausgelassen,
         QStringLiteral("Eine Zeile mit einem Schüler / einer Schülerin, den/die es bereits gibt, wurde ausgelassen."),
         QStringLiteral("%1 Zeilen mit Schülern/Schülerinnen, die es bereits gibt, wurden ausgelassen."));
    satz(e.wiederholt,
         QStringLiteral("Eine Zeile mit demselben Nachnamen und Vornamen wie eine andere Zeile der Excel-Tabelle "
                        "wurde ausgelassen."),
         QStringLiteral("%1 Zeilen mit demselben Nachnamen und Vornamen wie eine andere Zeile der Excel-Tabelle "
                        "wurden ausgelassen."));
    satz(e.uebersprungen,
         QStringLiteral("Eine Zeile der Excel-Tabelle konnte nicht gelesen werden und wurde nicht übernommen."),
         QStringLiteral("%1 Zeilen der Excel-Tabelle konnten nicht gelesen werden und wurden nicht übernommen."));
    if (!e.ohneKlasse.isEmpty()) {
        // Rows without a class came in as school beginners; the office gives them their class there.
        const qsizetype n = e.ohneKlasse.size();
        text += n == 1 ? QStringLiteral(
                             "\r\n\r\nEine Zeile ohne Klasse wurde als Schulanfänger/Schulanfängerin ohne Klasse "
                             "übernommen (Menü Schulanfänger > Korrektur):")
                       : QStringLiteral(
                             "\r\n\r\n%1 Zeilen ohne Klasse wurden als Schulanfänger/Schulanfängerinnen ohne Klasse "
                             "übernommen (Menü Schulanfänger > Korrektur):")
                             .arg(n);
        text += Aufzaehlung(
            static_cast<size_t>(n), std::min<size_t>(genannt, frmExcelDaten::kGenannteOhneKlasse),
            [&](size_t i) { return e.ohneKlasse.at(static_cast<qsizetype>(i)); }, QString());
    }
    if (!e.ohneWert.isEmpty()) {
        // Formula cells saved without their result: the pupils came in, these fields stayed empty.
        const qsizetype zeigen = static_cast<qsizetype>(std::min(genannt, frmExcelDaten::kGenannteFormelzellen));
        QString zellen = e.ohneWert.mid(0, zeigen).join(QStringLiteral(", "));
        if (e.ohneWert.size() > zeigen) zellen += QStringLiteral(" und %1 weitere").arg(e.ohneWert.size() - zeigen);
        text += QStringLiteral(
                    "\r\n\r\nDiese Zellen enthalten eine Formel ohne gespeicherten Wert (z. B. einen Fehlerwert) "
                    "und wurden leer übernommen: %1")
                    .arg(zellen);
    }
    return text;
}

}  // namespace

QString frmExcelDaten::Keine_Zeilen_Meldung(const std::vector<int>& kopfzeilen) {
    if (kopfzeilen.empty())
        return QStringLiteral(
            "Keine Zeile der Excel-Tabelle enthält einen Wert in den zugeordneten Spalten. Es wurde nichts "
            "übernommen.");
    return Meldung_Einpassen(
        [&](size_t n) {
            return QStringLiteral(
                       "Die Excel-Tabelle enthält keine Schüler/Schülerinnen: jede Zeile mit Werten in den "
                       "zugeordneten Spalten ist eine weitere Kopfzeile (Nachname und Vorname wie die Spaltennamen; "
                       "%1). Es wurde nichts übernommen.")
                .arg(zeilenText(kopfzeilen, n));
        },
        kGenannteKopfzeilen, plat::mb::OKOnly);
}

QString frmExcelDaten::Abschlussmeldung(const ImportErgebnis& e, int zeilenOhneWerte,
                                        const std::vector<int>& kopfzeilen) {
    const size_t meiste = std::max({kGenannteOhneKlasse, kGenannteFormelzellen, kGenannteKopfzeilen});
    return Meldung_Einpassen([&](size_t n) { return abschlussText(e, zeilenOhneWerte, kopfzeilen, n); }, meiste,
                             plat::mb::OKOnly);
}

bool frmExcelDaten::ExcelDaten_inDB_Schreiben(const ImportAuftrag& a) {
    // A connection of its own: while the progress box lets the program draw, another window may open
    // and close gConn, which must not touch this transaction.
    plat::Connection db;
    db.open(mdlAllgemein::Datenbankdatei());
    Fortschritt f(kFortschrittSchreiben, static_cast<int>(a.zeilen.size()));
    m_ergebnis =
        mdlExcelImport::ExcelDaten_inDB_Schreiben(db, a, [&f](int geschrieben, int) { return f.weiter(geschrieben); });
    return m_ergebnis.ok;
}
