/*
 * Runs the class-assignment window: it builds three editable combo boxes, fills them on activation
 * and books the chosen unit for a class. Each refill of a box ends with m_gesetzt.keep on that
 * box. Eingaben_Ungespeichert compares the boxes with that snapshot, so only the user's own picks
 * or typing count as unsaved. OK ends pending typing, has mdlKlassenZuweisung check the choice,
 * asks, then assigns. A stale result goes to veraendertNeuEinlesen, which reads the unit list or
 * the class list again. Each database step opens and closes the connection itself; a failure
 * closes it and reports.
 */
#include "units/frmKlassenZuweisung.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/typedlist.h"
#include "shell/Klassenregel.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "units/mdlKlassenZuweisung.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using mdlAllgemein::Datenbank_Oeffnen;
using mdlAllgemein::Datenbank_Schliessen;
using mdlEinheiten::Gruppe;

// The box is editable but NoInsert: typed text never joins the list. It stays only as edit text,
// so cmdOK can tell a listed entry from free text with findText.
QComboBox* auswahl(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}  // namespace

frmKlassenZuweisung::frmKlassenZuweisung() {
    setObjectName(QStringLiteral("frmKlassenZuweisung"));
    // Sizes and positions are given in twips and converted by plat::twips / plat::placeTwips.
    resize(plat::twips(6135), plat::twips(3120));

    lblKlassenZuweisungText = new QLabel(this);
    lblKlassenZuweisungText->setObjectName(QStringLiteral("lblKlassenZuweisungText"));
    lblKlassenZuweisungText->setWordWrap(true);
    lblKlassenZuweisungText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plat::placeTwips(lblKlassenZuweisungText, 240, 180, 5655, 720);

    // The group boxes get bold titles; their combo boxes would inherit that, so each is set back
    // to the normal font.
    QFont fett = font();
    fett.setBold(true);
    QFont normal = font();
    normal.setBold(false);
    frmKlasse = new QGroupBox(QStringLiteral("KLASSE"), this);
    frmKlasse->setObjectName(QStringLiteral("frmKlasse"));
    frmKlasse->setFont(fett);
    plat::placeTwips(frmKlasse, 240, 960, 1815, 1080);
    cmbKlasse = auswahl(frmKlasse, "cmbKlasse");
    cmbKlasse->setFont(normal);
    plat::placeTwips(cmbKlasse, 240, 480, 1335, 360);

    frmEinheit = new QGroupBox(this);
    frmEinheit->setObjectName(QStringLiteral("frmEinheit"));
    frmEinheit->setFont(fett);
    plat::placeTwips(frmEinheit, 2295, 960, 3600, 1080);
    cmbEinheitTag = auswahl(frmEinheit, "cmbEinheitTag");
    cmbEinheitTag->setFont(normal);
    plat::placeTwips(cmbEinheitTag, 240, 480, 855, 360);
    cmbEinheit = auswahl(frmEinheit, "cmbEinheit");
    cmbEinheit->setFont(normal);
    plat::placeTwips(cmbEinheit, 1215, 480, 2145, 360);
    // activated fires only on the user's choice, not on setCurrentIndex; Tage_Einlesen therefore
    // calls cmbEinheitTag_Click itself.
    connect(cmbEinheitTag, &QComboBox::activated, this, [this](int) { cmbEinheitTag_Click(); });

    comBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    comBeenden->setObjectName(QStringLiteral("comBeenden"));
    comBeenden->setFont(fett);
    plat::placeTwips(comBeenden, 240, 2340, 1815, 500);
    connect(comBeenden, &QPushButton::clicked, this, [this] { comBeenden_Click(); });
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(fett);
    plat::placeTwips(cmdOK, 4080, 2340, 1815, 500);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    m_gesetzt.setControls({cmbKlasse, cmbEinheitTag, cmbEinheit});
    // The class box is compared by Klassenregel::Schluessel, not by raw text. Typing " 3a" where
    // "3A" was put does not count as a change.
    m_gesetzt.readBy(cmbKlasse, Klassenregel::Schluessel);
}

frmKlassenZuweisung::~frmKlassenZuweisung() = default;

std::optional<Gruppe> frmKlassenZuweisung::gruppe() const {
    if (Tag == QLatin1String("Mensa")) return Gruppe::Mensa;
    if (Tag == QLatin1String("Lernzeit")) return Gruppe::Lernzeit;
    if (Tag == QLatin1String("Arbeitsgruppe")) return Gruppe::Arbeitsgruppe;
    return std::nullopt;
}

void frmKlassenZuweisung::datenbankFehler(const std::exception& e) {
    // The connection is closed before the message is shown.
    Datenbank_Schliessen();
    mdlFehler::Datenbankfehler_Melden(QStringLiteral("Fehler beim Lesen der Daten aus der Datenbank!"), e,
                                      plat::mb::Exclamation);
}

