/*
 * Builds and runs the settings window. The constructor lays out every widget in twips in three
 * columns and wires the buttons. Form_Activate reads the stored values from the database, when its
 * file exists, and fills the lists. merken keeps a snapshot from eingaben, kategorien and the
 * category field, and Eingaben_Ungespeichert compares against that snapshot. cmdOK checks the
 * folder and the font sizes, saves to the database of the folder in use until now, then writes the
 * settings file and switches gDBPfad. Each category editor button opens the database through
 * mitDatenbank, changes a category and reloads the ten category lists without losing choices that
 * are not yet saved.
 */
#include "settings/frmEinstellungen.h"

#include "platform/database.h"
#include "platform/dbcollation.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/typedlist.h"
#include "settings/mdlEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/mdlFileOpenSave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace mdlAllgemein;

namespace {

// What a list shows, read as the entry it names: the entry shown, typed again in other letters or with blanks, is
// no change.
QString gelesen(const QComboBox* c) { return plat::namedText(c, c->currentText()); }

// Places a label at a twips position in the parent; the default height of 270 fits one line of
// text.
QLabel* beschriftung(QWidget* parent, const QString& text, int left, int top, int width, int height = 270) {
    auto* l = new QLabel(text, parent);
    plat::placeTwips(l, left, top, width, height);
    return l;
}

// NoInsert keeps typed text from being added to the items. The object name lets the list be found
// by name, and every list is 360 twips high.
QComboBox* combo(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);  // a drop-down combo whose typed text counts
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setObjectName(name);
    plat::placeTwips(c, left, top, width, 360);
    return c;
}

// Places a check box with a name and caption at the same 360-twip height as the lists and fields.
QCheckBox* haken(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    plat::placeTwips(c, left, top, width, 360);
    return c;
}

// Places an unnamed-text line edit with an object name, 360 twips high like the other inputs.
QLineEdit* feld(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    plat::placeTwips(e, left, top, width, 360);
    return e;
}

// Buttons are 450 twips high, taller than the 360 of the inputs.
QPushButton* knopf(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    plat::placeTwips(b, left, top, width, 450);
    return b;
}

// Selects the item with that text; none: nothing selected and an empty text.
void waehlen(QComboBox* c, const QString& text) {
    // An exact match is required, so text that differs from every item only in case gives -1.
    const int i = c->findText(text, Qt::MatchExactly);
    c->setCurrentIndex(i);
    if (i < 0) c->setEditText(QString());
}

}  // namespace

// Places a named group box directly on the window; every column's frames are made with it.
QGroupBox* frmEinstellungen::rahmen(const QString& name, const QString& caption, int left, int top, int width,
                                    int height) {
    auto* g = new QGroupBox(caption, this);
    g->setObjectName(name);
    plat::placeTwips(g, left, top, width, height);
    return g;
}

