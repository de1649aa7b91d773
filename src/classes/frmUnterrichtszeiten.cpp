/*
 * Edits the start and end times of lessons per class and day. Each activation reads every row with
 * Klassen_Zeiten_Lesen into Zeilen and fills the list. A click reads one row again into the four
 * time boxes and keeps it as DatensatzID and Gewaehlt; OK checks the boxes, writes them through
 * Unterrichtszeiten_Schreiben and reloads the list. A stored "00:00" is shown as an empty box or
 * an empty list cell. Gewaehlt carries the row as it was read into the write, and a result of 0 is
 * reported as a change made on another workstation. The "?" menu shows an explanation in
 * frmMsgBox.
 */
#include "classes/frmUnterrichtszeiten.h"

#include "classes/Steuerelemente.h"
#include "classes/frmMsgBox.h"
#include "classes/mdlKlassenDaten.h"
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlSortierenListView.h"
#include "shell/uhrzeit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace klassenfenster;

namespace {
const QString kNull = QStringLiteral("00:00");
// Only the exact text "00:00" turns into an empty display; any other time, such as "07:45", is
// shown unchanged.
QString anzeige(const QString& zeit) { return zeit == kNull ? QString() : zeit; }
}  // namespace

frmUnterrichtszeiten::frmUnterrichtszeiten() {
    setObjectName(QStringLiteral("frmUnterrichtszeiten"));
    setCaption(QStringLiteral("Unterrichtszeiten"));
    mnuErlaeuterung = menuBar()->addAction(QStringLiteral("?"));
    mnuErlaeuterung->setObjectName(QStringLiteral("mnuErlaeuterung"));
    connect(mnuErlaeuterung, &QAction::triggered, this, [this] { mnuErlaeuterung_Click(); });

    // The central widget holds every control below the menu bar; the window height at the end adds
    // the menu bar's own height.
    auto* f = new QWidget;
    f->setObjectName(QStringLiteral("Flaeche"));
    setCentralWidget(f);

    frmAnzeige = rahmen(f, "frmAnzeige", QString(), 120, 60, 7560, 5400);
    lvwKlasse = neu<plat::ListView>(frmAnzeige, "lvwKlasse", 90, 90, 7380, 5220);

    frmKlasse_Tag = rahmen(f, "frmKlasse_Tag", QStringLiteral("KLASSE / TAG"), 7800, 60, 3120, 1560);
    lblKlasse = label(frmKlasse_Tag, "lblKlasse", QStringLiteral("Klasse"), 240, 480, 900);
    txtKlasse = textbox(frmKlasse_Tag, "txtKlasse", 1200, 440, 1680);
    lblTag = label(frmKlasse_Tag, "lblTag", QStringLiteral("Tag"), 240, 980, 900);
    txtTag = textbox(frmKlasse_Tag, "txtTag", 1200, 940, 1680);
    // Klasse and Tag cannot be typed into; they are filled only from the chosen row and say which
    // row OK will write.
    txtKlasse->setReadOnly(true);
    txtTag->setReadOnly(true);

    Frame1 = rahmen(f, "Frame1", QStringLiteral("VORMITTAG"), 7800, 1980, 3120, 1560);
    frmNachmittag = rahmen(f, "frmNachmittag", QStringLiteral("NACHMITTAG"), 7800, 3900, 3120, 1560);
    // Index 0 is the afternoon frame and index 1 the morning frame, so Label1(0) and
    // lblUnterrichtsende(0) end up in NACHMITTAG.
    QGroupBox* rahmenVonElement[2] = {frmNachmittag, Frame1};
    const char* beginnName[2] = {"Label1(0)", "Label1(1)"};
    const char* endeName[2] = {"lblUnterrichtsende(0)", "lblUnterrichtsende(1)"};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = label(rahmenVonElement[i], beginnName[i], QStringLiteral("Beginn"), 240, 480, 900);
        lblUnterrichtsende[i] = label(rahmenVonElement[i], endeName[i], QStringLiteral("Ende"), 240, 980, 900);
    }
    txtUnterrichtsbeginn = textbox(Frame1, "txtUnterrichtsbeginn", 1200, 440, 1080);
    txtUnterrichtsende = textbox(Frame1, "txtUnterrichtsende", 1200, 940, 1080);
    txtUnterrichtsbeginnNM = textbox(frmNachmittag, "txtUnterrichtsbeginnNM", 1200, 440, 1080);
    txtUnterrichtsendeNM = textbox(frmNachmittag, "txtUnterrichtsendeNM", 1200, 940, 1080);
    // Zeitfelder's order (morning begin, morning end, afternoon begin, afternoon end) matches the
    // index order of zeiten, Zeitfeldnamen and list columns 3 to 6.
    for (QLineEdit* t : Zeitfelder()) AllesMarkierenBeiFokus(t);
    m_gesetzt.setControls({txtUnterrichtsbeginn, txtUnterrichtsende, txtUnterrichtsbeginnNM, txtUnterrichtsendeNM});

    cmdBeenden = knopf(f, "cmdBeenden", QStringLiteral("BEENDEN"), 120, 5640, 1800);
    cmdOK = knopf(f, "cmdOK", QStringLiteral("O K"), 9120, 5640, 1800);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    connect(lvwKlasse, &plat::ListView::columnClicked, this, [this](int c) { lvwKlasse_ColumnClick(c); });
    connect(lvwKlasse, &plat::ListView::itemClicked1, this, [this](int i) { lvwKlasse_ItemClick(i); });
    for (QLineEdit* t :
         {txtKlasse, txtTag, txtUnterrichtsbeginn, txtUnterrichtsende, txtUnterrichtsbeginnNM, txtUnterrichtsendeNM})
        connect(t, &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });

    resize(plat::twips(11040), plat::twips(6240) + menuBar()->sizeHint().height());
    Bildschirmmitte(this);
}

