// The pupil window's slot grid: the seven group frames with their weekday boxes and note marks, the
// lesson times of the pupil's class and the live overlap check with its lights.
#include "pupils/frmSchuelerIn.h"

#include "notes/frmSCH_Notiz.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/typedlist.h"
#include "pupils/Bildknopf.h"
#include "pupils/frmSchuelerIn_intern.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/ueberschneidung.h"
#include "shell/uhrzeit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <array>
#include <iterator>
#include <optional>
#include <vector>

using namespace schuelerfenster;

// Builds and runs the pupil window's slot grid: seven group frames with five weekday combo boxes
// and two note marks each, two frames of read-only lesson times, and one overlap light per
// weekday. The accessors cmbGR, N_GR, Y_GR and frmGR map a 1-based group n and a 0-based weekday d
// to these widgets and return null outside 1..7 and 0..4; the other methods reach the grid through
// them. Filling a group's boxes, reading a class's lesson times and marking booked notes read
// through gConn. The overlap check compares each weekday's box texts with that day's lesson times
// and colours its light, and Timer1_Timer repeats it at the interval chkZUe_Click sets.
// cmbGR_Click keeps the last accepted index per box in GR_IndexAlt, so a slot that has a note
// cannot be changed.
void frmSchuelerIn::aufbauenEinheiten(QWidget* tab0) {
    const QString gruppenTitel[7] = {QStringLiteral("MENSA"),
                                     QStringLiteral("LERNZEIT"),
                                     QStringLiteral("1. ARBEITSGRUPPE"),
                                     QStringLiteral("2. ARBEITSGRUPPE"),
                                     QStringLiteral("3. ARBEITSGRUPPE"),
                                     QStringLiteral("4. ARBEITSGRUPPE"),
                                     QStringLiteral("5. ARBEITSGRUPPE")};
    // The groups stand in two rows in twips: the first four at top 60, the last three at top 2420,
    // below the first three.
    const int gruppeLinks[7] = {60, 3360, 6660, 9960, 60, 3360, 6660};
    const int gruppeOben[7] = {60, 60, 60, 60, 2420, 2420, 2420};
    // The frame members are single pointers, so their addresses are taken; the other members are
    // five-element arrays, and the loop fills them through the arrays' first elements.
    QGroupBox** frames[7] = {&frmGR1, &frmGR2, &frmGR3, &frmGR4, &frmGR5, &frmGR6, &frmGR7};
    QComboBox** combos[7] = {cmbGR1, cmbGR2, cmbGR3, cmbGR4, cmbGR5, cmbGR6, cmbGR7};
    QLabel** tageLabels[7] = {lblGR1, lblGR2, lblGR3, lblGR4, lblGR5, lblGR6, lblGR7};
    pupils::Bildknopf** nMarken[7] = {N_GR1, N_GR2, N_GR3, N_GR4, N_GR5, N_GR6, N_GR7};
    pupils::Bildknopf** yMarken[7] = {Y_GR1, Y_GR2, Y_GR3, Y_GR4, Y_GR5, Y_GR6, Y_GR7};
    const QPixmap bildNeu = pupils::Bildknopf::bild(pupils::Bildknopf::Art::NotizNeu, plat::twips(240));
    const QPixmap bildJa = pupils::Bildknopf::bild(pupils::Bildknopf::Art::NotizVorhanden, plat::twips(240));
    const int kombiOben[5] = {360, 720, 1080, 1440, 1800};
    // Each mark stands 40 to 45 twips below its box, so the 240-twip image sits level with the
    // 360-twip box.
    const int markeOben[5] = {400, 765, 1125, 1485, 1845};
    for (int g = 0; g < 7; ++g) {
        QGroupBox* f = rahmen(tab0, gruppenTitel[g], gruppeLinks[g], gruppeOben[g], 3240, 2300);
        *frames[g] = f;
        for (int d = 0; d < 5; ++d) {
            tageLabels[g][d] = label(f, kTage.at(d) + QLatin1Char(':'), 120, kombiOben[d] + 40, 600);
            auto* c = new QComboBox(f);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            plat::placeTwips(c, (g == 3 && d == 4) ? 840 : 800, kombiOben[d], 1500, 360);
            combos[g][d] = c;
            auto* n = new pupils::Bildknopf(f);
            plat::placeTwips(n, 2400, markeOben[d], 240, 240);
            n->setBild(bildNeu);
            n->setToolTip(QStringLiteral("Neue Notiz"));
            nMarken[g][d] = n;
            auto* y = new pupils::Bildknopf(f);
            plat::placeTwips(y, 2760, markeOben[d], 240, 240);
            y->setBild(bildJa);
            y->setToolTip(QStringLiteral("Notiz"));
            yMarken[g][d] = y;
            // The handlers take the 1-based group number that the accessors expect; the lambdas
            // copy gruppe and d, because the loop variables do not live on.
            const int gruppe = g + 1;
            // This fires also when the index is set from code: clear() in SchuelerIn_cmbGR_Fuellen
            // gives -1, which cmbGR_Click ignores, and the index set back in cmbGR_Click comes
            // here again.
            connect(c, &QComboBox::currentIndexChanged, this, [this, gruppe, d](int) { cmbGR_Click(gruppe, d); });
            connect(n, &pupils::Bildknopf::clicked, this, [this, gruppe, d] { N_GR_Click(gruppe, d); });
            connect(y, &pupils::Bildknopf::clicked, this, [this, gruppe, d] { Y_GR_Click(gruppe, d); });
        }
    }

    // Wide enough for their captions: the lesson times share the bottom right, the lights sit top right.
    frmUnterrichtsende = rahmen(tab0, QStringLiteral("UNTERRICHT VORMITTAG"), 9960, 2420, 2780, 2300);
    frmUnterricht_NM = rahmen(tab0, QStringLiteral("UNTERRICHT NACHMITTAG"), 12800, 2420, 2800, 2300);
    QGroupBox* zeitRahmen[2] = {frmUnterrichtsende, frmUnterricht_NM};
    QLineEdit** beginn[2] = {txtU_Beginn, txtU_BeginnNM};
    QLineEdit** ende[2] = {txtU_Ende, txtU_EndeNM};
    // The morning and the afternoon frame get the same layout, one row per weekday, 340 twips
    // apart.
    for (int r = 0; r < 2; ++r) {
        const int x = 360;  // the rows stand in the middle of the frame
        label(zeitRahmen[r], QStringLiteral("BEGINN"), x + 600, 250, 700, 240);
        label(zeitRahmen[r], QStringLiteral("ENDE"), x + 1320, 250, 600, 240);
        for (int d = 0; d < 5; ++d) {
            label(zeitRahmen[r], kTage.at(d) + QLatin1Char(':'), x + 120, 540 + 340 * d, 480, 300);
            beginn[r][d] = textbox(zeitRahmen[r], x + 600, 510 + 340 * d, 660, 330);
            ende[r][d] = textbox(zeitRahmen[r], x + 1290, 510 + 340 * d, 660, 330);
            // The times cannot be typed: only Unterrichtszeiten_Einlesen fills them.
            beginn[r][d]->setEnabled(false);
            ende[r][d]->setEnabled(false);
        }
    }

    frmAmpel = rahmen(tab0, QStringLiteral("ZEITÜBERSCHNEIDUNGEN"), 13230, 60, 2400, 2300);
    chkZUe = new QCheckBox(QStringLiteral("PRÜFEN"), frmAmpel);
    plat::placeTwips(chkZUe, 600, 230, 1400, 280);
    // The switch starts as the setting stands; start-up sets it again while gProgrammStart is set.
    chkZUe->setChecked(gZeitUeberschneidungPruefen);
    for (int d = 0; d < 5; ++d) {
        lblAmpel[d] = new QLabel(frmAmpel);
        plat::placeTwips(lblAmpel[d], 720, 530 + 340 * d, 300, 300);
        // Without auto-fill the label would not paint the Window colour that setzeAmpel sets.
        lblAmpel[d]->setAutoFillBackground(true);
        lblAmpel[d]->setFrameShape(QFrame::Box);
        // Each light shows the button face until the first overlap check colours it.
        setzeAmpel(d, FarbeKnopfflaeche());
        chkUe_Nein[d] = new QCheckBox(frmAmpel);
        plat::placeTwips(chkUe_Nein[d], 1200, 540 + 340 * d, 400, 300);
        chkUe_Nein[d]->setToolTip(QStringLiteral("Tag nicht prüfen"));
    }

    // The overlap switches stand at the end of the top row of groups: Tab takes them after the fourth group.
    std::vector<QWidget*> folge{cmbGR4[4], chkZUe};
    folge.insert(folge.end(), std::begin(chkUe_Nein), std::end(chkUe_Nein));
    folge.push_back(cmbGR5[0]);
    // Each widget is chained to the next, so Tab runs: Friday box of group 4, PRÜFEN, the five day
    // switches, then Monday box of group 5.
    for (size_t i = 1; i < folge.size(); ++i) setTabOrder(folge[i - 1], folge[i]);
}