frmEinstellungen::frmEinstellungen() {
    setCaption(QStringLiteral("Einstellungen"));
    // The whole window is 18750 x 9000 twips, which all positions below must stay inside.
    setTwipsGeometry(0, 0, 18750, 9000);

    // ---- Left column: formats and the database folder ----
    struct Zeile {
        // The caption shown at the start of the row.
        const char16_t* text;
        // Slot in cmbSchrift, chkFett and chkKursiv. Form_Activate and cmdOK walk slots 0 to 4 and
        // expect each one to be filled.
        size_t index;
    };
    auto schriftRahmen = [this](const QString& name, const QString& caption, int top,
                                std::initializer_list<Zeile> zeilen) {
        // Height is 630 for the header, plus 525 per row, plus 60. Three rows give 2265, so the
        // frame ends at 2415, before the next frame at 2550. Two rows give 1740, ending at 4290,
        // before the names frame at 4425.
        QGroupBox* g = rahmen(name, caption, 150, top, 7050, 630 + 525 * static_cast<int>(zeilen.size()) + 60);
        beschriftung(g, QStringLiteral("SCHRIFT"), 180, 300, 1650);
        beschriftung(g, QStringLiteral("GRÖSSE"), 1950, 300, 1200);
        beschriftung(g, QStringLiteral("FETT"), 3390, 300, 900);
        beschriftung(g, QStringLiteral("KURSIV"), 4410, 300, 1200);
        int top2 = 630;
        for (const Zeile& z : zeilen) {
            // The label sits 45 twips below the row's controls so that its text lines up with
            // them.
            beschriftung(g, QString::fromUtf16(z.text), 180, top2 + 45, 1650);
            const int k = static_cast<int>(z.index);
            // Each row's widgets are named with the shared prefix and the row's slot, k.
            cmbSchrift[z.index] = combo(g, plat::arrayName(QStringLiteral("cmbSchrift"), k), 1950, top2, 1200);
            chkFett[z.index] = haken(g, plat::arrayName(QStringLiteral("chkFett"), k), QString(), 3480, top2, 600);
            chkKursiv[z.index] = haken(g, plat::arrayName(QStringLiteral("chkKursiv"), k), QString(), 4560, top2, 600);
            top2 += 525;
        }
    };
    // Slots 0 to 2 belong to lists and reports. The day-plan frame below fills slots 3 and 4, so
    // the two calls together cover all five.
    schriftRahmen(QStringLiteral("fraListen"), QStringLiteral("FORMAT LISTEN/BERICHTE"), 150,
                  {{u"Kopfzeile:", 0}, {u"Zeilen:", 1}, {u"Summenzeile:", 2}});
    schriftRahmen(QStringLiteral("fraTagesplan"), QStringLiteral("FORMAT TAGESPLAN"), 2550,
                  {{u"Kopfzeile:", 3}, {u"Zeilen:", 4}});

    QGroupBox* namen =
        rahmen(QStringLiteral("fraNamen"), QStringLiteral("FORMAT VORNAME/NACHNAME"), 150, 4425, 7050, 2025);
    const char16_t* const namenZeilen[] = {u"Liste ME/LZ:", u"Liste AG:", u"Liste Tagesplan:"};
    for (int k = 0; k < 3; ++k) {
        // Rows are spaced 525 twips apart from 420, the same step as the font rows.
        const int top = 420 + 525 * k;
        beschriftung(namen, QString::fromUtf16(namenZeilen[k]), 180, top + 45, 1725);
        // Slot k matches w.namen[k] and gNamensFolge[k + 1]; the globals are offset by one.
        cmbName[static_cast<size_t>(k)] = combo(namen, plat::arrayName(QStringLiteral("cmbName"), k), 1950, top, 2475);
        cmbNameZuerst[static_cast<size_t>(k)] =
            combo(namen, plat::arrayName(QStringLiteral("cmbNameZuerst"), k), 4500, top, 2370);
    }

    QGroupBox* db = rahmen(QStringLiteral("fraDatenbank"), QStringLiteral("DATENBANK"), 150, 6600, 7050, 1500);
    beschriftung(db, QStringLiteral("Pfad der Datenbank KORVIS_Daten.mdb"), 180, 360, 5700);
    txtDatenbankpfad = feld(db, QStringLiteral("txtDatenbankpfad"), 180, 720, 6150);
    // The folder button opens the folder chooser in Image1_Click.
    Image1 = new QToolButton(db);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Image1->setToolTip(QStringLiteral("Ordner auswählen"));
    plat::placeTwips(Image1, 6420, 690, 450, 420);

    // ---- Middle column: optional pupil fields, fees, school ----
    QGroupBox* zusatz = rahmen(QStringLiteral("fraZusatz"), QStringLiteral("SCHÜLER ZUSATZ"), 7350, 150, 5100, 1725);
    chkSchwimmer = haken(zusatz, QStringLiteral("chkSchwimmer"), QStringLiteral("Schwimmer"), 180, 390, 3000);
    chkBaustein = haken(zusatz, QStringLiteral("chkBaustein"), QStringLiteral("Baustein"), 180, 795, 3000);
    chkKennung = haken(zusatz, QStringLiteral("chkKennung"), QStringLiteral("Kennung"), 180, 1200, 3000);

    QGroupBox* beitraege = rahmen(QStringLiteral("fraBeitraege"), QStringLiteral("BEITRÄGE"), 7350, 2025, 5100, 4275);
    beschriftung(beitraege, QStringLiteral("BEZEICHNUNG"), 180, 300, 3000);
    beschriftung(beitraege, QStringLiteral("AKTIV"), 3900, 300, 1050);
    for (int i = 0; i < 7; ++i) {
        // Seven rows 510 twips apart; the last starts at 3690 and ends at 4050, inside the frame
        // height of 4275.
        const int top = 630 + 510 * i;
        txtBeitrag[static_cast<size_t>(i)] =
            feld(beitraege, plat::arrayName(QStringLiteral("txtBeitrag"), i), 180, top, 3600);
        chkBeitrag[static_cast<size_t>(i)] =
            haken(beitraege, plat::arrayName(QStringLiteral("chkBeitrag"), i), QString(), 4080, top, 600);
    }

    QGroupBox* schule = rahmen(QStringLiteral("fraSchule"), QStringLiteral("SCHULE"), 7350, 6450, 5100, 1650);
    struct SchulZeile {
        // Address of the member that receives the created field, so the loop can fill three
        // differently named members.
        QLineEdit** box;
        const char* name;
        const char* caption;
    };
    const SchulZeile schulZeilen[] = {
        {&txtSchuleName, "txtSchuleName", "Name:"},
        {&txtSchuleStrasse, "txtSchuleStrasse", "Strasse:"},
        {&txtSchuleOrt, "txtSchuleOrt", "PLZ und Ort:"},
    };
    // The three rows go to 390, 780 and 1170.
    int top = 390;
    for (const SchulZeile& z : schulZeilen) {
        beschriftung(schule, QString::fromLatin1(z.caption), 180, top + 30, 1500);
        *z.box = feld(schule, QString::fromLatin1(z.name), 1725, top, 3225);
        top += 390;
    }

    // ---- Right column: contact labels, categories and the category editor ----
    QGroupBox* kontakt =
        rahmen(QStringLiteral("fraKontakt"), QStringLiteral("KONTAKT BEZEICHNUNG"), 12600, 150, 2925, 5280);
    QGroupBox* kategorie = rahmen(QStringLiteral("fraKategorie"), QStringLiteral("KATEGORIE"), 15675, 150, 2925, 5280);
    // Row n of both frames shares one top, so contact label n and its category stand side by side,
    // matching w.kontakte[n].
    for (int n = 0; n < 10; ++n) {
        const int top = 420 + 480 * n;
        txtKontakt[static_cast<size_t>(n)] =
            feld(kontakt, plat::arrayName(QStringLiteral("txtKontakt"), n), 180, top, 2565);
        cmbKategorie[static_cast<size_t>(n)] =
            combo(kategorie, plat::arrayName(QStringLiteral("cmbKategorie"), n), 180, top, 2565);
    }
    // Preset texts for the first two contact rows; the other eight start empty.
    txtKontakt[0]->setText(QStringLiteral("Nachname"));
    txtKontakt[1]->setText(QStringLiteral("Vorname"));

    QGroupBox* bearbeiten = rahmen(QStringLiteral("fraKategorienBearbeiten"), QStringLiteral("KATEGORIEN BEARBEITEN"),
                                   12600, 5580, 6000, 2520);
    // plat::ListBox emits chosen, which is used below instead of a plain selection change.
    lstKategorienBearbeiten = new plat::ListBox(bearbeiten);
    lstKategorienBearbeiten->setObjectName(QStringLiteral("lstKategorienBearbeiten"));
    plat::placeTwips(lstKategorienBearbeiten, 180, 375, 2700, 1980);
    beschriftung(bearbeiten, QStringLiteral("Kategorie"), 3075, 345, 2700);
    txtKategorie = feld(bearbeiten, QStringLiteral("txtKategorie"), 3075, 615, 2700);
    cmdNeu = knopf(bearbeiten, QStringLiteral("cmdNeu"), QStringLiteral("NEU"), 3075, 1035, 870);
    cmdKorrektur = knopf(bearbeiten, QStringLiteral("cmdKorrektur"), QStringLiteral("KORREKTUR"), 3990, 1035, 1785);
    cmdLoeschen = knopf(bearbeiten, QStringLiteral("cmdLoeschen"), QStringLiteral("LÖSCHEN"), 3075, 1605, 2700);

    // Tab order: the contact labels' frame, then the categories' frame.
    for (size_t n = 1; n < 10; ++n) setTabOrder(txtKontakt[n - 1], txtKontakt[n]);
    // Links the last contact field to the first category list so that tabbing goes from one frame
    // into the other.
    setTabOrder(txtKontakt[9], cmbKategorie[0]);
    for (size_t n = 1; n < 10; ++n) setTabOrder(cmbKategorie[n - 1], cmbKategorie[n]);

    // cmdAbbrechen is captioned BEENDEN, yet it only hides the window after Eingaben_Verwerfen.
    cmdOK = knopf(this, QStringLiteral("cmdOK"), QStringLiteral("O K"), 14250, 8325, 1950);
    cmdAbbrechen = knopf(this, QStringLiteral("cmdAbbrechen"), QStringLiteral("BEENDEN"), 16500, 8325, 1950);

    // Each button calls its handler through a lambda, with this as context, so the connection ends
    // along with the window.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { cmdAbbrechen_Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
    connect(cmdNeu, &QPushButton::clicked, this, [this] { cmdNeu_Click(); });
    connect(cmdKorrektur, &QPushButton::clicked, this, [this] { cmdKorrektur_Click(); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    // A choice with the mouse or the keys; the focus alone chooses nothing.
    connect(lstKategorienBearbeiten, &plat::ListBox::chosen, this, [this] { lstKategorienBearbeiten_Click(); });
}

// ---- Loading ----

void frmEinstellungen::Form_Activate() {
    // Back in the window with input not saved: it stays as the user left it.
    if (Eingaben_Ungespeichert()) return;
    // Zero sizes and empty short forms remain when the file is missing or the read fails. The size
    // loop below then adds an item "0" and selects it.
    std::array<int, 5> groesse{};
    std::array<QString, 3> kurz;

    // Without the database file nothing is read. The check boxes and text fields keep whatever
    // they held, and only the lists are refilled below.
    if (Datei_Vorhanden(Datenbankdatei())) {
        try {
            Datenbank_Oeffnen();
            // All values come in one read, so if it throws, no widget has been changed yet.
            const mdlEinstellungen::Werte w = mdlEinstellungen::Einstellungen_Lesen();
            for (size_t k = 0; k < 5; ++k) {
                groesse[k] = w.schrift[k].groesse;
                chkFett[k]->setChecked(w.schrift[k].fett);
                chkKursiv[k]->setChecked(w.schrift[k].kursiv);
            }
            for (size_t k = 0; k < 3; ++k) {
                kurz[k] = w.namen[k].kurz;
                // gNamensFolge is written as soon as it is read, while the short form is only kept
                // for the list; gNamensKuerzung changes only in cmdOK.
                gNamensFolge[k + 1] = w.namen[k].zuerst;
            }
            for (size_t i = 0; i < 7; ++i) {
                chkBeitrag[i]->setChecked(w.beitraege[i].aktiv);
                txtBeitrag[i]->setText(w.beitraege[i].bezeichnung);
            }
            chkSchwimmer->setChecked(w.zusatz.schwimmer);
            chkBaustein->setChecked(w.zusatz.baustein);
            chkKennung->setChecked(w.zusatz.kennung);
            txtSchuleName->setText(w.schule.name);
            txtSchuleStrasse->setText(w.schule.strasse);
            txtSchuleOrt->setText(w.schule.ort);
            // The category lists are filled while the connection is open, so this must come before
            // Datenbank_Schliessen.
            KategorieKontakte_Einlesen();
            mdlEinstellungen::Kontakt_Bezeichnungen_Einlesen();
            mdlEinstellungen::Kategorien_Einlesen();
            Datenbank_Schliessen();
        } catch (const plat::DbError& e) {
            Datenbank_Schliessen();
            mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Einstellungen können nicht gelesen werden."), e,
                                              plat::mb::Critical);
        }
    }

    for (size_t k = 0; k < 5; ++k) {
        QComboBox* c = cmbSchrift[k];
        c->clear();
        // The standard items are the fifteen sizes 8 to 22.
        for (int s = 8; s <= 22; ++s) c->addItem(QString::number(s));
        const QString wert = QString::number(groesse[k]);
        // A stored size outside that set is added at the end. For example, 24 becomes item 15 and
        // is selected, so the stored value is shown unchanged.
        int i = c->findText(wert, Qt::MatchExactly);
        if (i < 0) {
            c->addItem(wert);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    }
    for (size_t k = 0; k < 3; ++k) {
        cmbName[k]->clear();
        for (const char16_t* t : mdlEinstellungen::kNamenKurz) cmbName[k]->addItem(QString::fromUtf16(t));
        cmbNameZuerst[k]->clear();
        for (const char16_t* t : mdlEinstellungen::kNamenZuerst) cmbNameZuerst[k]->addItem(QString::fromUtf16(t));
        // A stored value that no item matches leaves the list empty rather than showing a wrong
        // choice.
        waehlen(cmbName[k], kurz[k]);
        waehlen(cmbNameZuerst[k], gNamensFolge[k + 1]);
    }
    txtDatenbankpfad->setText(gDBPfad);
    // Marks the editor row whose name matches the category field, if there is one.
    kategorieMarkieren();
    // The snapshot is taken only after everything is filled, so freshly loaded values count as
    // unchanged.
    merken();
}

// One flat list in a fixed order, with check boxes as "1" or "0". Only equality with the snapshot
// matters, so the order just has to be the same on every call.
QStringList frmEinstellungen::eingaben() const {
    const auto an = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList z{txtDatenbankpfad->text()};
    // List texts go through gelesen, so typing the shown entry in other case or with blanks is not
    // a change.
    for (size_t k = 0; k < 5; ++k) z << gelesen(cmbSchrift[k]) << an(chkFett[k]) << an(chkKursiv[k]);
    for (size_t k = 0; k < 3; ++k) z << gelesen(cmbName[k]) << gelesen(cmbNameZuerst[k]);
    z << an(chkSchwimmer) << an(chkBaustein) << an(chkKennung);
    for (size_t i = 0; i < 7; ++i) z << txtBeitrag[i]->text() << an(chkBeitrag[i]);
    z << txtSchuleName->text() << txtSchuleStrasse->text() << txtSchuleOrt->text();
    for (const QLineEdit* t : txtKontakt) z << t->text();
    return z;
}

// Kept apart from eingaben because kategorienNeuEinlesen replaces only this part of the snapshot.
QStringList frmEinstellungen::kategorien() const {
    QStringList z;
    for (const QComboBox* c : cmbKategorie) z << gelesen(c);
    return z;
}

void frmEinstellungen::merken() {
    m_eingaben = eingaben();
    m_kategorien = kategorien();
    m_kategorieText = txtKategorie->text();
    // Until the first snapshot, Eingaben_Ungespeichert always gives false.
    m_gemerkt = true;
}

// The category field counts as well, so a category name typed but not stored also holds the
// window.
bool frmEinstellungen::Eingaben_Ungespeichert() const {
    return m_gemerkt && (eingaben() != m_eingaben || kategorien() != m_kategorien ||
                         txtKategorie->text() != m_kategorieText);
}

// True means go on. Nothing is asked when nothing changed, and false means the user keeps the
// input.
bool frmEinstellungen::Eingaben_Verwerfen() {
    if (!Eingaben_Ungespeichert()) return true;
    if (!Eingaben_Verwerfen_Fragen(this, caption())) return false;
    merken();  // given up: not asked for again; the next activation loads the store
    return true;
}

// Only unloadMode 0 asks. The result is true when the user keeps the unsaved input; any other mode
// gives false without asking.
bool frmEinstellungen::QueryUnload(int unloadMode) { return unloadMode == 0 && !Eingaben_Verwerfen(); }

// Reloads the ten category lists from the database and puts back each choice the user changed but
// did not save. Example: the snapshot holds "A" in row 2 and the user picked "B". The reload shows
// the stored "A", and "B" is chosen again if it still exists.
void frmEinstellungen::kategorienNeuEinlesen() {
    const QStringList gewaehlt = kategorien();
    KategorieKontakte_Einlesen();
    const QStringList gespeichert = kategorien();
    for (size_t n = 0; n < cmbKategorie.size(); ++n) {
        const auto i = static_cast<qsizetype>(n);
        // Only rows that differ from the snapshot are restored, and only once a snapshot exists.
        if (m_gemerkt && i < m_kategorien.size() && gewaehlt[i] != m_kategorien[i]) {
            const int wieder = cmbKategorie[n]->findText(gewaehlt[i], Qt::MatchExactly);
            if (wieder >= 0) cmbKategorie[n]->setCurrentIndex(wieder);
        }
    }
    // The snapshot takes the stored values, so a restored choice still counts as unsaved.
    m_kategorien = gespeichert;
}

// Must run with the connection open. Contact n's stored category is selected in list n. If no name
// matches, the first name is selected, for example "A" from ["A","B"]; if there are no names at
// all, nothing is selected and the text is empty.
void frmEinstellungen::KategorieKontakte_Einlesen() {
    const QStringList namen = mdlEinstellungen::Kategorien_Lesen();
    const std::array<mdlEinstellungen::Kontakt, 10> kontakte = mdlEinstellungen::Kontakte_Lesen();
    for (size_t n = 0; n < cmbKategorie.size(); ++n) {
        QComboBox* c = cmbKategorie[n];
        c->clear();
        c->addItems(namen);
        int gewaehlt = namen.isEmpty() ? -1 : 0;
        for (int j = 0; j < namen.size(); ++j)
            if (namen[j] == kontakte[n].kategorie) gewaehlt = j;
        c->setCurrentIndex(gewaehlt);
        if (gewaehlt < 0) c->setEditText(QString());
    }
}

// ---- Saving ----

void frmEinstellungen::cmdOK_Click() {
    // The click comes before the end of the typing that the focus change brings: a text typed into a list is read
    // as the entry it names, and one that names none as typed.
    if (!plat::endTyping(this)) return;
    // The folder is checked in order: not empty, absolute, existing, and storable in the settings
    // file. Each failure puts the focus back on the field.
    const QString ordner = txtDatenbankpfad->text();
    if (ordner.isEmpty()) {
        plat::MsgBox(QStringLiteral("Das Feld 'Pfad der Datenbank' darf nicht leer sein."));
        txtDatenbankpfad->setFocus();
        return;
    }
    // A relative folder would mean whatever folder the program happens to start in.
    if (QDir::isRelativePath(ordner)) {
        plat::MsgBox(QStringLiteral("Der Pfad ") + ordner +
                     QStringLiteral(" ist nicht vollständig. Bitte geben Sie den Datenbankpfad vollständig an (z. B. "
                                    "/home/…/Velmora)."));
        txtDatenbankpfad->setFocus();
        return;
    }
    if (!QFileInfo(ordner).isDir()) {
        plat::MsgBox(QStringLiteral("Der Ordner ") + ordner +
                     QStringLiteral(" ist nicht vorhanden. Bitte wählen Sie einen vorhandenen Ordner aus."));
        txtDatenbankpfad->setFocus();
        return;
    }
    if (!mdlEinstellungen::Im_Zeichensatz_Der_Einstellungsdatei(ordner)) {
        plat::MsgBox(QStringLiteral("Der Pfad ") + ordner +
                     QStringLiteral(" enthält Zeichen, die in der Datei einstellungen.txt nicht gespeichert werden "
                                    "können. Bitte wählen Sie einen anderen Ordner aus."));
        txtDatenbankpfad->setFocus();
        return;
    }

    mdlEinstellungen::Werte w;
    for (size_t k = 0; k < 5; ++k) {
        // An empty result from Schriftgroesse_Lesen rejects the size. All five sizes are checked
        // before anything is written.
        const auto g = mdlEinstellungen::Schriftgroesse_Lesen(cmbSchrift[k]->currentText());
        if (!g) {
            plat::MsgBox(QStringLiteral("Die Schriftgröße '") + cmbSchrift[k]->currentText() +
                         QStringLiteral("' ist ungültig. Bitte geben Sie eine ganze Zahl von 0 bis 255 ein."));
            cmbSchrift[k]->setFocus();
            return;
        }
        w.schrift[k] = {*g, chkFett[k]->isChecked(), chkKursiv[k]->isChecked()};
    }
    for (size_t k = 0; k < 3; ++k) w.namen[k] = {cmbName[k]->currentText(), cmbNameZuerst[k]->currentText()};
    for (size_t i = 0; i < 7; ++i) w.beitraege[i] = {txtBeitrag[i]->text(), chkBeitrag[i]->isChecked()};
    w.zusatz = {chkSchwimmer->isChecked(), chkBaustein->isChecked(), chkKennung->isChecked()};
    for (size_t n = 0; n < 10; ++n) w.kontakte[n] = {txtKontakt[n]->text(), cmbKategorie[n]->currentText()};
    w.schule = {txtSchuleName->text(), txtSchuleStrasse->text(), txtSchuleOrt->text()};

    // A folder without the database file only warns; the save goes on.
    if (!Datei_Vorhanden(plat::joinPath(ordner, QStringLiteral("KORVIS_Daten.mdb"))))
        plat::MsgBox(QStringLiteral("Im Ordner ") + ordner +
                         QStringLiteral(" wurde keine Datenbank KORVIS_Daten.mdb gefunden. Der Pfad wird trotzdem "
                                        "gespeichert."),
                     plat::mb::Exclamation);

    // The settings go to the database of the folder in force until now.
    if (Datei_Vorhanden(Datenbankdatei())) {
        // With no database file in the current folder, the database write is skipped and only the
        // globals and the settings file follow.
        try {
            Datenbank_Oeffnen();
            mdlEinstellungen::Einstellungen_Speichern(w);
            Datenbank_Schliessen();
        } catch (const plat::DbError& e) {
            // Returns before the name globals, the settings file and gDBPfad are touched, so the
            // window stays open with the input.
            Datenbank_Schliessen();
            mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden. "
                                                             "Ihre Eingaben bleiben erhalten."),
                                              e, plat::mb::Critical);
            return;
        }
    }

    // The globals are 1-based: w.namen[0] goes to slot 1.
    for (size_t k = 0; k < 3; ++k) {
        gNamensKuerzung[k + 1] = w.namen[k].kurz;
        gNamensFolge[k + 1] = w.namen[k].zuerst;
    }
    // If the file cannot be written, the name globals have already changed but gDBPfad has not,
    // and the message shows the path still in use.
    if (!mdlEinstellungen::Einstellungsdatei_Schreiben(ordner)) {
        plat::MsgBox(QStringLiteral("Die Datei ") + mdlEinstellungen::Einstellungsdatei() +
                         QStringLiteral(" kann nicht geschrieben werden. Der Pfad der Datenbank bleibt ") + gDBPfad +
                         QStringLiteral("."),
                     plat::mb::Critical);
        return;
    }
    // The new folder takes effect only after the settings file holds it.
    gDBPfad = ordner;
    // With a fresh snapshot, hiding asks nothing, and the next activation reads the store again.
    merken();
    plat::MsgBox(QStringLiteral("Zur Übernahme der Daten bitte das Programm neu starten!"));
    hide();
}

