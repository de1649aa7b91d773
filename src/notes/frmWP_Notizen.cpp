#include "notes/frmWP_Notizen.h"

#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "shell/Datensatzsperre.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/wochentage.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

using plat::placeTwips;

void hinweis(const QString& text) { plat::MsgBox(text); }

// Selects the first entry whose text equals value exactly; the selection stays when none does.
void eintragWaehlen(QComboBox* c, const QString& value) {
    const int i = c->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

frmWP_Notizen::frmWP_Notizen() {
    setObjectName(QStringLiteral("frmWP_Notizen"));
    setCaption(QStringLiteral("Tagesplan Notizen"));
    setTwipsGeometry(0, 0, 11400, 5400);
    setFixedSize(size());

    lvwStammdaten = new plat::ListView(this);
    lvwStammdaten->setObjectName(QStringLiteral("lvwStammdaten"));
    placeTwips(lvwStammdaten, 120, 120, 5280, 4440);
    connect(lvwStammdaten, &plat::ListView::itemClicked1, this, [this](int) { lvwStammdaten_ItemClick(); });

    struct Zeile {
        QLabel** label;
        const char* labelName;
        const char* text;
        QWidget* feld;
        int oben;
    };
    txtSchueler = new QLineEdit(this);
    txtSchueler->setObjectName(QStringLiteral("txtSchueler"));
    txtSchueler->setReadOnly(true);
    cmbUE = new QComboBox(this);
    cmbUE->setObjectName(QStringLiteral("cmbUE"));
    cmbTag = new QComboBox(this);
    cmbTag->setObjectName(QStringLiteral("cmbTag"));
    txtNotiz = new QLineEdit(this);
    txtNotiz->setObjectName(QStringLiteral("txtNotiz"));
    // The box cuts nothing: a stored note shows whole, and a typed note too long for the store is
    // refused whole by the writer, with the text kept in the box.
    txtNotiz->setMaxLength(std::numeric_limits<int>::max());
    const Zeile zeilen[] = {{&lblSchueler, "lblSchueler", "Schüler/Schülerin:", txtSchueler, 240},
                            {&lblUE, "lblUE", "Unterrichtseinheit:", cmbUE, 840},
                            {&lblTag, "lblTag", "Tag:", cmbTag, 1440},
                            {&lblNotiz, "lblNotiz", "Notiz:", txtNotiz, 2040}};
    for (const Zeile& z : zeilen) {
        auto* l = new QLabel(QString::fromUtf8(z.text), this);
        l->setObjectName(QString::fromLatin1(z.labelName));
        placeTwips(l, 5640, z.oben + 60, 1920, 255);
        *z.label = l;
        placeTwips(z.feld, 7560, z.oben, 3600, 375);
    }
    connect(cmbUE, &QComboBox::currentIndexChanged, this, [this](int) { cmbUE_Click(); });
    connect(cmbTag, &QComboBox::currentIndexChanged, this, [this](int) { cmbTag_Click(); });

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    placeTwips(cmdBeenden, 5640, 4680, 1800, 500);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 9360, 4680, 1800, 500);
    for (QPushButton* b : {cmdBeenden, cmdOK}) b->setAutoDefault(false);
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

// =====================================================================================================
// Loading and activation
// =====================================================================================================

void frmWP_Notizen::Form_Load() {
    mLaden = true;
    auto ende = qScopeGuard([this] { mLaden = false; });
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        StammDatenEinlesen_WP_Notiz();
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mSchueler.clear();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Schülerliste konnte nicht gelesen werden!"), e,
                                          plat::mb::Exclamation);
    }
    StammdatenAnzeigen_lvwStammdaten_WP_Notiz();
}

void frmWP_Notizen::StammDatenEinlesen_WP_Notiz() {
    setCursor(Qt::WaitCursor);
    auto zeiger = qScopeGuard([this] { unsetCursor(); });
    lvwStammdaten->clearItems();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mSchueler = mdlNotizen::Schueler_Einlesen_Aktiv();
    gAnzahlSchueler = static_cast<int>(mSchueler.size());
}