QComboBox* frmSchuelerIn::cmbGR(int n, int d) const {
    QComboBox* const* gruppen[7] = {cmbGR1, cmbGR2, cmbGR3, cmbGR4, cmbGR5, cmbGR6, cmbGR7};
    // Out of range the result is null; notizFensterOeffnen and cmbGR_Click check for it, while the
    // loops in this file stay inside the range.
    return n >= 1 && n <= 7 && d >= 0 && d <= 4 ? gruppen[n - 1][d] : nullptr;
}

pupils::Bildknopf* frmSchuelerIn::N_GR(int n, int d) const {
    pupils::Bildknopf* const* gruppen[7] = {N_GR1, N_GR2, N_GR3, N_GR4, N_GR5, N_GR6, N_GR7};
    return n >= 1 && n <= 7 && d >= 0 && d <= 4 ? gruppen[n - 1][d] : nullptr;
}

pupils::Bildknopf* frmSchuelerIn::Y_GR(int n, int d) const {
    pupils::Bildknopf* const* gruppen[7] = {Y_GR1, Y_GR2, Y_GR3, Y_GR4, Y_GR5, Y_GR6, Y_GR7};
    return n >= 1 && n <= 7 && d >= 0 && d <= 4 ? gruppen[n - 1][d] : nullptr;
}