std::array<QLineEdit*, 4> frmUnterrichtszeiten::Zeitfelder() const {
    return {txtUnterrichtsbeginn, txtUnterrichtsende, txtUnterrichtsbeginnNM, txtUnterrichtsendeNM};
}

void frmUnterrichtszeiten::Form_Activate() {
    try {
        // The connection is held only for the read; a database error is reported, and the list is
        // still built from whatever Zeilen then holds.
        Verbindung v;
        Unterrichtsende_DatenEinlesen();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
    }
    Unterrichtsende_DatenAnzeigen();
    // OK is set again as the default button on every activation.
    cmdOK->setDefault(true);
}

void frmUnterrichtszeiten::Unterrichtsende_DatenEinlesen() {
    Sanduhr s(this);
    // The list items and Zeilen are emptied before the read, so a failed read leaves no old rows.
    lvwKlasse->clearItems();
    Zeilen.clear();
    for (const mdlKlassenDaten::KlassenZeile& z : mdlKlassenDaten::Klassen_Zeiten_Lesen())
        Zeilen.push_back({QString::number(z.id), z.klasse, z.tag, z.zeiten});
}

void frmUnterrichtszeiten::Unterrichtsende_DatenAnzeigen() {
    Liste_Einrichten(*lvwKlasse);
    lvwKlasse->addColumnHeader(QStringLiteral("ID"), 6, Qt::AlignLeft);
    lvwKlasse->addColumnHeader(QStringLiteral("Klasse"), 1000, Qt::AlignCenter);
    lvwKlasse->addColumnHeader(QStringLiteral("Tag"), 800, Qt::AlignLeft);
    for (const char* h : {"Beginn-VM", "Ende-VM", "Beginn-NM", "Ende-NM"})
        lvwKlasse->addColumnHeader(QString::fromLatin1(h), 1200, Qt::AlignCenter);
    for (const Zeile& z : Zeilen) {
        const std::int64_t id = ItemID(z.id);
        const int i = lvwKlasse->addItem(ItemSchluessel(id), ItemText(id));
        lvwKlasse->setSubItem(i, 1, z.klasse);
        lvwKlasse->setSubItem(i, 2, z.tag);
        // Columns 3 to 6 get the four times in Zeitfelder order, with "00:00" shown empty.
        for (int k = 0; k < 4; ++k) lvwKlasse->setSubItem(i, 3 + k, anzeige(z.zeiten[static_cast<size_t>(k)]));
    }
}