void frmWP_Notizen::StammdatenAnzeigen_lvwStammdaten_WP_Notiz() {
    lvwStammdaten->clearColumnHeaders();
    lvwStammdaten->clearItems();
    lvwStammdaten->setFont(QFont(QStringLiteral("Arial"), 9));
    lvwStammdaten->addColumnHeader(QStringLiteral("ID"), 1);
    lvwStammdaten->addColumnHeader(QStringLiteral("Schüler NN"), 1400);
    lvwStammdaten->addColumnHeader(QStringLiteral("Schüler VN"), 1400);
    lvwStammdaten->addColumnHeader(QStringLiteral("Geb. Datum"), 1200);
    lvwStammdaten->addColumnHeader(QStringLiteral("KL"), 600, Qt::AlignHCenter);
    zeilenFuellen();
}

void frmWP_Notizen::zeilenFuellen() {
    lvwStammdaten->clearItems();
    for (const mdlNotizen::Schueler& s : mSchueler)
        lvwStammdaten->addItem(QStringLiteral("A%1").arg(s.id, 5, 10, QLatin1Char('0')),
                               QStringLiteral("%1").arg(s.id, 4, 10, QLatin1Char('0')),
                               {s.nachname, s.vorname, s.geburtsdatum, s.klasse});
}

void frmWP_Notizen::Liste_Auffrischen() {
    // Read at every activation: a pupil renamed, added or taken out of the list since (in the pupil window, at
    // another workstation) shows as the list stands now. An unchanged list stays as it is drawn.
    std::vector<mdlNotizen::Schueler> jetzt;
    std::optional<QString> name;
    const int gehalten = gehaltenerSchueler();
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        jetzt = mdlNotizen::Schueler_Einlesen_Aktiv();
        if (gehalten > 0 && !txtSchueler->text().isEmpty()) name = mdlNotizen::Schueler_Name_Lesen(gehalten);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Schülerliste konnte nicht gelesen werden!"), e,
                                          plat::mb::Exclamation);
        return;
    }
    // The pupil the fields are for shows by the name she has now.
    if (name && *name != txtSchueler->text()) {
        txtSchueler->setText(*name);
        txtSchueler->setCursorPosition(0);
    }
    if (jetzt == mSchueler) return;
    // Drawn anew: the list starts with the row it started with where the user scrolled it to, and the chosen
    // row stays chosen (brought into view).
    const auto schluesselVon = [this](QTreeWidgetItem* zeile) {
        return zeile ? lvwStammdaten->itemKey(lvwStammdaten->indexOfTopLevelItem(zeile) + 1) : QString();
    };
    const QString oben = schluesselVon(lvwStammdaten->itemAt(0, 0));
    const int gewaehlt = lvwStammdaten->selectedIndex();
    const QString schluessel = gewaehlt > 0 ? lvwStammdaten->itemKey(gewaehlt) : QString();
    mSchueler = std::move(jetzt);
    gAnzahlSchueler = static_cast<int>(mSchueler.size());
    zeilenFuellen();
    if (const int i = oben.isEmpty() ? 0 : lvwStammdaten->indexOfKey(oben); i > 0)
        lvwStammdaten->scrollToItem(lvwStammdaten->topLevelItem(i - 1), QAbstractItemView::PositionAtTop);
    if (gehalten > 0)
        gehaltenenMarkieren();
    else if (!schluessel.isEmpty())
        lvwStammdaten->selectIndex(lvwStammdaten->indexOfKey(schluessel));
}

void frmWP_Notizen::Form_Activate() {
    if (notizUngespeichert()) {
        // Back with typing not saved: pupil (and its lock), unit, day and note stay.
        UE_Einlesen(true);
    } else {
        // The fields show no pupil: the window holds none (its stamp goes with the unit list's reading).
        Datensatzsperre::Loslassen(this);
        UE_Einlesen(false);
        mLaden = true;
        auto ende = qScopeGuard([this] { mLaden = false; });
        Tage_Einlesen();
        txtSchueler->clear();
        notizSetzen(QString());
        mNotizSchueler = 0;
    }
    Liste_Auffrischen();
    if (Tag == QLatin1String("Neu"))
        cmdOK->setText(QStringLiteral("OK"));
    else if (Tag == QLatin1String("Korrektur"))
        cmdOK->setText(QStringLiteral("KORREKTUR"));
    else if (Tag == QStringLiteral("Löschen"))
        cmdOK->setText(QStringLiteral("LÖSCHEN"));
}

