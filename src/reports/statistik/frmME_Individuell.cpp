#include "reports/statistik/frmME_Individuell.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/typedlist.h"
#include "reports/DialogZustand.h"
#include "reports/Einheitenauswahl.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/statistik/mdlMensaListen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <optional>

frmME_Individuell::frmME_Individuell() {
    setObjectName(QStringLiteral("frmME_Individuell"));
    setCaption(QStringLiteral("MENSA INDIVIDUELL"));
    setFixedSize(plat::twips(9675), plat::twips(8235));
    QFont fett = font();
    fett.setBold(true);
    QFont normal = font();
    normal.setBold(false);
    auto rahmen = [&](const QString& titel, const char* name, int left, int top, int width, int height) {
        auto* g = new QGroupBox(titel, this);
        g->setObjectName(QString::fromLatin1(name));
        g->setFont(fett);
        plat::placeTwips(g, left, top, width, height);
        return g;
    };

    frmMensa = rahmen(QStringLiteral("MENSA"), "frmMensa", 840, 480, 2535, 4095);
    cmbMensa = new QComboBox(frmMensa);
    cmbMensa->setObjectName(QStringLiteral("cmbMensa"));
    cmbMensa->setFont(normal);
    cmbMensa->setEditable(true);
    cmbMensa->setInsertPolicy(QComboBox::NoInsert);
    // a long name shows from its start, not scrolled to its end
    QLineEdit* feld = cmbMensa->lineEdit();
    QObject::connect(feld, &QLineEdit::textChanged, feld, [feld] {
        if (!feld->isModified()) feld->setCursorPosition(0);
    });
    plat::placeTwips(cmbMensa, 240, 720, 1935, 360);
    Einheitenauswahl::Getippt_Verfolgen(cmbMensa, [this] { return einheitGetippt(); });

    frmTage = rahmen(QStringLiteral("TAG"), "frmTage", 3720, 480, 2415, 4095);
    auto* gruppe = new QButtonGroup(this);
    const char* tage[] = {"MONTAG", "DIENSTAG", "MITTWOCH", "DONNERSTAG", "FREITAG", "MONTAG - FREITAG"};
    for (int i = 0; i < 6; ++i) {
        QRadioButton* o = new QRadioButton(QString::fromLatin1(tage[i]), frmTage);
        o->setFont(normal);
        plat::placeTwips(o, 240, 480 + 480 * i, i == 5 ? 2055 : 1815, 375);
        gruppe->addButton(o, i);
        optTag[static_cast<size_t>(i)] = o;
    }
    plat::nameArray(optTag, QStringLiteral("optTag"));
    optTag[0]->setChecked(true);

    frmKlasse = rahmen(QStringLiteral("KLASSE"), "frmKlasse", 6480, 480, 2535, 5655);
    lstKlassen = new QListWidget(frmKlasse);
    lstKlassen->setObjectName(QStringLiteral("lstKlassen"));
    lstKlassen->setFont(normal);
    lstKlassen->setSelectionMode(QAbstractItemView::MultiSelection);
    plat::placeTwips(lstKlassen, 360, 360, 1695, 4920);
    connect(lstKlassen, &QListWidget::itemSelectionChanged, this, [this] { zustandSchreiben(); });

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setFont(fett);
    plat::placeTwips(cmdBeenden, 840, 7200, 1815, 495);  // in one row with O K
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(fett);
    plat::placeTwips(cmdOK, 7080, 7200, 1815, 495);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Every choice goes into the dialog state at once, once all controls exist.
    for (QRadioButton* o : optTag) connect(o, &QRadioButton::toggled, this, [this] { zustandSchreiben(); });
    connect(cmbMensa, &QComboBox::currentTextChanged, this, [this] { zustandSchreiben(); });
    // Another entry of the same name changes no text.
    connect(cmbMensa, &QComboBox::currentIndexChanged, this, [this] { zustandSchreiben(); });
}

frmME_Individuell::~frmME_Individuell() = default;

void frmME_Individuell::Form_Load() {
    gDialogZustand.frmME_Individuell = {};
    Auswahl_Fuellen();
    zustandSchreiben();
}

void frmME_Individuell::Form_Activate() {
    Auswahl_Fuellen();
    zustandSchreiben();
}

void frmME_Individuell::Form_Unload() { gDialogZustand.frmME_Individuell = {}; }

void frmME_Individuell::Auswahl_Fuellen() {
    Klassen_Fuellen();
    Einheiten_Fuellen();
}

void frmME_Individuell::Klassen_Fuellen() {
    QStringList klassen;
    if (lesen([&] { klassen = Einheitenauswahl::Klassen_Lesen(false); }))
        Einheitenauswahl::Klassen_Anbieten(lstKlassen, klassen);
}

