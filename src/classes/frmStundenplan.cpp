/*
 * Drives the timetable window: one column of text cells per lesson unit, with rows for Monday to
 * Friday. klasseZeigen reads the units (UE_feststellen), lays out the grid for them
 * (Form_formatieren) and fills it with the class's timetable (Stundenplan_lesen), in that order,
 * because the layout needs UE and the reading matches rows by unit. Gelesen holds the rows as
 * read; Stundenplan_schreiben sends it together with the grid's rows, so a change made elsewhere
 * meanwhile is reported rather than written over. m_gesetzt holds the grid as last loaded or
 * saved, and each discard question compares against it.
 */
#include "classes/frmStundenplan.h"

#include "classes/Steuerelemente.h"
#include "classes/mdlKlassenDaten.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace klassenfenster;

namespace {
// Day abbreviations used both for the row labels and for the cell object names.
const char* const kTage[5] = {"MO", "DI", "MI", "DO", "FR"};
// Tops of the five day rows in twips, 480 apart.
constexpr int kZeilenOben[5] = {720, 1200, 1680, 2160, 2640};
constexpr int kSpalteLinks = 800;
// Column i starts at 800 + 1050·i, e.g. column 2 at 2900; cells are 1000 wide, which leaves a gap
// of 50.
constexpr int kSpaltenAbstand = 1050;
constexpr int kRahmenHoehe = 3240;
constexpr int kFensterHoehe = 4920;
}  // namespace

frmStundenplan::frmStundenplan() {
    setObjectName(QStringLiteral("frmStundenplan"));
    setCaption(QStringLiteral("Stundenplan"));
    lblKlasse = label(this, "lblKlasse", QStringLiteral("Klasse:"), 240, 300, 900);
    cmbKlasse = neu<QComboBox>(this, "cmbKlasse", 1200, 240, 1500, 315);
    frmStundenplan1 =
        rahmen(this, "frmStundenplan1", QStringLiteral("STUNDENPLAN"), 240, 780, kRahmenBreite, kRahmenHoehe);
    // The object names in kopfNamen match these member names as they stand.
    QLabel** koepfe[5] = {&lblMO, &lbDI, &lbMI, &lblDO, &lblFR};
    const char* kopfNamen[5] = {"lblMO", "lbDI", "lbMI", "lblDO", "lblFR"};
    for (int d = 0; d < 5; ++d)
        *koepfe[d] = label(frmStundenplan1, kopfNamen[d], QString::fromLatin1(kTage[d]) + QLatin1Char(':'), 180,
                           kZeilenOben[d] + 45, 560);
    // Only column 0 is built here; Form_formatieren adds further columns as the units require.
    spalteAnlegen(0);
    cmdAbbrechen = knopf(this, "cmdAbbrechen", QStringLiteral("ABBRECHEN"), 240, 4200, 1800);
    cmdOK = knopf(this, "cmdOK", QStringLiteral("O K"), 9855, 4200, 1800);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { cmdAbbrechen_Click(); });
    // This signal also fires while Form_Activate clears and refills the box; Laden keeps
    // cmbKlasse_Click out of those changes.
    connect(cmbKlasse, &QComboBox::currentIndexChanged, this, [this] { cmbKlasse_Click(); });
    resize(plat::twips(kFensterBreite), plat::twips(kFensterHoehe));
    Bildschirmmitte(this);
}

// d must lie in 0..4; it is not checked.
std::vector<QLineEdit*>& frmStundenplan::tagSpalte(int d) {
    std::vector<QLineEdit*>* spalten[5] = {&txtMO, &txtDI, &txtMI, &txtDO, &txtFR};
    return *spalten[d];
}

QLineEdit* frmStundenplan::Zelle(int d, int i) const {
    const std::vector<QLineEdit*>* spalten[5] = {&txtMO, &txtDI, &txtMI, &txtDO, &txtFR};
    // at() throws std::out_of_range for a column that has not been built yet.
    return spalten[d]->at(static_cast<size_t>(i));
}

void frmStundenplan::spalteAnlegen(int i) {
    const int x = kSpalteLinks + kSpaltenAbstand * i;
    // The object name is like "lblUE(3)"; cells get names like "txtMI(3)".
    const QByteArray kopfName = QStringLiteral("lblUE(%1)").arg(i).toLatin1();
    // Two lines ("07:45 -" above "08:30"), so that the whole time fits the column.
    QLabel* kopf = label(frmStundenplan1, kopfName.constData(), QString(), x, 270, 1000, 435);
    kopf->setAlignment(Qt::AlignCenter);
    kopf->setWordWrap(true);
    lblUE.push_back(kopf);
    for (int d = 0; d < 5; ++d) {
        const QByteArray name = QStringLiteral("txt%1(%2)").arg(QLatin1String(kTage[d])).arg(i).toLatin1();
        tagSpalte(d).push_back(textbox(frmStundenplan1, name.constData(), x, kZeilenOben[d], 1000, 375));
    }
}