void frmWP_Notizen::UE_Einlesen(bool auswahlBehalten) {
    // Only the unit list is read again, without a lookup: the pupil, the day and the typed note stay.
    // With auswahlBehalten a unit no longer stored (changed or deleted at another workstation) keeps the
    // list as it was, so that it stays chosen and OK names it.
    mLaden = true;
    auto ende = qScopeGuard([this] { mLaden = false; });
    const QString gewaehlt = auswahlBehalten ? cmbUE->currentText() : QString();
    std::optional<QStringList> zeiten;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        Datensatzsperre::Ausstehende_Zurueckgeben();  // a pupil the activation let go
        zeiten = mdlNotizen::UE_Einlesen();
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Unterrichtseinheiten konnten nicht gelesen werden!"), e,
                                          plat::mb::Exclamation);
    }
    if (auswahlBehalten && (!zeiten || (!gewaehlt.isEmpty() && !zeiten->contains(gewaehlt)))) return;
    cmbUE->clear();
    cmbUE->addItem(QString());
    cmbUE->addItems(zeiten.value_or(QStringList{}));
    eintragWaehlen(cmbUE, gewaehlt);
}

void frmWP_Notizen::Tage_Einlesen() {
    cmbTag->clear();
    cmbTag->addItem(QString());
    cmbTag->addItems(wochentage::Codes());
    cmbTag->setCurrentIndex(0);
}

// =====================================================================================================
// Closing: the window gives its lock back
// =====================================================================================================

bool frmWP_Notizen::QueryUnload(int unloadMode) {
    if (unloadMode == 0 && !Eingaben_Verwerfen()) return true;
    sperreFreigeben();
    return false;
}

void frmWP_Notizen::Form_Unload() { sperreFreigeben(); }

void frmWP_Notizen::cmdBeenden_Click() {
    if (!Eingaben_Verwerfen()) return;
    sperreFreigeben();
    hide();
}

bool frmWP_Notizen::Eingaben_Verwerfen() {
    if (!notizUngespeichert()) return true;
    if (!mdlAllgemein::Eingaben_Verwerfen_Fragen(this, caption())) return false;
    mNotizGesetzt = txtNotiz->text();  // given up: not asked for again
    return true;
}

int frmWP_Notizen::gehaltenerSchueler() const { return Datensatzsperre::Gehalten(this); }

void frmWP_Notizen::sperreFreigeben() {
    if (gehaltenerSchueler() <= 0) return;
    // Let go first: should the connection fail, the stamp goes with the next one.
    Datensatzsperre::Loslassen(this);
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        Datensatzsperre::Ausstehende_Zurueckgeben();
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Sperre des Datensatzes konnte nicht aufgehoben werden!"),
                                          e, plat::mb::Exclamation);
    }
}

// =====================================================================================================
// Choosing a pupil and looking up the note of a unit and day
// =====================================================================================================

void frmWP_Notizen::lvwStammdaten_ItemClick() {
    const int auswahl = lvwStammdaten->selectedIndex();
    if (auswahl <= 0) return;
    bool zahl = false;
    const int id = lvwStammdaten->itemText(auswahl).trimmed().toInt(&zahl);
    if (!zahl || id <= 0) return;
    // Typing made for this pupil (chosen again after its lock ran out) or for none yet goes with the
    // choice: unit, day and note stay. Any other pupil gives typing not saved up only after asking.
    const bool behalten = notizUngespeichert() && (mNotizSchueler == 0 || id == mNotizSchueler);
    if (!behalten && !Eingaben_Verwerfen()) {
        gehaltenenMarkieren();
        return;
    }
    // A list that is no longer true is read anew, drawn while it is read: another window's activation waits.
    const plat::ActivationHold lesen;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        QString halter;
        QString veraltet;
        if (schuelerNehmen(id, halter, veraltet))
            Schueler_Laden(id, behalten);
        else
            Schueler_Abgelehnt(halter, veraltet, behalten);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(
            QStringLiteral("Die Daten des Schülers / der Schülerin konnten nicht gelesen werden!"), e,
            plat::mb::Exclamation);
    }
}