void frmUnterrichtszeiten::lvwKlasse_ItemClick(int index) {
    // List indexes start at 1; clicks outside 1 to itemCount are ignored.
    if (index < 1 || index > lvwKlasse->itemCount()) return;
    // The row's times would replace what was typed: asked first; Nein keeps the times and the row chosen before.
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        // DatensatzID 0 means no row was chosen before, so index 0 is passed instead of a key
        // lookup.
        lvwKlasse->selectIndex(DatensatzID > 0 ? lvwKlasse->indexOfKey(ItemSchluessel(DatensatzID)) : 0);
        return;
    }
    DatensatzID = ItemID(lvwKlasse->itemText(index));
    // The remembered row is emptied before the read, so Gewaehlt never keeps a row other than the
    // one just clicked.
    Gewaehlt = {};
    try {
        Verbindung v;
        const auto zeile = mdlKlassenDaten::Klassen_Zeile_Lesen(DatensatzID);
        if (!zeile) {
            // Resetting the ID to 0 makes a later OK refuse to write until another row is chosen.
            DatensatzID = 0;
            plat::MsgBox(QStringLiteral("Diese Zeile ist nicht mehr vorhanden."));
            return;
        }
        Gewaehlt = *zeile;
        txtKlasse->setText(zeile->klasse);
        for (int k = 0; k < 4; ++k)
            Zeitfelder()[static_cast<size_t>(k)]->setText(anzeige(zeile->zeiten[static_cast<size_t>(k)]));
        txtTag->setText(zeile->tag);
        // The filled boxes are recorded as the window's own content, not as typed input.
        m_gesetzt.keep();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Lesen, e);
        return;
    }
    txtUnterrichtsbeginn->setFocus();
}

const std::array<QString, 4>& frmUnterrichtszeiten::Zeitfeldnamen() {
    // The names follow Zeitfelder's order; the checks and messages pick a box's name by the same
    // index.
    static const std::array<QString, 4> namen{QStringLiteral("Beginn Vormittag"), QStringLiteral("Ende Vormittag"),
                                              QStringLiteral("Beginn Nachmittag"), QStringLiteral("Ende Nachmittag")};
    return namen;
}

QString frmUnterrichtszeiten::Meldung_Ende_Vor_Beginn(const std::vector<mdlKlassenDaten::VerkehrtesPaar>& verkehrt) {
    QString m = QStringLiteral("Das Ende des Unterrichts muss nach seinem Beginn liegen:");
    for (const mdlKlassenDaten::VerkehrtesPaar& p : verkehrt)
        m += QStringLiteral("\nim Feld „%1“ steht %2, im Feld „%3“ %4.")
                 .arg(Zeitfeldnamen()[static_cast<size_t>(2 * p.paar)], p.beginn,
                      Zeitfeldnamen()[static_cast<size_t>(2 * p.paar + 1)], p.ende);
    return m + QStringLiteral("\nBitte korrigieren Sie Ihre Eingabe.");
}

void frmUnterrichtszeiten::cmdOK_Click() {
    // The columns hold a time of day: 24:00 has no place there.
    std::vector<uhrzeit::Falsch> falsch;
    for (size_t k = 0; k < 4; ++k) {
        QLineEdit* t = Zeitfelder()[k];
        // An empty box is accepted; any other text must be a time no later than 23:59.
        const bool gut = t->text().isEmpty() || uhrzeit::Pruefen(t->text(), uhrzeit::Obergrenze::Bis2359);
        Hintergrund_Setzen(t, gut ? FarbeWeiss : FarbeFehler);
        if (!gut) falsch.push_back({t->text(), Zeitfeldnamen()[k]});
    }
    // ZeitOK records whether the boxes passed the checks of this OK.
    ZeitOK = falsch.empty();
    if (!ZeitOK) {
        plat::MsgBox(uhrzeit::Meldung(falsch, uhrzeit::Obergrenze::Bis2359));
        return;
    }
    // The lessons of the morning and of the afternoon end after they begin.
    std::array<QString, 4> texte;
    for (size_t k = 0; k < 4; ++k) texte[k] = Zeitfelder()[k]->text();
    // Each returned pair names the half of the day whose end does not come after its begin; both
    // boxes of that pair are marked below.
    const auto verkehrt = mdlKlassenDaten::Ende_Nicht_Nach_Beginn(texte);
    if (!verkehrt.empty()) {
        ZeitOK = false;
        for (const mdlKlassenDaten::VerkehrtesPaar& p : verkehrt)
            for (size_t k : {static_cast<size_t>(2 * p.paar), static_cast<size_t>(2 * p.paar + 1)})
                Hintergrund_Setzen(Zeitfelder()[k], FarbeFehler);
        plat::MsgBox(Meldung_Ende_Vor_Beginn(verkehrt));
        return;
    }
    // Without a chosen row nothing could be written: the user is told, and the typed times stay.
    if (DatensatzID == 0) {
        plat::MsgBox(
            QStringLiteral("Bitte wählen Sie zuerst in der Liste die Klasse und den Tag aus, deren "
                           "Unterrichtszeiten gespeichert werden sollen."));
        return;
    }
    try {
        Verbindung v;
        // A result greater than 0 means the row was written; 0 means the row read no longer
        // matched what is stored.
        const bool gespeichert = UnterrichtsBeginnEnde_Daten_Uebergeben() > 0;
        if (gespeichert) {
            // The boxes are emptied only after a successful write; after a refused write the typed
            // times stay and still count as unsaved.
            for (QLineEdit* t : Zeitfelder()) t->clear();
            m_gesetzt.keep();
        } else {
            Inzwischen_Geaendert_Melden(QStringLiteral("Die Unterrichtszeiten der Klasse ") + Gewaehlt.klasse +
                                            QStringLiteral(" am Tag ") + Gewaehlt.tag + QStringLiteral(" wurden"),
                                        Aktion::Speichern);
        }
        // In both cases the class, the day and the chosen row are dropped and the list is read
        // again, so the row must be chosen afresh.
        for (QLineEdit* t : {txtKlasse, txtTag}) t->clear();
        DatensatzID = 0;
        Gewaehlt = {};
        Unterrichtsende_DatenEinlesen();
    } catch (const plat::DbError& e) {
        Datenbankfehler_Melden(Aktion::Speichern, e);
        return;
    }
    Unterrichtsende_DatenAnzeigen();
}