QGroupBox* frmSchuelerIn::frmGR(int n) const {
    switch (n) {
    case 1: return frmGR1;
    case 2: return frmGR2;
    case 3: return frmGR3;
    case 4: return frmGR4;
    case 5: return frmGR5;
    case 6: return frmGR6;
    case 7: return frmGR7;
    default: return nullptr;
    }
}

// Takes the weekday 0..4 with no range check.
void frmSchuelerIn::setzeAmpel(int d, const QColor& farbe) {
    QPalette p = lblAmpel[d]->palette();
    p.setColor(QPalette::Window, farbe);
    lblAmpel[d]->setPalette(p);
}

// Sets all 35 group boxes to one width.
void frmSchuelerIn::SchuelerIn_GR_Combos_Breite() {
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n) breite(cmbGR(n, d), 1740);
    // The search icon keeps its place right of the surname box, where it can be clicked.
    for (auto* t : txtSCH) breite(t, 1800);
    for (int i = 0; i < 5; ++i) breite(txtGV1[i], 2000);
}

// Both marks of each slot go to the same left position, 2900 twips.
void frmSchuelerIn::SchuelerIn_N_Y_Felder_Position() {
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n) {
            links(N_GR(n, d), 2900);
            links(Y_GR(n, d), 2900);
        }
}

// Widens and moves all 35 group boxes.
void frmSchuelerIn::SchuelerIn_GR_Combos_Position() {
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n) {
            breite(cmbGR(n, d), 2200);
            links(cmbGR(n, d), 540);
        }
}