void frmEinstellungen::cmdAbbrechen_Click() {
    // Asks only when something is unsaved; choosing to keep the input leaves the window open.
    if (!Eingaben_Verwerfen()) return;
    hide();
}

void frmEinstellungen::Image1_Click() {
    const QString ordner =
        mdlFileOpenSave::Ordner_Auswaehlen(this, QStringLiteral("Bitte wählen Sie einen Ordner aus..."));
    // An empty result means the chooser was cancelled, and the field keeps its path.
    if (!ordner.isEmpty()) txtDatenbankpfad->setText(ordner);
}

// ---- Category editor ----

bool frmEinstellungen::mitDatenbank(const QString& fehlersatz, const std::function<void()>& aktion) {
    try {
        Datenbank_Oeffnen();
        aktion();
        Datenbank_Schliessen();
        return true;
    } catch (const plat::DbError& e) {
        Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(fehlersatz, e, plat::mb::Critical);
        return false;
    }
}

void frmEinstellungen::lstKategorienBearbeiten_Click() {
    // A category name typed and not saved is not replaced unasked: Nein keeps it, and the list marks the category it
    // names again (none where it names none).
    if (txtKategorie->text() != m_kategorieText && !mdlAllgemein::Eingaben_Verwerfen_Fragen(this, caption())) {
        kategorieMarkieren();
        return;
    }
    // With no current item, the field keeps its text.
    if (QListWidgetItem* item = lstKategorienBearbeiten->currentItem()) txtKategorie->setText(item->text());
    // The name Korrektur renames from is taken on each accepted choice.
    m_alterName = txtKategorie->text();
    m_kategorieText = txtKategorie->text();
}

