/*
 * A modeless window that shows and stores one note for one booking of one pupil. Oeffnen takes the
 * booking and, where typing for another booking is unsaved, asks first; the activation
 * (Form_Activate) then reads the pupil's booking and stored note, picks the tick image, heading
 * and check-box caption, and enables OK and LÖSCHEN only when the booking was found. mNotizGesetzt
 * holds the text last put into, saved from or given up from the box, and every unsaved check
 * compares the box with it. OK and LÖSCHEN write inside one transaction only while this
 * workstation still holds the pupil's lock, and they hide the window only after a successful
 * write.
 */
#include "notes/frmSCH_Notiz.h"

#include "notes/mdlNotizen.h"
#include "platform/database.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <optional>

namespace {

using plat::placeTwips;

// A tick drawn in the given colour, as the two images of the window show it.
QPixmap haken(const QColor& farbe, int groesse) {
    // The tick is drawn on a transparent square from fractions of its size, first with a wider,
    // darker pen and then with a narrower pen in the colour itself, which gives it a rim; for
    // groesse 20 the path runs (3,11), (8,16), (17,4) with pens 3.6 and 2.2 wide.
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfad;
    pfad.moveTo(groesse * 0.15, groesse * 0.55);
    pfad.lineTo(groesse * 0.40, groesse * 0.80);
    pfad.lineTo(groesse * 0.85, groesse * 0.20);
    p.setPen(QPen(farbe.darker(130), groesse * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pfad);
    p.setPen(QPen(farbe, groesse * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pfad);
    return bild;
}

// Two bookings are the same when pupil, group, weekday and slot are.
bool gleicheBuchung(const NotizAuftrag& a, const NotizAuftrag& b) {
    // vorhanden is not compared, so the same booking opened once as new and once on an existing
    // note counts as one booking.
    return a.schuelerId == b.schuelerId && a.gr == b.gr && a.tag == b.tag && a.slot == b.slot;
}

// GR1 and GR2 have their own caption; every other group, an empty one among them, gets the AG
// caption.
QString keineTeilnahmeText(const QString& gr) {
    if (gr == QLatin1String("GR1")) return QStringLiteral("Notiz Wochenplan, keine ME Teilnahme");
    if (gr == QLatin1String("GR2")) return QStringLiteral("Notiz Wochenplan, keine LZ Teilnahme");
    return QStringLiteral("Notiz Wochenplan, keine AG Teilnahme");
}

}  // namespace

frmSCH_Notiz::frmSCH_Notiz() {
    setObjectName(QStringLiteral("frmSCH_Notiz"));
    setCaption(QStringLiteral("NOTIZ"));
    setTwipsGeometry(0, 0, 6360, 4590);
    // The size set from twips is fixed, so the twips positions below stay in place.
    setFixedSize(size());

    const QColor gruen(0, 160, 0), gold(212, 160, 23);
    imgNotiz[0] = new QLabel(this);
    placeTwips(imgNotiz[0], 480, 240, 525, 540);
    imgNotiz[0]->setPixmap(haken(gruen, plat::twips(525)));
    imgNotiz[1] = new QLabel(this);
    placeTwips(imgNotiz[1], 480, 600, 570, 570);
    imgNotiz[1]->setPixmap(haken(gold, plat::twips(570)));
    // Gives the names "imgNotiz(0)" and "imgNotiz(1)".
    for (int i = 0; i < 2; ++i) imgNotiz[i]->setObjectName(QStringLiteral("imgNotiz(%1)").arg(i));

    lblUe1 = new QLabel(this);
    lblUe1->setObjectName(QStringLiteral("lblUe1"));
    lblUe1->setWordWrap(true);
    lblUe1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont fett = lblUe1->font();
    fett.setBold(true);
    lblUe1->setFont(fett);
    placeTwips(lblUe1, 1440, 240, 4455, 735);

    lblSchuelerIn = new QLabel(QStringLiteral("Schüler/in:"), this);
    lblSchuelerIn->setObjectName(QStringLiteral("lblSchuelerIn"));
    placeTwips(lblSchuelerIn, 360, 1200, 1095, 255);
    txtSchuelerIn = new QLineEdit(this);
    txtSchuelerIn->setObjectName(QStringLiteral("txtSchuelerIn"));
    txtSchuelerIn->setReadOnly(true);
    placeTwips(txtSchuelerIn, 1440, 1080, 4575, 375);

    lblNotiz = new QLabel(QStringLiteral("Notiz:"), this);
    lblNotiz->setObjectName(QStringLiteral("lblNotiz"));
    placeTwips(lblNotiz, 360, 1800, 975, 255);
    rtfNotiz = new QTextEdit(this);
    rtfNotiz->setObjectName(QStringLiteral("rtfNotiz"));
    // Pasted formatting is dropped, since only the plain text is read and stored.
    rtfNotiz->setAcceptRichText(false);
    // Tab leaves the box instead of typing a tab into the note.
    rtfNotiz->setTabChangesFocus(true);
    placeTwips(rtfNotiz, 1440, 1800, 4575, 1335);

    chkKeineTeilnahme = new QCheckBox(this);
    chkKeineTeilnahme->setObjectName(QStringLiteral("chkKeineTeilnahme"));
    placeTwips(chkKeineTeilnahme, 1440, 3240, 4575, 375);

    struct Knopf {
        QPushButton** ziel;
        const char* name;
        const char* text;
        int links;
        void (frmSCH_Notiz::*handler)();
    };
    // Each button gets its pointer, its name, its caption, its left edge in twips and its handler;
    // all three share the same top, width and height.
    const Knopf knoepfe[] = {{&cmdBeenden, "cmdBeenden", "BEENDEN", 120, &frmSCH_Notiz::cmdBeenden_Click},
                             {&cmdLoeschen, "cmdLoeschen", "LÖSCHEN", 2280, &frmSCH_Notiz::cmdLoeschen_Click},
                             {&cmdOK, "cmdOK", "O K", 4440, &frmSCH_Notiz::cmdOK_Click}};
    for (const Knopf& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setAutoDefault(false);
        placeTwips(b, k.links, 3840, 1800, 500);
        // The lambda keeps the member pointer and calls it on this window.
        connect(b, &QPushButton::clicked, this, [this, h = k.handler] { (this->*h)(); });
        *k.ziel = b;
    }
}

void frmSCH_Notiz::Oeffnen(const NotizAuftrag& auftrag) {
    // A hidden window was left with BEENDEN, OK or LÖSCHEN: what it still shows was saved or given up then.
    if (!isVisible()) mNotizGesetzt = rtfNotiz->toPlainText();
    // When the user refuses to give up the unsaved typing, nothing of the new booking is taken
    // over.
    if (!gleicheBuchung(auftrag, mEingerichtet) && !Eingaben_Verwerfen()) return;
    mAuftrag = auftrag;
    Tag = auftrag.gr;
    if (isActiveWindow()) {
        // Already the active window: no activation comes that would set it up for the booking. It reads as an
        // activation does, so another window's activation waits for it.
        const plat::ActivationHold lesen;
        Form_Activate();
        return;
    }
    show();
    raise();
    activateWindow();
}

void frmSCH_Notiz::Form_Activate() {
    // Back in the window (or the same mark clicked again) with a note typed and not saved: it stays.
    const bool behalten = notizUngespeichert() && gleicheBuchung(mAuftrag, mEingerichtet);
    const QString getippt = rtfNotiz->toPlainText();
    txtSchuelerIn->clear();
    rtfNotiz->clear();
    // The gold tick moves up to the green tick's place, so the tick that is shown always stands at
    // the top.
    placeTwips(imgNotiz[1], 480, 240, 570, 570);
    lblUe1->clear();

    const QString gr = mAuftrag.gr;
    const QString tag = mAuftrag.tag;
    const QString slot = mAuftrag.slot;
    // The booking stays invalid unless the pupil row is read, and a database failure makes it
    // invalid again.
    mGueltig = false;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        // Only a positive pupil ID, a known group and a weekday for which Tag_Index returns
        // nonzero lead to a read.
        if (mAuftrag.schuelerId > 0 && mdlNotizen::IstGruppe(gr) && mdlAllgemein::Tag_Index(tag)) {
            const auto schueler = mdlNotizen::Schueler_Buchung_Lesen(mAuftrag.schuelerId, gr, tag);
            if (schueler) {
                mGueltig = true;
                // An empty booking shows the gold tick and a one-line "Notiz Wochenplan - MO
                // slot" heading; a stored booking shows the green tick and the group's name with
                // day and slot on a second line.
                const bool gebucht = !schueler->buchung.isEmpty();
                imgNotiz[0]->setVisible(gebucht);
                imgNotiz[1]->setVisible(!gebucht);
                lblUe1->setText(gebucht ? QStringLiteral("Notiz ") + mdlAllgemein::Gruppe_Bezeichnung(gr) +
                                              QLatin1Char('\n') + tag + QStringLiteral("  ") + slot
                                        : QStringLiteral("Notiz Wochenplan - ") + tag + QStringLiteral("  ") + slot);
                txtSchuelerIn->setText(schueler->nachname + QLatin1Char(' ') + schueler->vorname);
                txtSchuelerIn->setCursorPosition(0);  // a long name shows from its start
                // A new note starts empty, and so does an existing note that can no longer be
                // found.
                if (mAuftrag.vorhanden)
                    rtfNotiz->setPlainText(
                        mdlNotizen::SCH_Notiz_Lesen(mAuftrag.schuelerId, gr, tag, slot).value_or(QString()));
            }
        }
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mGueltig = false;
        datenbankFehler(QStringLiteral("Die Notiz konnte nicht gelesen werden!"), e);
    }
    // An invalid booking shows neither tick.
    if (!mGueltig) {
        imgNotiz[0]->hide();
        imgNotiz[1]->hide();
    }
    chkKeineTeilnahme->setText(keineTeilnahmeText(gr));
    cmdOK->setEnabled(mGueltig);
    cmdLoeschen->setEnabled(mGueltig);
    mEingerichtet = mAuftrag;
    // The baseline is the loaded note, and the typed text is put back only after it, so typing
    // that was kept still counts as unsaved.
    mNotizGesetzt = rtfNotiz->toPlainText();
    if (behalten) {
        rtfNotiz->setPlainText(getippt);
        rtfNotiz->moveCursor(QTextCursor::End);
    }
    rtfNotiz->setFocus();
}

bool frmSCH_Notiz::notizUngespeichert() const { return rtfNotiz->toPlainText() != mNotizGesetzt; }

bool frmSCH_Notiz::Eingaben_Verwerfen() {
    if (!notizUngespeichert()) return true;
    if (!mdlAllgemein::Eingaben_Verwerfen_Fragen(this, caption())) return false;
    // The given-up text becomes the baseline, so the next check finds nothing unsaved.
    mNotizGesetzt = rtfNotiz->toPlainText();  // given up: not asked for again
    return true;
}

// Only unloadMode 0 asks, and declining cancels the unload; no other mode cancels it.
bool frmSCH_Notiz::QueryUnload(int unloadMode) { return unloadMode == 0 && !Eingaben_Verwerfen(); }

void frmSCH_Notiz::cmdBeenden_Click() {
    if (!Eingaben_Verwerfen()) return;
    hide();
}

void frmSCH_Notiz::cmdOK_Click() {
    if (!mGueltig) return;
    mdlNotizen::SlotNotiz n;
    n.schuelerId = mAuftrag.schuelerId;
    n.gr = mAuftrag.gr;
    n.tag = mAuftrag.tag;
    n.zeitKName = mAuftrag.slot;
    n.notiz = rtfNotiz->toPlainText();
    n.keineTeilnahme = chkKeineTeilnahme->isChecked();

    // The wait cursor is unset on the error path and on the normal path alike.
    setCursor(Qt::WaitCursor);
    bool gehalten = false;
    QString abgelehnt;
    std::optional<mdlNotizen::Speicherung> ergebnis;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        {
            // The lock check and the write in one transaction, so the lock cannot go in between.
            plat::Transaction t(gConn);
            // Without the lock nothing is written and nothing is committed.
            gehalten = mdlNotizen::Sperre_Eigen(n.schuelerId);
            if (gehalten) {
                ergebnis = mdlNotizen::SCH_Notiz_Speichern(n, mAuftrag.vorhanden);
                t.commit();
            }
        }
        // The refusal text is built while the connection is still open and shown only after it is
        // closed.
        if (!gehalten) abgelehnt = mdlNotizen::Meldung_Sperre_Verloren(n.schuelerId, false);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        unsetCursor();
        datenbankFehler(QStringLiteral("Die Notiz konnte nicht gespeichert werden!"), e);
        return;
    }
    unsetCursor();
    if (!gehalten) {
        plat::MsgBox(abgelehnt, plat::mb::Exclamation);
        return;
    }
    // An empty ergebnis matches neither case.
    if (ergebnis == mdlNotizen::Speicherung::SlotFehlt || ergebnis == mdlNotizen::Speicherung::NotizFehlt) {
        // The slot the pupil window offered is stale: the typed text stays, nothing is stored.
        plat::MsgBox(mdlNotizen::Meldung_Slot_Veraendert(n, *ergebnis), plat::mb::Exclamation);
        return;
    }
    // The saved text becomes the baseline, so the hidden window holds no unsaved typing; the
    // optional callback runs only when one is set.
    mNotizGesetzt = n.notiz;
    hide();
    if (SchuelerFensterZeigen) SchuelerFensterZeigen();
}