// Fills the five boxes of group n from table GRn; any n outside 1..7 does nothing.
void frmSchuelerIn::SchuelerIn_cmbGR_Fuellen(int n) {
    if (n < 1 || n > 7) return;
    const QString tabelle = QStringLiteral("GR%1").arg(n);
    Sanduhr uhr(this);
    // The wait cursor is drawn; a click or a key waits until the boxes are filled: a pupil loaded meanwhile would
    // close the database under this reader.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Read all five weekdays first, so that a failing query leaves the boxes as they were.
    std::vector<QStringList> tage(5);
    // One query per weekday, ordered by start time and, for equal times, by row order; null names
    // are left out.
    for (int d = 0; d < 5; ++d) {
        const plat::Recordset rs = gConn.query(
            QStringLiteral("SELECT Zeit_K_Name FROM %1 WHERE Tag = ? ORDER BY Zeit_von ASC, rowid ASC").arg(tabelle),
            {kTage.at(d)});
        for (int r = 0; r < rs.count(); ++r)
            if (!rs.at(r, 0).isNull()) tage[d].append(rs.at(r, 0).toString());
    }
    // Each box gets an empty first entry, so index 0 and an empty text mean no booking.
    for (int d = 0; d < 5; ++d) {
        QComboBox* c = cmbGR(n, d);
        c->clear();
        c->addItem(QString());
        c->addItems(tage[d]);
        c->setCurrentIndex(0);
        c->setEditText(QString());
    }
}

// Takes a box choice unless the slot has a note; the choice taken is stored for the next call.
void frmSchuelerIn::cmbGR_Click(int n, int d) {
    QComboBox* c = cmbGR(n, d);
    if (!c) return;
    const int i = c->currentIndex();
    if (i < 0) return;  // the box was emptied; no entry chosen
    // A shown Y mark means the slot has a note.
    const bool markeSichtbar = !Y_GR(n, d)->isHidden();
    int& alt = GR_IndexAlt[n][d];
    // Example: a box at index 3 with its note shown, the user picks 5: the box goes back to 3,
    // which calls this again with i equal to alt, then the message shows. While loading or saving
    // the new index is taken without a message.
    if (markeSichtbar && i != alt && !SpeichernAktiv && !LadenAktiv) {
        c->setCurrentIndex(alt);
        QString gruppe;
        if (n == 1)
            gruppe = QStringLiteral("MENSA");
        else if (n == 2)
            gruppe = QStringLiteral("LERNZEITEN");
        else
            gruppe = QStringLiteral("ARBEITSGRUPPEN");
        plat::MsgBox(QStringLiteral("Die %1-Zeit kann erst nach Löschen der Notiz geändert werden. Klicken Sie "
                                    "zum Löschen der Notiz auf den grünen Haken!")
                         .arg(gruppe));
        return;
    }
    // Stores the index taken, which the next change is compared with.
    alt = i;
}

// Opens the note window on the booking of group n and weekday d of the pupil this window holds.
// The note window keeps pupil, group, day and slot; after saving it shows this window again, whose
// activation loads the pupil anew, found by its ID, and so redraws the marks.
static void notizFensterOeffnen(frmSchuelerIn* w, int n, int d, bool vorhanden) {
    // Without a held pupil, or with a group or day outside the grid, no note window opens.
    if (w->gehaltenerSchueler() <= 0 || !w->cmbGR(n, d)) return;
    // The marks take no focus: a text still being typed into a list picks its entry here, so that the note is for
    // the slot the box names.
    if (!plat::endTyping(w)) return;
    // These globals carry the choice to the note window and must be set before it opens.
    gNotizVorhanden = vorhanden;
    gNotizTag = mdlAllgemein::Tag_Kuerzel(d);
    // Remembers the list position and the pupil, so the list can select them again.
    gLvwIndex.merken(w->ListenIndex, w->gehaltenerSchueler());
    auto* notiz = plat::form<frmSCH_Notiz>();
    // The note stays above this window, also when the main window shows this window anew in another mode.
    plat::stayAboveOpener(notiz, w);
    // The callback looks up the pupil window anew instead of keeping w.
    notiz->SchuelerFensterZeigen = [] {
        auto* schueler = plat::form<frmSchuelerIn>();
        schueler->show();
        schueler->raise();
        schueler->activateWindow();
    };
    // The slot passed is the box's current text, the same text NotizVorhanden_JaNein compares with
    // the stored slot.
    notiz->Oeffnen(
        {w->gehaltenerSchueler(), QStringLiteral("GR%1").arg(n), gNotizTag, w->cmbGR(n, d)->currentText(), vorhanden});
}

// Hides all 70 marks, whatever the boxes hold.
void frmSchuelerIn::ImgAlleNotizenAusblenden() {
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d) {
            N_GR(n, d)->hide();
            Y_GR(n, d)->hide();
        }
}