bool frmWP_Notizen::schuelerNehmen(int id, QString& halter, QString& veraltet) {
    // The pupil held before and the stamps let go before go first, on their own, whatever becomes of
    // this choice.
    if (gehaltenerSchueler() != id) Datensatzsperre::Loslassen(this);
    Datensatzsperre::Ausstehende_Zurueckgeben();
    {
        // The list's condition and the lock in one transaction, so the row cannot change in between.
        plat::Transaction t(gConn);
        if (mdlNotizen::Listenstand_Pruefen(id, mdlNotizen::Vorhaben::Laden, &veraltet)) {
            // A pupil that another window of the program holds is not refused.
            return Datensatzsperre::Nehmen_Und_Festschreiben(this, id, t, &halter);
        }
    }
    // No longer in the list: the window holds none, not even this pupil chosen again.
    Datensatzsperre::Loslassen(this);
    return false;
}

void frmWP_Notizen::Liste_Neu_Einlesen() {
    // Needs gConn open; reports a failure itself. The stamps let go go with it.
    try {
        Datensatzsperre::Ausstehende_Zurueckgeben();
        StammDatenEinlesen_WP_Notiz();
    } catch (const plat::DbError& e) {
        mSchueler.clear();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Schülerliste konnte nicht gelesen werden!"), e,
                                          plat::mb::Exclamation);
    }
    StammdatenAnzeigen_lvwStammdaten_WP_Notiz();
}

void frmWP_Notizen::gehaltenenMarkieren() {
    const int id = gehaltenerSchueler();
    const int position = id > 0 ? lvwStammdaten->indexOfKey(QStringLiteral("A%1").arg(id, 5, 10, QLatin1Char('0'))) : 0;
    lvwStammdaten->selectIndex(std::max(position, 0), true);
}

void frmWP_Notizen::felderLeeren() {
    mLaden = true;
    cmbUE->setCurrentIndex(0);
    cmbTag->setCurrentIndex(0);
    mLaden = false;
    notizSetzen(QString());
}

void frmWP_Notizen::Schueler_Abgelehnt(const QString& halter, const QString& veraltet, bool behalten) {
    // Needs gConn open. The window holds none; typing kept for that pupil stays with unit and day.
    txtSchueler->clear();
    if (!behalten) {
        felderLeeren();
        mNotizSchueler = 0;
    }
    if (!veraltet.isEmpty()) {
        // The list the user chose from is no longer true: it shows what stands in it now.
        Liste_Neu_Einlesen();
        plat::MsgBox(veraltet, plat::mb::Exclamation);
    } else if (halter.isEmpty())
        hinweis(QStringLiteral("Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!"));
    else
        hinweis(QStringLiteral("Der Datensatz kann nicht bearbeitet werden. Er wird gerade von ") + halter +
                QStringLiteral(" bearbeitet!"));
}

void frmWP_Notizen::Schueler_Laden(int id, bool behalten) {
    // Needs gConn open; the lock of id is taken.
    mNotizSchueler = id;
    txtSchueler->setText(mdlNotizen::Schueler_Name_Lesen(id).value_or(QString()));
    txtSchueler->setCursorPosition(0);  // a long name shows from its start
    if (behalten) return;
    felderLeeren();
    if (const auto erste = mdlNotizen::WP_Notiz_Erste(id)) {
        // Unit and day of the pupil's first note; the field shows the note of what the lists
        // then show (none when its unit is no longer in the unit list).
        mLaden = true;
        eintragWaehlen(cmbUE, erste->ue);
        eintragWaehlen(cmbTag, erste->tag);
        mLaden = false;
        Notiz_Nachschlagen();
    }
}

void frmWP_Notizen::cmbUE_Click() { Notiz_Nachschlagen(); }
void frmWP_Notizen::cmbTag_Click() { Notiz_Nachschlagen(); }

void frmWP_Notizen::notizSetzen(const QString& text) {
    txtNotiz->setText(text);
    txtNotiz->setCursorPosition(0);  // a long note shows from its start
    mNotizGesetzt = text;
}

bool frmWP_Notizen::notizUngespeichert() const {
    return !txtNotiz->text().isEmpty() && txtNotiz->text() != mNotizGesetzt;
}