namespace {
// The entry of the class in the box, found by the class rule; -1 when the box does not offer it.
int klassenEintrag(const QComboBox* box, const QString& klasse) {
    for (int i = 0; i < box->count(); ++i)
        if (Klassenregel::Enthaelt({box->itemText(i)}, klasse)) return i;
    return -1;
}
}  // namespace

void frmStundenplan::Form_Activate() {
    // Typed texts stay as they are, with the class they belong to.
    if (Eingaben_Ungespeichert()) return;
    Laden = true;
    // The class to find again is the one last read, or else the box's current text.
    const QString bisher = KlasseGezeigt.isEmpty() ? cmbKlasse->currentText() : KlasseGezeigt;
    cmbKlasse->clear();
    for (int i = 1; i <= gAnzahlKlassen && i < static_cast<int>(gKlassen.size()); ++i) cmbKlasse->addItem(gKlassen[i]);
    // The class shown before is found again by what it is, whatever its place in the refilled list.
    const int wieder = klassenEintrag(cmbKlasse, bisher);
    // When the class is gone, the first entry is chosen, or -1 when the box is empty.
    cmbKlasse->setCurrentIndex(wieder >= 0 ? wieder : (cmbKlasse->count() > 0 ? 0 : -1));
    // Called directly, because Laden suppressed the handler during the refill.
    klasseZeigen();
    Laden = false;
}

void frmStundenplan::klasseZeigen() {
    UE_feststellen();
    Form_formatieren();
    Stundenplan_lesen();
}

void frmStundenplan::cmbKlasse_Click() {
    if (Laden) return;
    // Another class would empty the grid: asked first; Nein keeps the texts and the class they belong to.
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        // The blocker stops the reset from running this handler again and asking a second time;
        // the index becomes -1 when the shown class has left the list.
        const QSignalBlocker still(cmbKlasse);
        cmbKlasse->setCurrentIndex(klassenEintrag(cmbKlasse, KlasseGezeigt));
        return;
    }
    klasseZeigen();
}