// Clears the snapshot too, so an empty field counts as saved.
void frmEinstellungen::kategorieTextLeeren() {
    txtKategorie->clear();
    m_kategorieText.clear();
}

void frmEinstellungen::kategorieMarkieren() {
    // Comparison goes through noCaseKey, so "sport" marks the row "Sport". The first match wins,
    // and an empty name marks no row (-1).
    const QString name = plat::noCaseKey(txtKategorie->text());
    int zeile = -1;
    for (int i = 0; i < lstKategorienBearbeiten->count() && zeile < 0 && !name.isEmpty(); ++i)
        if (plat::noCaseKey(lstKategorienBearbeiten->item(i)->text()) == name) zeile = i;
    lstKategorienBearbeiten->markRow(zeile);
}

// The category editor's buttons read the categories chosen in the lists (kategorienNeuEinlesen keeps them): the
// typing in them is ended first.
void frmEinstellungen::cmdNeu_Click() {
    if (!plat::endTyping(this)) return;
    const bool ok = mitDatenbank(QStringLiteral("Die Kategorie konnte nicht angelegt werden."), [this] {
        // Takes a new id and stores the typed name, then reloads the lists on the same open
        // connection.
        mdlEinstellungen::Kategorie_Neu(mdlEinstellungen::Kategorie_NeueID(), txtKategorie->text());
        kategorienNeuEinlesen();
    });
    // The field is cleared only on success, so a failed name stays for another try; the marking
    // follows in either case.
    if (ok) kategorieTextLeeren();
    kategorieMarkieren();
}