void frmSchuelerIn::ImgKeineNotizenAnzeigen() {
    for (int d = 0; d < 5; ++d) {
        // A new-note mark shows only where the box holds a slot; every Y mark starts hidden.
        for (int n = 1; n <= 7; ++n) N_GR(n, d)->setVisible(!cmbGR(n, d)->currentText().isEmpty());
        for (int n = 1; n <= 7; ++n) Y_GR(n, d)->hide();
    }
}

// Starts from no notes, then sets the marks from the held pupil's note rows; without a held pupil
// it stops there.
void frmSchuelerIn::NotizVorhanden_JaNein() {
    ImgKeineNotizenAnzeigen();
    const int id = gehaltenerSchueler();
    if (id <= 0) return;
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT GR, Tag_Zahl, Zeit_K_Name FROM SCH_Notiz WHERE SCH_ID = ?"), {id});
    for (int r = 0; r < rs.count(); ++r) {
        const QString gr = rs.at(r, 0).toString();
        // Maps GR1 to GR7 to groups 1 to 7; a row with any other group name is skipped.
        int n = 0;
        for (int k = 1; k <= 7; ++k)
            if (gr == QStringLiteral("GR%1").arg(k)) n = k;
        if (n == 0 || rs.at(r, 1).isNull()) continue;
        const std::int64_t tag = rs.at(r, 1).toLong();
        const QString slot = rs.at(r, 2).toString();
        // Only weekdays 0 to 4 have boxes; a day outside them is skipped.
        if (tag < 0 || tag > 4) continue;
        const int d = static_cast<int>(tag);
        const QString box = cmbGR(n, d)->currentText();
        // Example: a note for GR3, day 2, slot A. If the box shows A, Y shows and N hides; if it
        // is empty, both stay hidden; if it shows B, N stays shown for a new note.
        if (!rs.at(r, 2).isNull() && slot == box) {
            Y_GR(n, d)->show();
            N_GR(n, d)->hide();
        } else if (box.isEmpty()) {
            N_GR(n, d)->hide();
        }
    }
}

// Checks only the weekday in PruefTag, so callers set PruefTag first.
void frmSchuelerIn::Zeitueberschneidungen_Ueberpruefen() {
    const int d = PruefTag;
    std::array<ueberschneidung::Eintrag, 7> eintraege;
    for (int n = 1; n <= 7; ++n)
        eintraege[static_cast<size_t>(n - 1)] = ueberschneidung::Eintrag_Aus(cmbGR(n, d)->currentText());
    const ueberschneidung::Unterrichtszeiten u{ueberschneidung::Unterrichtszeit_Minuten(txtU_Beginn[d]->text()),
                                               ueberschneidung::Unterrichtszeit_Minuten(txtU_Ende[d]->text()),
                                               ueberschneidung::Unterrichtszeit_Minuten(txtU_BeginnNM[d]->text()),
                                               ueberschneidung::Unterrichtszeit_Minuten(txtU_EndeNM[d]->text())};
    // Overwritten on every call: it holds only the last day checked.
    UeberschneidungGefunden = ueberschneidung::Konflikt(eintraege, u);
}

void frmSchuelerIn::Check_ZeitUeberschneidungen_Vor_Datenuebernahme() {
    UeberschneidungGefunden = false;
    bool rot = false;
    // A day with its switch not unchecked stays the button face colour, even where it overlaps.
    for (int d = 0; d < 5; ++d) {
        PruefTag = d;
        Zeitueberschneidungen_Ueberpruefen();
        if (chkUe_Nein[d]->checkState() != Qt::Unchecked) {
            setzeAmpel(d, FarbeKnopfflaeche());
        } else if (UeberschneidungGefunden) {
            setzeAmpel(d, QColor::fromRgb(FarbeRot));
            rot = true;
        } else {
            setzeAmpel(d, QColor::fromRgb(FarbeGruen));
        }
    }
    // Counts only the days shown red; without this the flag would hold the last day's result,
    // including a day that is switched off.
    UeberschneidungGefunden = rot;
}

