/*
 * Builds the "MENSA je Schüler" dialog in code, placing each control in twips, and keeps
 * gDialogZustand.frmME_jeSchueler equal to what the widgets show. A change of the class selection
 * or of either check box writes that state again through zustandSchreiben. Loading resets the
 * state, and each activation reads the classes again and copies the list's selection back.
 * klassenLesen turns a database failure into an empty result after closing the database and
 * reporting it, so the callers simply stop. OK checks the state and the database before
 * Bericht_Anzeigen runs the builders' set-up.
 */
#include "reports/statistik/frmME_jeSchueler.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "reports/DialogZustand.h"
#include "reports/Einheitenauswahl.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

frmME_jeSchueler::frmME_jeSchueler() {
    setObjectName(QStringLiteral("frmME_jeSchueler"));
    setCaption(QStringLiteral("MENSA je Schüler"));
    setFixedSize(plat::twips(6645), plat::twips(7590));
    QFont fett = font();
    fett.setBold(true);
    QFont normal = font();
    normal.setBold(false);

    frmKlassen = new QGroupBox(QStringLiteral("KLASSEN AUSWÄHLEN"), this);
    frmKlassen->setObjectName(QStringLiteral("frmKlassen"));
    frmKlassen->setFont(fett);
    plat::placeTwips(frmKlassen, 480, 480, 2535, 5655);
    lstKlassen = new QListWidget(frmKlassen);
    lstKlassen->setObjectName(QStringLiteral("lstKlassen"));
    lstKlassen->setFont(normal);
    // MultiSelection lets a plain click add or remove one class without a modifier key.
    lstKlassen->setSelectionMode(QAbstractItemView::MultiSelection);
    plat::placeTwips(lstKlassen, 240, 480, 2055, 4920);
    // This signal also fires for selectAll and clearSelection, so the bulk changes of
    // chkKlassen_Y_N reach the state too.
    connect(lstKlassen, &QListWidget::itemSelectionChanged, this, [this] { zustandSchreiben(); });

    frmAuswahl = new QGroupBox(this);
    frmAuswahl->setObjectName(QStringLiteral("frmAuswahl"));
    plat::placeTwips(frmAuswahl, 3360, 4560, 2895, 1575);
    chkMensaMitZeit = new QCheckBox(QStringLiteral("Mensa mit Zeitangabe"), frmAuswahl);
    chkMensaMitZeit->setObjectName(QStringLiteral("chkMensaMitZeit"));
    plat::placeTwips(chkMensaMitZeit, 120, 360, 2415, 375);
    connect(chkMensaMitZeit, &QCheckBox::toggled, this, [this] { zustandSchreiben(); });
    chkKlassen_Y_N = new QCheckBox(QStringLiteral("Aktivieren/Deaktivieren"), frmAuswahl);
    chkKlassen_Y_N->setObjectName(QStringLiteral("chkKlassen_Y_N"));
    plat::placeTwips(chkKlassen_Y_N, 120, 960, 2535, 255);
    // The tick selects every class and its removal clears the choice, also when code sets the box.
    connect(chkKlassen_Y_N, &QCheckBox::toggled, this, [this] { chkKlassen_Y_N_Click(); });

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setFont(fett);
    plat::placeTwips(cmdBeenden, 480, 6840, 1815, 495);
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(fett);
    plat::placeTwips(cmdOK, 4440, 6840, 1815, 495);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmME_jeSchueler::~frmME_jeSchueler() = default;

void frmME_jeSchueler::Form_Load() {
    // Clearing here means no choice from an earlier session outlives the unload.
    gDialogZustand.frmME_jeSchueler = {};
    Klassen_Fuellen();
}

void frmME_jeSchueler::Form_Activate() {
    // The list is refilled first so that the state written next reflects the classes as they are
    // now, not the classes of the last activation.
    Klassen_Fuellen();
    zustandSchreiben();
}

void frmME_jeSchueler::Form_Unload() { gDialogZustand.frmME_jeSchueler = {}; }

void frmME_jeSchueler::Klassen_Fuellen() {
    // When the read fails, the list keeps the items it already shows.
    if (const std::optional<QStringList> klassen = klassenLesen())
        Einheitenauswahl::Klassen_Anbieten(lstKlassen, *klassen);
}

std::optional<QStringList> frmME_jeSchueler::klassenLesen() {
    try {
        mdlDatenAnzeigen::Verbindung v;
        return Einheitenauswahl::Klassen_Lesen(false);
    } catch (const plat::DbError& e) {
        // The database is closed before the message, so the report does not wait on an open
        // connection.
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Fehler beim Lesen der Daten aus der Datenbank!"), e,
                                          plat::mb::Exclamation);
        return std::nullopt;
    }
}

void frmME_jeSchueler::zustandSchreiben() {
    DialogZustand::ME_jeSchueler& z = gDialogZustand.frmME_jeSchueler;
    z.chkMensaMitZeit = chkMensaMitZeit->isChecked();
    // The state is rebuilt in list order, not click order: picking 7B and then 5A stores 5A, 7B
    // when 5A comes first in the list.
    z.lstKlassen.clear();
    for (int i = 0; i < lstKlassen->count(); ++i)
        if (lstKlassen->item(i)->isSelected()) z.lstKlassen << lstKlassen->item(i)->text();
}

void frmME_jeSchueler::chkKlassen_Y_N_Click() {
    if (chkKlassen_Y_N->isChecked())
        lstKlassen->selectAll();
    else
        lstKlassen->clearSelection();
}

void frmME_jeSchueler::cmdOK_Click() {
    // The list number is set before any check, so it is 14 even when OK is refused.
    gListenNr = 14;
    // The mirrored state is checked, not the widget, because the builders read the state.
    if (gDialogZustand.frmME_jeSchueler.lstKlassen.isEmpty()) {
        plat::MsgBox(QStringLiteral("Keine Klasse gewählt!"));
        return;
    }
    // A chosen class that another workstation deleted meanwhile would be listed empty.
    const std::optional<QStringList> klassen = klassenLesen();
    if (!klassen) return;
    if (!Einheitenauswahl::Gewaehlte_Klassen_Pruefen(lstKlassen, *klassen)) {
        // The check has already refreshed the list, so the state is copied from it again.
        zustandSchreiben();
        return;
    }
    // The Friday check runs before the column set-up.
    Bericht_Anzeigen([] {
        mdlDatenAnzeigen::Freitag_Pruefen();
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    });
}

// Hiding keeps the widgets and the stored choice; only unloading resets them.
void frmME_jeSchueler::cmdBeenden_Click() { hide(); }