void frmKlassenZuweisung::Form_Activate() {
    // Back in the window for the kind it was prepared for, with a choice not yet assigned: it stays as it is.
    if (Tag == m_vorbereitet && Eingaben_Ungespeichert()) return;
    // The order matters: the texts by kind, then the classes, then the days, which also fill the
    // units. m_vorbereitet is set only after all three.
    Texte_Setzen();
    Klassen_Einlesen();
    Tage_Einlesen();
    m_vorbereitet = Tag;
}

bool frmKlassenZuweisung::Eingaben_Ungespeichert() const { return m_gesetzt.changed(); }

// The boxes' lists may belong to another day by now: the next activation prepares the window anew.
void frmKlassenZuweisung::Eingaben_Aufgeben() {
    // Taking the boxes as they show now clears the unsaved state.
    m_gesetzt.keep();
    // Clearing the prepared kind makes the next Form_Activate skip its early return, unless Tag is
    // empty as well.
    m_vorbereitet.clear();
}

bool frmKlassenZuweisung::QueryUnload(int unloadMode) {
    // Only unloadMode 0 (the close box) can keep the window: true when the user answers Nein to
    // discarding. Other modes never keep it.
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmKlassenZuweisung::Klassen_Einlesen() {
    try {
        Datenbank_Oeffnen();
        Klassen_Fuellen();
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmKlassenZuweisung::Texte_Setzen() {
    const auto g = gruppe();
    // An unknown Tag leaves the texts and the title as they were.
    if (!g) return;
    switch (*g) {
    case Gruppe::Mensa:
        lblKlassenZuweisungText->setText(
            QStringLiteral("Weisen Sie hier einer Klasse eine bestimmte Mensa-Einheit zu!\r\nEs werden nur Klassen mit "
                           "Schülern/Schülerinnen aufgelistet."));
        frmEinheit->setTitle(QStringLiteral("MENSA"));
        break;
    case Gruppe::Lernzeit:
        lblKlassenZuweisungText->setText(
            QStringLiteral("Weisen Sie hier einer Klasse eine bestimmte Lernzeiten-Einheit zu!"));
        frmEinheit->setTitle(QStringLiteral("LERNZEIT"));
        break;
    case Gruppe::Arbeitsgruppe:
        lblKlassenZuweisungText->setText(
            QStringLiteral("Weisen Sie hier einer Klasse eine bestimmte Arbeitsgruppen-Einheit zu!"));
        frmEinheit->setTitle(QStringLiteral("ARBEITSGRUPE"));
        break;
    }
}

void frmKlassenZuweisung::Klassen_Fuellen() {
    cmbKlasse->clear();
    cmbKlasse->addItems(mdlKlassenZuweisung::Klassen_Einlesen());
    // The first class is chosen, or none when the list is empty.
    cmbKlasse->setCurrentIndex(cmbKlasse->count() > 0 ? 0 : -1);
    m_gesetzt.keep(cmbKlasse);
}

void frmKlassenZuweisung::Tage_Einlesen() {
    {
        // Signals stay blocked while the day list is rebuilt, so the units are read once only, by
        // the explicit call below.
        const QSignalBlocker block(cmbEinheitTag);
        cmbEinheitTag->clear();
        cmbEinheitTag->addItems({"MO", "DI", "MI", "DO", "FR", "SA"});
        cmbEinheitTag->setCurrentIndex(0);
    }
    m_gesetzt.keep(cmbEinheitTag);
    cmbEinheitTag_Click();
}

void frmKlassenZuweisung::cmbEinheitTag_Click() {
    try {
        Datenbank_Oeffnen();
        ME_LZ_AG_ZeitenEintragen();
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
    }
}

void frmKlassenZuweisung::ME_LZ_AG_ZeitenEintragen() {
    // Counted at every fill, even for an unknown kind. tippenBeenden compares the count to see
    // whether ending typing reread the units.
    ++m_einheitenGelesen;
    cmbEinheit->clear();
    // Cleared first, so with an unknown kind no day is left that cmdOK could match.
    EinheitenTag.clear();
    const auto g = gruppe();
    if (!g) return;
    // Records which day the unit list belongs to. cmdOK accepts a unit only while the day box
    // still shows this day.
    EinheitenTag = cmbEinheitTag->currentText();
    cmbEinheit->addItems(mdlEinheiten::Slots_Des_Tages(*g, EinheitenTag));
    cmbEinheit->setCurrentIndex(cmbEinheit->count() > 0 ? 0 : -1);
    m_gesetzt.keep(cmbEinheit);
}

void frmKlassenZuweisung::cmdOK_Click() {
    namespace z = mdlKlassenZuweisung;
    const auto g = gruppe();
    // Nothing happens without a known kind, or when a box refused its typed text.
    if (!g || !tippenBeenden()) return;
    const QString einheit = cmbEinheit->currentText();
    const QString tag = cmbEinheitTag->currentText();
    const QString klasse = cmbKlasse->currentText();
    QStringList angeboten;
    // The offered classes are collected so Klassenregel::Enthaelt can decide whether the class
    // text names one of them.
    for (int i = 0; i < cmbKlasse->count(); ++i) angeboten << cmbKlasse->itemText(i);
    // The unit counts as listed only if it is in the list of the day now shown. For example, with
    // "DI" in the day box and the list still read for "MO", the flag is false.
    const z::ZuweisungEingabe e{klasse, tag, einheit,
                                tag == EinheitenTag && cmbEinheit->findText(einheit, Qt::MatchExactly) >= 0,
                                Klassenregel::Enthaelt(angeboten, klasse)};
    try {
        QString fehler;
        Datenbank_Oeffnen();
        const z::Ergebnis pruefung = z::Zuweisung_Pruefen(*g, e, &fehler);
        Datenbank_Schliessen();
        // Any result other than Uebergeben shows the reason in fehler and rereads the stale list;
        // nothing is assigned.
        if (pruefung != z::Ergebnis::Uebergeben) {
            plat::MsgBox(fehler, plat::mb::Exclamation);
            veraendertNeuEinlesen(pruefung);
            return;
        }
    } catch (const plat::DbError& e) {
        datenbankFehler(e);
        return;
    }
    gMsgStil = QStringLiteral("36");
    gMsgText = QStringLiteral("Wollen Sie die Daten wirklich übergeben?");
    gMsgTitel = mdlEinheiten::Info(*g).titel + QStringLiteral(" an Klasse zuordnen");
    mdlAllgemein::Meldung_Anzeigen();
    // With No the choice stays in the boxes, still unsaved.
    if (gMsgAntwort == plat::mb::No) return;
    // Abgelehnt is the default so that a failed write rereads nothing in veraendertNeuEinlesen and
    // leaves the input as typed.
    z::Ergebnis ergebnis = z::Ergebnis::Abgelehnt;
    try {
        Datenbank_Oeffnen();
        ergebnis = z::Klasse_ME_LZ_AG_Zuordnen(*g, e);
        Datenbank_Schliessen();
    } catch (const plat::DbError&) {
        Datenbank_Schliessen();
        plat::MsgBox(QStringLiteral("Die Daten konnten nicht gespeichert werden!."));
    }
    // Assigned: the choice is done with (it stays for the next class). Else the unit or class went while the
    // question was open: its list is read again.
    if (ergebnis == z::Ergebnis::Uebergeben) m_gesetzt.keep();
    veraendertNeuEinlesen(ergebnis);
}

// A click on OK comes before the end of the typing that the focus change brings: it is ended here. A day typed and
// not yet ended reads its units as its typing ends; the unit the box showed at the click then stands in the new
// list as if typed there, so that OK books the unit the office saw or refuses it as none of that day, never the
// day's first unit unseen.
bool frmKlassenZuweisung::tippenBeenden() {
    // The unit text and the fill count are taken before ending the typing, because ending a typed
    // day may refill the unit list.
    const QString gezeigt = cmbEinheit->currentText();
    const int gelesen = m_einheitenGelesen;
    if (!plat::endTyping(this)) return false;
    // The count is unchanged, so no unit list was read again; the unit box already holds what the
    // user saw.
    if (m_einheitenGelesen == gelesen) return true;
    // Example: "DI" was typed in the day box while the unit box showed a Monday unit. Ending the
    // typing refills the list with Tuesday's units and selects the first. The Monday text is put
    // back as typed, so it either names a Tuesday unit or fails the list check in cmdOK.
    plat::setTypedText(cmbEinheit, gezeigt);
    return plat::endTyping(cmbEinheit);
}

void frmKlassenZuweisung::veraendertNeuEinlesen(mdlKlassenZuweisung::Ergebnis ergebnis) {
    // A changed or deleted unit rereads the units of the day now shown.
    if (ergebnis == mdlKlassenZuweisung::Ergebnis::EinheitVeraendert) cmbEinheitTag_Click();
    if (ergebnis != mdlKlassenZuweisung::Ergebnis::KlasseVeraendert) return;
    // Day and unit stay; the class box offers the classes as they are now, with none chosen.
    Klassen_Einlesen();
    // No class is chosen after the reread. keep makes this empty box count as put there by the
    // window.
    cmbKlasse->setCurrentIndex(-1);
    m_gesetzt.keep(cmbKlasse);
}

void frmKlassenZuweisung::comBeenden_Click() {
    // Nein keeps the window and the choice; otherwise the window is only hidden, not unloaded.
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    hide();
}