int frmUnterrichtszeiten::UnterrichtsBeginnEnde_Daten_Uebergeben() {
    mdlKlassenDaten::UnterrichtszeitEingabe e;
    // The write gets the chosen ID, the row as it was read, and the four box texts in Zeitfelder
    // order; it returns the count the caller tests.
    e.id = DatensatzID;
    e.gelesen = Gewaehlt;
    for (int k = 0; k < 4; ++k) e.zeiten[static_cast<size_t>(k)] = Zeitfelder()[static_cast<size_t>(k)]->text();
    return mdlKlassenDaten::Unterrichtszeiten_Schreiben(e);
}

void frmUnterrichtszeiten::cmdBeenden_Click() {
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    // The window is hidden, not destroyed.
    hide();
}

bool frmUnterrichtszeiten::QueryUnload(int unloadMode) {
    // True keeps the window open; only unload mode 0 asks, and any other mode closes without
    // asking.
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmUnterrichtszeiten::lvwKlasse_ColumnClick(int column) {
    const QString kopf = lvwKlasse->columnHeaderText(column);
    // Columns are told apart by header text: Klasse and Tag sort with the last argument 0, the
    // four time columns with 1, and a click on ID does nothing.
    if (kopf == QLatin1String("Klasse") || kopf == QLatin1String("Tag"))
        SortiereListView(column, *lvwKlasse, 0);
    else if (kopf != QLatin1String("ID"))
        SortiereListView(column, *lvwKlasse, 1);
}

QString frmUnterrichtszeiten::Erlaeuterung() {
    // Each piece with the number of line breaks after it.
    struct Stueck {
        const char* text;
        int umbrueche;
    };
    static const Stueck stuecke[] = {
        {"Tragen Sie hier BEGINN und ENDE des Unterrichts je Klasse ein.", 2},
        {"Diese Daten werden für die Überprüfung von Zeitüberschneidungen der Unterrichtszeiten zu "
         "Betreuungszeiten verwendet. ",
         2},
        {"Folgende Varianten sind möglich:", 2},
        {"1. Unterricht nur Vormittag: Betreuung (Mensa, Lernzeit oder Arbeitsgruppe) nur im Anschluss an den "
         "Unterricht:",
         1},
        {"Es wird nur das Unterrichtsende für den Vormittag benötigt!", 2},
        {"2. Unterricht nur Vormittag: Betreuung vor und nach dem Unterricht:", 1},
        {"Es wird der Unterrichtsbeginn und das Unterrichtsende für den Vormittag benötigt!", 2},
        {"3. Unterricht am Vormittag und Nachmittag", 1},
        {"Es werden Unterrichtsbeginn und Unterrichtsende für den Vormittag und den Nachmittag benötigt!", 0},
    };
    QString t;
    for (const Stueck& s : stuecke) t += QString::fromUtf8(s.text) + QStringLiteral("\r\n").repeated(s.umbrueche);
    return t;
}

void frmUnterrichtszeiten::mnuErlaeuterung_Click() {
    // The shared message window gets the explanation text and is shown and raised above other
    // windows.
    frmMsgBox* m = plat::form<frmMsgBox>();
    m->lblMsgBox->setText(Erlaeuterung());
    m->show();
    m->raise();
}
