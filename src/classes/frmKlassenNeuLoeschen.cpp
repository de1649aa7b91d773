#include "classes/frmKlassenNeuLoeschen.h"

#include "classes/Steuerelemente.h"
#include "classes/mdlKlassenDaten.h"
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

using namespace klassenfenster;

frmKlassenNeuLoeschen::frmKlassenNeuLoeschen() {
    setObjectName(QStringLiteral("frmKlassenNeuLoeschen"));
    setCaption(QStringLiteral("Klassen Neu/Löschen"));
    frmKlassen = rahmen(this, "frmKlassen", QStringLiteral("KLASSEN"), 120, 60, 2400, 4080);
    lstKlassen = neu<plat::ListBox>(frmKlassen, "lstKlassen", 120, 300, 2160, 3660);
    lblKlasse = label(this, "lblKlasse", QStringLiteral("Klasse"), 2760, 360, 1800);
    txtKlasse = textbox(this, "txtKlasse", 2760, 660, 1800);
    cmdNeu = knopf(this, "cmdNeu", QStringLiteral("NEU"), 2760, 1320, 1800);
    cmdLoeschen = knopf(this, "cmdLoeschen", QStringLiteral("LÖSCHEN"), 2760, 1920, 1800);
    cmdBeenden = knopf(this, "cmdBeenden", QStringLiteral("BEENDEN"), 2760, 3690, 1800);
    // A choice with the mouse or the keys; the focus alone chooses nothing.
    connect(lstKlassen, &plat::ListBox::chosen, this, [this] { lstKlassen_Click(); });
    connect(cmdNeu, &QPushButton::clicked, this, [this] { cmdNeu_Click(); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    m_gesetzt.setControls({txtKlasse});
    m_gesetzt.readBy(txtKlasse, Klassenregel::Schluessel);
    resize(plat::twips(4800), plat::twips(4320));
    Bildschirmmitte(this);
}

void frmKlassenNeuLoeschen::Form_Activate() { Liste_Fuellen(); }

namespace {
// The classes of the class list gKlassen (entries 1..gAnzahlKlassen).
QStringList klassenliste() {
    QStringList l;
    for (int i = 1; i <= gAnzahlKlassen && i < static_cast<int>(gKlassen.size()); ++i)
        l << gKlassen[static_cast<size_t>(i)];
    return l;
}

// The refusal for active pupils in the class.
QString schuelerMeldung(int aktive) {
    if (aktive == 1)
        return QStringLiteral(
            "In dieser Klasse ist noch 1 Schüler vorhanden. Sie müssen vorher diesen Schüler löschen "
            "oder dessen Klasse ändern!");
    return QStringLiteral("In dieser Klasse sind noch ") + QString::number(aktive) +
           QStringLiteral(" Schüler vorhanden. Sie müssen vorher diese Schüler löschen oder deren Klasse ändern!");
}
}  // namespace

void frmKlassenNeuLoeschen::Liste_Fuellen() {
    lstKlassen->clear();
    lstKlassen->addItems(klassenliste());
    klasseMarkieren();
}

void frmKlassenNeuLoeschen::klasseMarkieren() {
    // The class the box names, whatever blanks and letter case it was typed with.
    int zeile = -1;
    for (int i = 0; i < lstKlassen->count() && zeile < 0; ++i)
        if (Klassenregel::Enthaelt({lstKlassen->item(i)->text()}, txtKlasse->text())) zeile = i;
    lstKlassen->markRow(zeile);
}

void frmKlassenNeuLoeschen::lstKlassen_Click() {
    const QList<QListWidgetItem*> gewaehlt = lstKlassen->selectedItems();
    if (gewaehlt.isEmpty()) return;
    // The entry would replace a typed name of another class: asked first; Nein keeps the name, and the list marks
    // the class it names again (none where it names none).
    if (!Klassenregel::GleicheKlasse(gewaehlt.first()->text(), txtKlasse->text()) &&
        !mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        klasseMarkieren();
        return;
    }
    txtKlasse->setText(gewaehlt.first()->text());
    m_gesetzt.keep();
}

void frmKlassenNeuLoeschen::klasseGesetzt() {
    const QString k = txtKlasse->text();
    if (k.isEmpty() || Klassenregel::Enthaelt(klassenliste(), k)) m_gesetzt.keep();
    klasseMarkieren();
}

bool frmKlassenNeuLoeschen::QueryUnload(int unloadMode) {
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmKlassenNeuLoeschen::cmdNeu_Click() {
    try {
        Verbindung v;
        mdlAllgemein::Klasse_Neu(txtKlasse->text());
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Speichern, e);
    }
    Liste_Fuellen();
    klasseGesetzt();
}

void frmKlassenNeuLoeschen::cmdLoeschen_Click() {
    const auto gesetzt = qScopeGuard([this] { klasseGesetzt(); });
    const QString k = txtKlasse->text();
    gMsgStil = QStringLiteral("20");
    gMsgText = QStringLiteral("Klasse wirklich löschen?");
    gMsgTitel = QStringLiteral("Klasse löschen");
    try {
        Verbindung v;
        // One class whatever blanks and letter case its rows and its pupils' rows hold.
        if (const int aktive = mdlKlassenDaten::Aktive_Schueler_Zaehlen(k); aktive > 0) {
            plat::MsgBox(schuelerMeldung(aktive));
            return;
        }
        if (!mdlKlassenDaten::Klasse_Vorhanden(k)) {
            plat::MsgBox(QStringLiteral("Klasse ") + k + QStringLiteral(" ist nicht vorhanden!"));
            txtKlasse->clear();
            return;
        }
        mdlAllgemein::Meldung_Anzeigen();
        if (gMsgAntwort == plat::mb::No) return;
        // While the question was open another workstation may have deleted the class or put a pupil
        // into it: then nothing is deleted, the name stays and the class lists are read again.
        const mdlKlassenDaten::Klassenloeschung l = mdlKlassenDaten::Klasse_Loeschen(k);
        if (l.zeilen > 0)
            txtKlasse->clear();
        else if (l.aktiveSchueler > 0)
            plat::MsgBox(QStringLiteral("Die Klasse ") + k +
                             QStringLiteral(" wurde nicht gelöscht: An einem anderen Arbeitsplatz wurde inzwischen ein "
                                            "Schüler in diese Klasse eingetragen. ") +
                             schuelerMeldung(l.aktiveSchueler),
                         plat::mb::Exclamation);
        else
            Inzwischen_Geaendert_Melden(QStringLiteral("Die Klasse '") + k + QStringLiteral("' wurde"),
                                        Aktion::Loeschen);
        mdlAllgemein::Klassenlisten_Einlesen();
        if (mdlAllgemein::KlassenGeaendert) mdlAllgemein::KlassenGeaendert();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Loeschen, e);
        return;
    }
    Liste_Fuellen();
}

void frmKlassenNeuLoeschen::cmdBeenden_Click() {
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    hide();
}