bool frmStundenplan::QueryUnload(int unloadMode) {
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmStundenplan::UE_feststellen() {
    try {
        Verbindung v;
        // On failure UE keeps the previous units, and the grid is laid out for them.
        UE = mdlKlassenDaten::Unterrichtseinheiten_nach_Sortierung();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
    }
}

void frmStundenplan::Form_formatieren() {
    const int n = static_cast<int>(UE.size());
    while (static_cast<int>(lblUE.size()) < n) spalteAnlegen(static_cast<int>(lblUE.size()));
    for (int i = 0; i < static_cast<int>(lblUE.size()); ++i) {
        // Columns are never removed; surplus ones are blanked and hidden. Column 0 stays visible
        // even with no units, e.g. n=0 shows one untitled column.
        const bool sichtbar = i == 0 || i < n;
        lblUE[static_cast<size_t>(i)]->setText(i < n ? UE[static_cast<size_t>(i)] : QString());
        lblUE[static_cast<size_t>(i)]->setVisible(sichtbar);
        for (int d = 0; d < 5; ++d) {
            // Every cell is cleared, so no text of the previous class survives a change of class.
            Zelle(d, i)->clear();
            Zelle(d, i)->setVisible(sichtbar);
        }
    }
    std::vector<QWidget*> zellen;
    for (int d = 0; d < 5; ++d)
        for (QLineEdit* z : tagSpalte(d)) zellen.push_back(z);
    // Covers hidden cells too; they were just cleared, so they match what was kept.
    m_gesetzt.setControls(zellen);
    // Row by row: all Monday cells from left to right, then Tuesday, and so on.
    QWidget* vorher = cmbKlasse;
    for (int d = 0; d < 5; ++d)
        for (int i = 0; i < std::max(n, 1); ++i) {
            setTabOrder(vorher, Zelle(d, i));
            vorher = Zelle(d, i);
        }
    setTabOrder(vorher, cmdAbbrechen);
    setTabOrder(cmdAbbrechen, cmdOK);
    // Ten columns fit the base width; e.g. n=12 gives mehr = 2100, which widens the frame and the
    // window and moves OK right by two columns.
    const int mehr = n > 10 ? kSpaltenAbstand * (n - 10) : 0;
    plat::placeTwips(frmStundenplan1, 240, 780, kRahmenBreite + mehr, kRahmenHoehe);
    cmdOK->move(plat::twips(9855 + mehr), cmdOK->y());
    resize(plat::twips(kFensterBreite + mehr), height());
}

void frmStundenplan::Stundenplan_lesen() {
    // Set before reading, also when empty, so a save goes to the class that was read.
    KlasseGezeigt = cmbKlasse->currentText();
    Gelesen.clear();
    if (!KlasseGezeigt.isEmpty()) {
        try {
            Verbindung v;
            Gelesen = mdlKlassenDaten::Stundenplan_Lesen(KlasseGezeigt);
            for (const mdlKlassenDaten::StundenplanZeile& z : Gelesen) {
                for (size_t i = 0; i < UE.size(); ++i) {
                    // Rows are matched by exact unit text; a row whose unit is not in UE stays in
                    // Gelesen but is not shown.
                    if (UE[i] != z.ue) continue;
                    for (int d = 0; d < 5; ++d) Zelle(d, static_cast<int>(i))->setText(z.tage[static_cast<size_t>(d)]);
                }
            }
        } catch (const plat::DbError& e) {
            Datenbankfehler_Melden(Aktion::Lesen, e);
        }
    }
    // Kept even after a failed read, so the grid as shown counts as the window's own.
    m_gesetzt.keep();
}

QString frmStundenplan::Meldung_Inzwischen_Geaendert(const QString& klasse) {
    return QStringLiteral("Der Stundenplan der Klasse ") + klasse +
           QStringLiteral(
               " wurde inzwischen an einem anderen Arbeitsplatz geändert. Es wurde nichts gespeichert.\n"
               "Wollen Sie den gespeicherten Stundenplan anzeigen? Ihre Eingaben gehen dann verloren. Mit "
               "„Nein“ bleiben Ihre Eingaben stehen, und „O K“ speichert sie an Stelle der Änderung.");
}

void frmStundenplan::Stundenplan_schreiben() {
    const QString klasse = KlasseGezeigt;
    if (klasse.isEmpty()) {
        plat::MsgBox(QStringLiteral("Es ist keine Klasse gewählt. Der Stundenplan wurde nicht gespeichert."));
        return;
    }
    std::vector<mdlKlassenDaten::StundenplanZeile> zeilen;
    // One row per unit, including rows whose five cells are all empty.
    for (size_t i = 0; i < UE.size(); ++i) {
        mdlKlassenDaten::StundenplanZeile z;
        z.ue = UE[i];
        for (int d = 0; d < 5; ++d) z.tage[static_cast<size_t>(d)] = Zelle(d, static_cast<int>(i))->text();
        zeilen.push_back(z);
    }
    using Ergebnis = mdlKlassenDaten::StundenplanErgebnis;
    Ergebnis ergebnis = Ergebnis::Gespeichert;
    try {
        Verbindung v;
        ergebnis = mdlKlassenDaten::Stundenplan_Schreiben(klasse, Gelesen, zeilen);
        // What is stored now is what the grid shows: the rows (new ones with their IDs) are the rows read.
        if (ergebnis == Ergebnis::Gespeichert) {
            Gelesen = mdlKlassenDaten::Stundenplan_Lesen(klasse);
            // Only a successful save makes the grid count as stored.
            m_gesetzt.keep();
        }
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Speichern, e);
        // Returns with the typed texts still counted as unsaved and Gelesen unchanged.
        return;
    }
    // Nothing is kept here, so closing still asks about the typed texts.
    if (ergebnis == Ergebnis::KlasseFehlt) {
        plat::MsgBox(QStringLiteral("Die Klasse ") + klasse +
                         QStringLiteral(" ist nicht mehr vorhanden. Der Stundenplan wurde nicht gespeichert."),
                     plat::mb::Exclamation);
    } else if (ergebnis == Ergebnis::Geaendert) {
        // DefaultButton2 makes Nein, which keeps the typed texts, the default answer.
        const int antwort = plat::MsgBox(Meldung_Inzwischen_Geaendert(klasse),
                                         plat::mb::YesNo + plat::mb::Exclamation + plat::mb::DefaultButton2,
                                         QStringLiteral("Stundenplan"));
        if (antwort == plat::mb::Yes) {
            // Ja reads the units and the timetable again, which replaces the typed texts.
            klasseZeigen();
            return;
        }
        // The typed texts stay; the rows as stored now are the rows read, so the next save writes over them.
        try {
            Verbindung v;
            // m_gesetzt is not kept here, so the texts still count as unsaved until the next OK
            // succeeds.
            Gelesen = mdlKlassenDaten::Stundenplan_Lesen(klasse);
        } catch (const plat::DbError& e) {
            Datenbankfehler_Melden(Aktion::Lesen, e);
        }
    }
}

void frmStundenplan::cmdAbbrechen_Click() {
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    // Unloads the window; the shown window code for BEENDEN elsewhere only hides.
    plat::unload<frmStundenplan>();
}