void frmWP_Notizen::Notiz_Nachschlagen() {
    if (mLaden) return;
    if (notizUngespeichert()) return;  // typing not yet saved is not loaded over
    const bool selbstGeoeffnet = !gConn.isOpen();
    try {
        if (selbstGeoeffnet) mdlAllgemein::Datenbank_Oeffnen();
        const int id = gehaltenerSchueler();
        const auto notiz =
            id > 0 ? mdlNotizen::WP_Notiz_Suchen(id, cmbUE->currentText(), cmbTag->currentText()) : std::nullopt;
        notizSetzen(notiz.value_or(QString()));
        if (selbstGeoeffnet) mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        if (selbstGeoeffnet) mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Notiz konnte nicht gelesen werden!"), e,
                                          plat::mb::Exclamation);
    }
}

// =====================================================================================================
// OK: new note, correction, deletion
// =====================================================================================================

void frmWP_Notizen::cmdOK_Click() {
    if (txtSchueler->text().isEmpty() || gehaltenerSchueler() <= 0) {
        hinweis(QStringLiteral("Kein Schüler/Schülerin ausgewählt!"));
        return;
    }
    if (cmbUE->currentText().isEmpty()) {
        hinweis(QStringLiteral("Keine Unterrichtseinheit ausgewählt!"));
        return;
    }
    if (cmbTag->currentText().isEmpty()) {
        hinweis(QStringLiteral("Kein Tag ausgewählt!"));
        return;
    }
    const QString modus = cmdOK->text();
    if (txtNotiz->text().isEmpty() && modus == QLatin1String("OK")) {
        hinweis(mdlNotizen::Meldung_Notiz_Leer());
        return;
    }
    if (txtNotiz->text().isEmpty() && modus == QLatin1String("KORREKTUR")) {
        Leere_Notiz_Loeschen_Fragen();
        return;
    }
    if (modus == QLatin1String("OK"))
        WP_Notiz_Neu();
    else if (modus == QLatin1String("KORREKTUR"))
        WP_Notiz_Korrektur();
    else if (modus == QStringLiteral("LÖSCHEN"))
        WP_Notiz_Loeschen();
}

bool frmWP_Notizen::schreiben(int id, mdlNotizen::Vorhaben vorhaben, const std::function<void()>& writer,
                              const QString& fehlerText) {
    // A list that is no longer true is read anew, drawn while it is read: another window's activation waits.
    const plat::ActivationHold lesen;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        bool geschrieben = false;
        QString veraltet;
        QString abgelehnt;
        {
            plat::Transaction t(gConn);
            const bool inListe = mdlNotizen::Listenstand_Pruefen(id, vorhaben, &veraltet);
            if (inListe && mdlNotizen::Sperre_Eigen(id)) {
                writer();
                t.commit();
                geschrieben = true;
            } else if (inListe) {
                abgelehnt = mdlNotizen::Meldung_Sperre_Verloren(id, vorhaben == mdlNotizen::Vorhaben::Loeschen);
            }
        }
        if (!veraltet.isEmpty()) {
            // The window gives the pupil back and shows what stands in its list now; the typing stays.
            Datensatzsperre::Loslassen(this);
            txtSchueler->clear();
            Liste_Neu_Einlesen();
        }
        mdlAllgemein::Datenbank_Schliessen();
        // The box comes after the transaction: an open box must not hold the other workstations' writes.
        if (!geschrieben) plat::MsgBox(veraltet.isEmpty() ? abgelehnt : veraltet, plat::mb::Exclamation);
        return geschrieben;
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(fehlerText, e, plat::mb::Exclamation);
        return false;
    }
}

void frmWP_Notizen::WP_Notiz_Neu() {
    const mdlNotizen::TagesplanNotiz n{gehaltenerSchueler(), cmbUE->currentText(), cmbTag->currentText(),
                                       txtNotiz->text()};
    mdlNotizen::Ergebnis e{};
    if (!schreiben(
            n.schuelerId, mdlNotizen::Vorhaben::Speichern, [&] { e = mdlNotizen::WP_Notiz_Neu(n); },
            QStringLiteral("Die Daten konnten nicht gespeichert werden!")))
        return;
    switch (e) {
    case mdlNotizen::Ergebnis::UEFehlt: UE_Veraendert_Melden(n.ue); break;
    case mdlNotizen::Ergebnis::Leer: hinweis(mdlNotizen::Meldung_Notiz_Leer()); break;
    case mdlNotizen::Ergebnis::BereitsVorhanden:
        hinweis(
            QStringLiteral("Notiz bereits vorhanden! Wollen Sie diese korrigieren, wählen sie den Menüpunkt "
                           "KORREKTUR."));
        break;
    default: {
        mNotizGesetzt = n.notiz;  // saved: a later pick loads again
        hinweis(QStringLiteral("Die Daten wurden gespeichert!"));
    }
    }
}