void frmEinstellungen::cmdKorrektur_Click() {
    if (!plat::endTyping(this)) return;
    const QString neu = txtKategorie->text();
    bool abgelehnt = false;
    // The check runs in its own connection. A rejection shows its text and is kept apart from a
    // database failure, and either one stops the rename.
    const bool geprueft = mitDatenbank(QStringLiteral("Die Kategorien konnten nicht gelesen werden."), [&] {
        if (const auto fehler = mdlEinstellungen::Kategorie_Pruefen(neu, m_alterName)) {
            plat::MsgBox(*fehler);
            abgelehnt = true;
        }
    });
    if (!geprueft || abgelehnt) return;

    gMsgText = QStringLiteral("Kategorie von ") + m_alterName + QStringLiteral(" auf ") + neu +
               QStringLiteral(" korrigieren?");
    gMsgTitel = QStringLiteral("Kategorie korrigieren");
    gMsgStil = QStringLiteral("36");
    // Meldung_Anzeigen uses gMsgText, gMsgTitel and gMsgStil, and the answer is read from
    // gMsgAntwort. Any answer but No goes on.
    Meldung_Anzeigen();
    if (gMsgAntwort == plat::mb::No) return;

    const bool ok = mitDatenbank(QStringLiteral("Die Kategorie konnte nicht umbenannt werden."), [&] {
        // After the rename, both the module's categories and the ten lists are reloaded on the
        // same connection.
        mdlEinstellungen::Kategorie_Umbenennen(m_alterName, neu);
        mdlEinstellungen::Kategorien_Einlesen();
        kategorienNeuEinlesen();
    });
    if (ok) kategorieTextLeeren();
    kategorieMarkieren();
}

void frmEinstellungen::cmdLoeschen_Click() {
    if (!plat::endTyping(this)) return;
    // Asks before anything else, using the same gMsg globals and answer check as Korrektur.
    gMsgText = QStringLiteral("Kategorie wirklich löschen?");
    gMsgTitel = QStringLiteral("Kategorie löschen");
    gMsgStil = QStringLiteral("36");
    Meldung_Anzeigen();
    if (gMsgAntwort == plat::mb::No) return;

    // The name is taken from the field after the question, so the category as typed is the one
    // deleted.
    const QString name = txtKategorie->text();
    const bool ok = mitDatenbank(QStringLiteral("Die Kategorie konnte nicht gelöscht werden."), [&] {
        mdlEinstellungen::Kategorie_Loeschen(name);
        mdlEinstellungen::Kategorien_Einlesen();
        kategorienNeuEinlesen();
    });
    if (ok) kategorieTextLeeren();
    kategorieMarkieren();
}