void frmSCH_Notiz::cmdLoeschen_Click() {
    gMsgText = QStringLiteral("Notiz wirklich löschen?");
    gMsgTitel = QStringLiteral("Notiz löschen");
    gMsgStil = QStringLiteral("20");
    mdlAllgemein::Meldung_Anzeigen();
    // Declining, or a booking not found, ends here without touching the database.
    if (gMsgAntwort == plat::mb::No || !mGueltig) return;
    bool gehalten = false;
    QString abgelehnt;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        {
            // The lock check and the write in one transaction, so the lock cannot go in between.
            plat::Transaction t(gConn);
            gehalten = mdlNotizen::Sperre_Eigen(mAuftrag.schuelerId);
            if (gehalten) {
                // Deletes every note of this pupil, group and weekday, not only the note of the
                // slot.
                mdlNotizen::SCH_Notizen_Loeschen(mAuftrag.schuelerId, mAuftrag.gr, mAuftrag.tag);
                t.commit();
            }
        }
        if (!gehalten) abgelehnt = mdlNotizen::Meldung_Sperre_Verloren(mAuftrag.schuelerId, true);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Notiz konnte nicht gelöscht werden!"), e);
        return;
    }
    if (!gehalten) {
        plat::MsgBox(abgelehnt, plat::mb::Exclamation);
        return;
    }
    // The box is not cleared; its text becomes the baseline, so hiding and reopening do not ask
    // about it.
    mNotizGesetzt = rtfNotiz->toPlainText();  // the note is gone: nothing of it is left to keep
    hide();
}

void frmSCH_Notiz::datenbankFehler(const QString& was, const std::exception& e) {
    // The connection is closed before the report, so no message box stays open while the
    // connection is held; both catch blocks of the writers rely on this.
    mdlAllgemein::Datenbank_Schliessen();
    mdlFehler::Datenbankfehler_Melden(was, e, plat::mb::Exclamation);
}