void frmSchuelerIn::Unterrichtszeiten_Einlesen(const QString& klasse) {
    QLineEdit** boxen[4] = {txtU_Beginn, txtU_Ende, txtU_BeginnNM, txtU_EndeNM};
    // All 20 boxes are cleared first, so a weekday without a row for the class shows empty.
    for (int k = 0; k < 4; ++k)
        for (int d = 0; d < 5; ++d) boxen[k][d]->clear();
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Tag_Zahl, Unterrichtsbeginn, Unterrichtsende, UnterrichtsbeginnNM, UnterrichtsendeNM "
                       "FROM Klassen WHERE %1 = ? ORDER BY Tag_Zahl, rowid")
            .arg(Klassenregel::SqlSchluessel(QStringLiteral("Klasse"))),
        {Klassenregel::Schluessel(klasse)});
    bool gesetzt[5] = {};
    for (int r = 0; r < rs.count(); ++r) {
        if (rs.at(r, 0).isNull()) continue;
        const std::int64_t tag = rs.at(r, 0).toLong();
        // Rows come in day and row order, so the first row of a weekday counts and later ones for
        // that day are skipped.
        if (tag < 0 || tag > 4 || gesetzt[tag]) continue;
        gesetzt[tag] = true;
        for (int k = 0; k < 4; ++k) {
            // As the overlap report reads the time: a time that is not set shows empty or "00:00".
            const std::optional<int> m = uhrzeit::Minuten(rs.at(r, k + 1));
            boxen[k][tag]->setText(m ? uhrzeit::Text(*m) : QString());
        }
    }
}

void frmSchuelerIn::txtSCH_LostFocus(int index) {
    // Only the box at index 3, the class, reads lesson times.
    if (index != 3) return;
    const QString klasse = txtSCH[3]->text().trimmed();
    // An empty class is skipped, except in school-beginner mode, where it is still checked.
    if (klasse.isEmpty() && !mModus.Schulanfaenger) return;
    KlasseOK = klasseGueltig(klasse);
    if (!KlasseOK) return;
    // The class the pupil is stored with: its times are the ones a load of the saved pupil shows.
    QString gespeichert = klasse;
    // SA_Neu is checked first, so it wins when both school-beginner flags are set.
    if (mModus.SA_Neu)
        gespeichert = mdlSchuelerDaten::Schulanfaenger_Klasse_Neu(klasse);
    else if (mModus.Schulanfaenger)
        gespeichert = mdlSchuelerDaten::Schulanfaenger_Klasse_Normalisieren(klasse);
    try {
        // The database is opened only for this read; a failure reports the error and leaves the
        // boxes as they were cleared or filled.
        Datenbank_Oeffnen();
        Unterrichtszeiten_Einlesen(gespeichert);  // all four rows, as for a loaded pupil
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Unterrichtszeiten der Klasse konnten nicht gelesen werden."), e);
    }
}

void frmSchuelerIn::chkZUe_Click() {
    // While the program starts the switch is set from the setting, and that must not be stored
    // again.
    if (gProgrammStart) return;
    const int v = wert(chkZUe);
    // A value of 2, neither on nor off, changes nothing.
    if (v == 2) return;
    const bool an = v == 1;
    try {
        Datenbank_Oeffnen();
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET Grösse = ? WHERE Feld = ?"),
                      {an ? 1 : 0, QStringLiteral("Ü-Zeitüberschneidung")});
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(
            QStringLiteral("Die Einstellung \"PRÜFEN\" der Zeitüberschneidungen konnte nicht gespeichert werden."), e);
    }
    // The setting takes effect in this run even when storing it fails.
    gZeitUeberschneidungPruefen = an;
    for (int d = 0; d < 5; ++d) {
        // When the check is off the lights are hidden and the day switches cannot be used.
        lblAmpel[d]->setVisible(an);
        chkUe_Nein[d]->setEnabled(an);
    }
    // While the check is on, Timer1_Timer repeats the five-day check at this interval.
    timerIntervall(an ? 500 : 0);
}

// Opens the note window for a new note on this slot.
void frmSchuelerIn::N_GR_Click(int n, int d) { notizFensterOeffnen(this, n, d, false); }
// Opens the note window on the slot's existing note.
void frmSchuelerIn::Y_GR_Click(int n, int d) { notizFensterOeffnen(this, n, d, true); }
// Checks all five weekdays and colours their lights.
void frmSchuelerIn::Timer1_Timer() { Check_ZeitUeberschneidungen_Vor_Datenuebernahme(); }