void frmME_Individuell::Einheiten_Fuellen() {
    // The entry chosen, also behind a name being typed, and that name.
    const std::optional<Einheitenauswahl::Eintrag> vorher =
        Einheitenauswahl::Eintrag_An(cmbMensa, cmbMensa->currentIndex());
    const QString getippt = vorher && cmbMensa->currentText() == vorher->lName ? QString() : cmbMensa->currentText();
    cmbMensa->clear();
    lesen([this] { Einheitenauswahl::Anbieten(cmbMensa, Einheitenauswahl::Einheiten_Lesen(QStringLiteral("GR1"))); });
    // The entry chosen before, found by what it is (none where it is gone); a name being typed stays as typed; else
    // the first unit. Without canteen units the box stays empty.
    if (vorher)
        cmbMensa->setCurrentIndex(Einheitenauswahl::Wiederfinden(cmbMensa, *vorher));
    else
        cmbMensa->setCurrentIndex(cmbMensa->count() > 0 && getippt.isEmpty() ? 0 : -1);
    if (!getippt.isEmpty()) cmbMensa->setEditText(getippt);
}

bool frmME_Individuell::einheitGetippt() {
    // The chosen entry's own name keeps it, another entry's name chooses that one; a name of no entry, or of several
    // of which none is chosen, is refused at once, and the box goes back to its choice.
    return Einheitenauswahl::Getippt_Uebernehmen(
        cmbMensa,
        [this] {
            zustandSchreiben();
            return true;
        },
        [this] {
            Einheitenauswahl::Setzen(cmbMensa, cmbMensa->currentIndex());
            zustandSchreiben();
        },
        [](const QString& text, const auto& mehrere) {
            return Einheitenauswahl::Meldung_Getippt(Listentexttabelle::Art::Mensa, text, mehrere);
        });
}

bool frmME_Individuell::lesen(const std::function<void()>& lesen) {
    try {
        mdlDatenAnzeigen::Verbindung v;
        lesen();
        return true;
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Fehler beim Lesen der Daten aus der Datenbank!"), e,
                                          plat::mb::Exclamation);
        return false;
    }
}

void frmME_Individuell::zustandSchreiben() {
    DialogZustand::ME_Individuell& z = gDialogZustand.frmME_Individuell;
    z.cmbMensa = cmbMensa->currentText();
    z.zeitKName = Einheitenauswahl::Gewaehlter_Slot(cmbMensa);
    for (int i = 0; i < 6; ++i)
        if (optTag[static_cast<size_t>(i)]->isChecked()) z.optTag = i;
    z.lstKlassen.clear();
    for (int i = 0; i < lstKlassen->count(); ++i)
        if (lstKlassen->item(i)->isSelected()) z.lstKlassen << lstKlassen->item(i)->text();
}

void frmME_Individuell::cmdOK_Click() {
    // A name still being typed is taken (or refused) first, as at the end of the typing.
    if (!plat::endTyping(this)) return;
    if (cmbMensa->currentText().trimmed().isEmpty()) {
        // None chosen (the unit chosen before is gone): no list of nothing.
        plat::MsgBox(QStringLiteral("Bitte wählen Sie eine Einheit aus der Liste aus!"), plat::mb::Exclamation);
        return;
    }
    // A chosen entry that GR1 no longer holds would list the pupils of another sitting under its name.
    const QString slot = Einheitenauswahl::Gewaehlter_Slot(cmbMensa);
    if (!slot.isEmpty()) {
        bool vorhanden = true;
        if (!lesen([&] { vorhanden = mdlMensaListen::Slot_Der_Einheit(cmbMensa->currentText(), slot).has_value(); }))
            return;
        if (!vorhanden) {
            plat::MsgBox(mdlMensaListen::Meldung_Einheit_Fehlt(cmbMensa->currentText(), slot, true),
                         plat::mb::Exclamation);
            Einheiten_Fuellen();
            zustandSchreiben();
            return;
        }
    }
    // A chosen class that another workstation deleted meanwhile would be listed empty.
    QStringList klassen;
    if (!lesen([&] { klassen = Einheitenauswahl::Klassen_Lesen(false); })) return;
    if (!Einheitenauswahl::Gewaehlte_Klassen_Pruefen(lstKlassen, klassen)) {
        zustandSchreiben();
        return;
    }
    gListenNr = optTag[5]->isChecked() ? 15 : 16;
    Bericht_Anzeigen(mdlDatenAnzeigen::Spaltenkopf_Festlegen);
}

void frmME_Individuell::cmdBeenden_Click() {
    // A name still being typed is taken (or refused, and the window stays) as at the end of the typing.
    if (!einheitGetippt()) return;
    hide();
}