void frmWP_Notizen::UE_Veraendert_Melden(const QString& ue) {
    // The pupil, the day and the typed note stay; the unit is picked again from the list read anew.
    plat::MsgBox(mdlNotizen::Meldung_UE_Veraendert(ue), plat::mb::Exclamation);
    UE_Einlesen(false);
}

void frmWP_Notizen::WP_Notiz_Korrektur() {
    const mdlNotizen::TagesplanNotiz n{gehaltenerSchueler(), cmbUE->currentText(), cmbTag->currentText(),
                                       txtNotiz->text()};
    mdlNotizen::Ergebnis e{};
    if (!schreiben(
            n.schuelerId, mdlNotizen::Vorhaben::Speichern, [&] { e = mdlNotizen::WP_Notiz_Korrektur(n); },
            QStringLiteral("Die Korrektur wurde nicht durchgeführt!")))
        return;
    switch (e) {
    case mdlNotizen::Ergebnis::UEFehlt: UE_Veraendert_Melden(n.ue); break;
    case mdlNotizen::Ergebnis::Leer: Leere_Notiz_Loeschen_Fragen(); break;
    case mdlNotizen::Ergebnis::NichtVorhanden:
        hinweis(QStringLiteral("Kein Datensatz zur Korrektur vorhanden!"));
        break;
    default: {
        mNotizGesetzt = n.notiz;  // saved: a later pick loads again
        hinweis(QStringLiteral("Korrektur durchgeführt!"));
    }
    }
}

void frmWP_Notizen::Leere_Notiz_Loeschen_Fragen() {
    // An emptied note means its deletion only when the user says so.
    const QString ue = cmbUE->currentText(), tag = cmbTag->currentText();
    std::optional<QString> gespeichert;
    bool einheitDa = false;
    try {
        mdlAllgemein::Datenbank_Oeffnen();
        einheitDa = mdlNotizen::UE_Vorhanden(ue);
        gespeichert = mdlNotizen::WP_Notiz_Suchen(gehaltenerSchueler(), ue, tag);
        mdlAllgemein::Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        mdlAllgemein::Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(QStringLiteral("Die Notiz konnte nicht gelesen werden!"), e,
                                          plat::mb::Exclamation);
        return;
    }
    if (!einheitDa) return UE_Veraendert_Melden(ue);
    if (!gespeichert) return hinweis(QStringLiteral("Kein Datensatz zur Korrektur vorhanden!"));
    gMsgStil = QStringLiteral("36");
    gMsgTitel = QStringLiteral("Notiz löschen");
    gMsgText = QStringLiteral("Das Feld Notiz ist leer. Wollen Sie die Notiz (Unterrichtseinheit ") + ue +
               QStringLiteral(", Tag ") + tag + QStringLiteral(") löschen?");
    mdlAllgemein::Meldung_Anzeigen();
    if (gMsgAntwort != plat::mb::Yes) return;
    WP_Notiz_Loeschen();
}

void frmWP_Notizen::WP_Notiz_Loeschen() {
    const mdlNotizen::TagesplanNotiz n{gehaltenerSchueler(), cmbUE->currentText(), cmbTag->currentText(), QString()};
    // -1: the unit took another time meanwhile; nothing is deleted.
    int geloescht = 0;
    if (!schreiben(
            n.schuelerId, mdlNotizen::Vorhaben::Loeschen,
            [&] { geloescht = mdlNotizen::UE_Vorhanden(n.ue) ? mdlNotizen::WP_Notiz_Loeschen(n) : -1; },
            QStringLiteral("Löschung fehlgeschlagen!")))
        return;
    if (geloescht < 0) return UE_Veraendert_Melden(n.ue);
    notizSetzen(QString());  // the lookups of the emptied lists then load nothing over it
    cmbUE->setCurrentIndex(0);
    cmbTag->setCurrentIndex(0);
    hinweis(QStringLiteral("Notiz erfolgreich gelöscht!"));
}
