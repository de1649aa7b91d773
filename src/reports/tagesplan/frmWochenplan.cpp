#include "reports/tagesplan/frmWochenplan.h"

#include "platform/database.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "reports/DialogZustand.h"
#include "reports/Einheitenauswahl.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/tagesplan/TagesplanDaten.h"
#include "reports/tagesplan/mdlWochenplanTexte.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

#include <exception>

using plat::placeTwips;

namespace {

// What the dialog keeps for the whole run of the program, across closing and reopening.
struct Gedaechtnis {
    int tag = 0, stufe = 0, schluessel = 0;  // remembered list positions
    QString klasse;                          // the remembered class letter, found again by what it is
    QString angezeigterSchluessel;           // the key whose text the editor shows
    QString geladenerText;                   // that key's stored text when the editor loaded it (or last stored it)
    QString geladenerInhalt;  // the editor's content right after that, to tell whether the user changed it
};
Gedaechtnis& gedaechtnis() {
    static Gedaechtnis g;
    return g;
}

const QStringList kTage = {"MO", "DI", "MI", "DO", "FR"};
const QStringList kTagPaare = {"MO/DI", "MI/DO", "FR"};

// Refills a list and selects its first entry (the selection raises the box's handler once).
void fuellen(QComboBox* c, const QStringList& eintraege) {
    {
        const QSignalBlocker sperre(c);
        c->clear();
        c->addItems(eintraege);
        c->setCurrentIndex(-1);
    }
    if (!eintraege.isEmpty()) c->setCurrentIndex(0);
}

// Selects a remembered position when the list has it.
void waehlen(QComboBox* c, int pos) {
    if (pos >= 0 && pos < c->count()) c->setCurrentIndex(pos);
}

// Runs fn inside the one connection; false with a German message when the database fails.
template <class F> bool mitVerbindung(const QString& was, F&& fn) {
    try {
        mdlDatenAnzeigen::Verbindung v;
        fn();
        return true;
    } catch (const plat::DbError& e) {
        mdlFehler::Datenbankfehler_Melden(was, e);
        return false;
    }
}

// The class letters as the school has them now (empty, after the message, when the database fails).
QStringList klassenbuchstaben() {
    QStringList buchstaben;
    mitVerbindung(QStringLiteral("Die Klassen konnten nicht gelesen werden."),
                  [&] { buchstaben = Einheitenauswahl::Klassen_Lesen(true); });
    return buchstaben;
}

}  // namespace

frmWochenplan::frmWochenplan() {
    setObjectName(QStringLiteral("frmWochenplan"));
    setCaption(QStringLiteral("Tagesplan"));
    setFixedSize(plat::twips(8655), plat::twips(6380));

    frmAnzeige = new QGroupBox(QStringLiteral("ANZEIGE"), this);
    frmAnzeige->setObjectName(QStringLiteral("frmAnzeige"));
    placeTwips(frmAnzeige, 360, 360, 7935, 1455);
    frmText = new QGroupBox(QStringLiteral("ZUSATZ-TEXT TAGESPLAN"), this);
    frmText->setObjectName(QStringLiteral("frmText"));
    placeTwips(frmText, 360, 2040, 7935, 3135);

    struct Beschriftung {
        QLabel** label;
        const char* name;
        const char16_t* text;
        QWidget* in;
        int links, oben, breite;
    };
    QLabel* nach = nullptr;
    QLabel* seitenwechsel = nullptr;
    const Beschriftung beschriftungen[] = {
        {&lblTag, "lblTag", u"Tag:", frmAnzeige, 240, 525, 495},
        {&lblSchulstufe, "lblSchulstufe", u"Schulstufe:", frmAnzeige, 2040, 525, 1065},
        {&lblKlasse, "lblKlasse", u"Klasse:", frmAnzeige, 4260, 525, 660},
        {&nach, "", u"Nach", frmAnzeige, 4680, 1005, 495},
        {&seitenwechsel, "", u"Klasse(n) Seitenwechsel", frmAnzeige, 6240, 1005, 2055},
        {&lblKlasseText, "lblKlasseText", u"Text für Klasse: ", frmText, 240, 400, 1425},
    };
    for (const Beschriftung& b : beschriftungen) {
        *b.label = new QLabel(QString::fromUtf16(b.text), b.in);
        (*b.label)->setObjectName(QString::fromLatin1(b.name));
        placeTwips(*b.label, b.links, b.oben, b.breite, 255);
    }
    lblSeitenumbruch = {nach, seitenwechsel};
    plat::nameArray(lblSeitenumbruch, QStringLiteral("lblSeitenumbruch"));

    struct Liste {
        QComboBox** box;
        const char* name;
        QWidget* in;
        int links, oben, breite;
    };
    const Liste listen[] = {
        {&cmbTag, "cmbTag", frmAnzeige, 840, 480, 1095},
        {&cmbSchulstufe, "cmbSchulstufe", frmAnzeige, 3120, 480, 855},
        {&cmbKlasse, "cmbKlasse", frmAnzeige, 4920, 480, 975},
        {&cmbSeitenumbruch, "cmbSeitenumbruch", frmAnzeige, 5280, 915, 735},
        {&cmbKlasseText, "cmbKlasseText", frmText, 1680, 360, 975},
    };
    for (const Liste& l : listen) {
        *l.box = new QComboBox(l.in);
        (*l.box)->setObjectName(QString::fromLatin1(l.name));
        placeTwips(*l.box, l.links, l.oben, l.breite, 360);
        connect(*l.box, &QComboBox::currentIndexChanged, this, [this] { zustandUebernehmen(); });
    }
    chk2Tage = new QCheckBox(QStringLiteral("2 Tage / Blatt"), frmAnzeige);
    chk2Tage->setObjectName(QStringLiteral("chk2Tage"));
    placeTwips(chk2Tage, 6240, 480, 1635, 375);

    rtfTextWP = new QTextEdit(frmText);
    rtfTextWP->setObjectName(QStringLiteral("rtfTextWP"));
    rtfTextWP->setAcceptRichText(true);
    rtfTextWP->setTabChangesFocus(true);
    placeTwips(rtfTextWP, 120, 960, 7695, 1935);

    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    placeTwips(cmdBeenden, 480, 5520, 1815, 500);
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeTwips(cmdOK, 6360, 5520, 1815, 500);

    // Tab order: the choices of the upper frame row by row, then the text frame.
    setTabOrder(cmbKlasse, chk2Tage);
    setTabOrder(chk2Tage, cmbSeitenumbruch);
    connect(chk2Tage, &QCheckBox::toggled, this, [this] { chk2Tage_Click(); });
    connect(cmbKlasse, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbKlasse_Click();
    });
    connect(cmbKlasseText, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) cmbKlasseText_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
}

QString frmWochenplan::angezeigterSchluessel() { return gedaechtnis().angezeigterSchluessel; }
void frmWochenplan::Gedaechtnis_Zuruecksetzen() { gedaechtnis() = Gedaechtnis(); }

void frmWochenplan::Form_Load() {
    // The window comes in its design state; so does what the builders read of it.
    gDialogZustand.frmWochenplan = {};
}

void frmWochenplan::Form_Activate() {
    // A header text typed and not stored (left with BEENDEN, or kept at the program's end) stays in the editor
    // under its key: the refilled lists change no key of the editor, so nothing is stored or loaded over it.
    const bool getippt = Eingaben_Ungespeichert();
    mEditorHalten = getippt;
    const QStringList buchstaben = klassenbuchstaben();
    fuellen(cmbKlasse, buchstaben);
    if (buchstaben.isEmpty()) fuellen(cmbKlasseText, {});
    fuellen(cmbTag, kTage);
    fuellen(cmbSeitenumbruch, {"1", "2", "3", "4"});
    QStringList stufen{QStringLiteral("Alle")};
    for (int i = 1; i <= gAnzahlSchulstufen && static_cast<size_t>(i) < gSchulstufen.size(); ++i)
        stufen << gSchulstufen[static_cast<size_t>(i)];
    fuellen(cmbSchulstufe, stufen);
    chk2Tage->setChecked(false);

    const Gedaechtnis g = gedaechtnis();
    cmbTag->setCurrentIndex(g.tag > 0 && g.tag < cmbTag->count() ? g.tag : 0);
    cmbSchulstufe->setCurrentIndex(g.stufe > 0 && g.stufe < cmbSchulstufe->count() ? g.stufe : 0);
    // The class letter remembered, found by what it is; none where it is gone meanwhile (O K asks for one).
    if (!g.klasse.isEmpty()) {
        const int k = Einheitenauswahl::Klasse_Finden(cmbKlasse, g.klasse);
        cmbKlasse->setCurrentIndex(k);
        if (k < 0) cmbKlasseText->clear();
    }
    if (g.schluessel > 0) waehlen(cmbKlasseText, g.schluessel);
    if (getippt) schluesselZeigen(g.angezeigterSchluessel);
    mEditorHalten = false;
    Format_frmWochenplan();
    zustandUebernehmen();
}

bool frmWochenplan::QueryUnload(int unloadMode) {
    // The close box discards the editor: typed text goes only when the office says so.
    if (unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return true;
    IndexSpeichern();
    return false;
}

bool frmWochenplan::Eingaben_Ungespeichert() const {
    const Gedaechtnis& g = gedaechtnis();
    return !g.angezeigterSchluessel.isEmpty() && plat::documentToRtf(rtfTextWP->document()) != g.geladenerInhalt;
}

void frmWochenplan::Eingaben_Aufgeben() {
    // The editor shows again the text its key had when it was loaded (or last stored).
    Gedaechtnis& g = gedaechtnis();
    plat::rtfToDocument(g.geladenerText, rtfTextWP->document());
    g.geladenerInhalt = plat::documentToRtf(rtfTextWP->document());
}

void frmWochenplan::Form_Unload() {
    IndexSpeichern();
    // The editor goes with the window: its key is forgotten, so the next opening stores nothing over it.
    gedaechtnis().angezeigterSchluessel.clear();
    // What the builders read comes back to the design state with the window.
    gDialogZustand.frmWochenplan = {};
}

void frmWochenplan::zustandUebernehmen() {
    auto& z = gDialogZustand.frmWochenplan;
    z.chk2Tage = chk2Tage->isChecked();
    z.cmbTag = cmbTag->currentText();
    z.cmbSchulstufe = cmbSchulstufe->currentText();
    z.cmbKlasse = cmbKlasse->currentText();
    z.cmbSeitenumbruch = cmbSeitenumbruch->currentText();
}

void frmWochenplan::tageFuellen() { fuellen(cmbTag, chk2Tage->isChecked() ? kTagPaare : kTage); }

void frmWochenplan::chk2Tage_Click() {
    tageFuellen();
    zustandUebernehmen();
}

void frmWochenplan::cmbKlasse_Click() {
    const QString buchstabe = cmbKlasse->currentText();
    fuellen(cmbKlasseText, {"1" + buchstabe, "2" + buchstabe, "3" + buchstabe, "4" + buchstabe});
}

void frmWochenplan::klassenNeuAnbieten() {
    mEditorHalten = true;
    fuellen(cmbKlasse, klassenbuchstaben());
    schluesselZeigen(gedaechtnis().angezeigterSchluessel);
    mEditorHalten = false;
    zustandUebernehmen();
}

void frmWochenplan::schluesselZeigen(const QString& schluessel) {
    // The key is the level digit and the class letter ("2B").
    const int buchstabe = Einheitenauswahl::Klasse_Finden(cmbKlasse, schluessel.mid(1));
    cmbKlasse->setCurrentIndex(buchstabe);
    if (buchstabe >= 0) {
        cmbKlasseText->setCurrentIndex(Einheitenauswahl::Klasse_Finden(cmbKlasseText, schluessel));
        return;
    }
    // A key no longer offered (its class letter is gone) leaves both lists without a choice: O K asks for a
    // class, and choosing one asks before a text typed for the gone key is given up (cmbKlasseText_Click).
    cmbKlasseText->clear();
}

bool frmWochenplan::schluesselAngeboten(const QString& schluessel) const {
    return Einheitenauswahl::Klasse_Finden(cmbKlasse, schluessel.mid(1)) >= 0;
}

void frmWochenplan::schluesselZurueck() {
    mEditorHalten = true;
    const QString& schluessel = gedaechtnis().angezeigterSchluessel;
    if (schluessel.isEmpty())
        cmbKlasseText->setCurrentIndex(-1);
    else
        schluesselZeigen(schluessel);
    mEditorHalten = false;
    zustandUebernehmen();
}

void frmWochenplan::cmbKlasseText_Click() {
    if (mEditorHalten) return;
    Gedaechtnis& g = gedaechtnis();
    const QString neu = cmbKlasseText->currentText();
    // A key whose class letter the dialog no longer offers (deleted meanwhile) takes no text: a text typed for it
    // goes only when the office says so, and then nowhere.
    if (!g.angezeigterSchluessel.isEmpty() && !schluesselAngeboten(g.angezeigterSchluessel)) {
        if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
            schluesselZurueck();
            return;
        }
        g.angezeigterSchluessel.clear();
    }
    QString text;
    bool gespeichert = true;
    const bool ok = mitVerbindung(QStringLiteral("Der Text konnte nicht gespeichert werden."), [&] {
        if (!g.angezeigterSchluessel.isEmpty()) gespeichert = Text_WP_Speichern();
        if (gespeichert) text = mdlWochenplanTexte::Text_Lesen(neu);
    });
    if (!ok || !gespeichert) {
        // The editor keeps its text, and the lists show again the key the text belongs to.
        schluesselZurueck();
        return;
    }
    plat::rtfToDocument(text, rtfTextWP->document());
    g.angezeigterSchluessel = neu;
    g.geladenerText = text;
    g.geladenerInhalt = plat::documentToRtf(rtfTextWP->document());
}

bool frmWochenplan::Text_WP_Speichern() {
    Gedaechtnis& g = gedaechtnis();
    const QString schluessel = mOkLaeuft ? cmbKlasseText->currentText() : g.angezeigterSchluessel;
    if (schluessel.isEmpty()) return true;
    // A text the user did not change is not stored: it would put back over a text that another
    // workstation stored meanwhile the one this editor loaded.
    const QString inhalt = plat::documentToRtf(rtfTextWP->document());
    if (inhalt == g.geladenerInhalt) return true;
    const QString rtf = mdlAllgemein::RTF_Umlaute_Ersetzen(inhalt);
    const bool leer = rtfTextWP->toPlainText().trimmed().isEmpty();
    using mdlWochenplanTexte::Speicherung;
    if (mdlWochenplanTexte::Text_Speichern(schluessel, rtf, leer, g.geladenerText) == Speicherung::AnderswoGeaendert) {
        const int antwort = plat::MsgBox(
            QStringLiteral("Der Text für Klasse ") + schluessel +
                QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert. Soll er durch Ihren Text "
                               "ersetzt werden?\r\n\r\nBei Nein wird nichts gespeichert, und Ihr Text bleibt im "
                               "Editor stehen."),
            plat::mb::YesNo | plat::mb::Question | plat::mb::DefaultButton2);
        if (antwort != plat::mb::Yes) return false;
        mdlWochenplanTexte::Text_Speichern(schluessel, rtf, leer);
    }
    // What the key reads now (a key held twice keeps an emptied text as its first row's).
    g.geladenerText = mdlWochenplanTexte::Text_Lesen(schluessel);
    g.geladenerInhalt = inhalt;
    return true;
}

void frmWochenplan::cmdOK_Click() {
    zustandUebernehmen();
    if (cmbKlasse->currentIndex() < 0) {
        plat::MsgBox(QStringLiteral("Bitte wählen Sie eine Klasse aus."), plat::mb::Exclamation);
        return;
    }
    // A class letter another workstation deleted since the dialog offered it: no text is stored and no plan made; the
    // letters are offered anew, the editor keeps its text.
    const QString buchstabe = cmbKlasse->currentText();
    bool vorhanden = true;
    if (!mitVerbindung(QStringLiteral("Die Klassen konnten nicht gelesen werden."),
                       [&] { vorhanden = Einheitenauswahl::Klasse_Vorhanden(buchstabe, true); }))
        return;
    if (!vorhanden) {
        plat::MsgBox(Einheitenauswahl::Meldung_Klasse_Fehlt(buchstabe), plat::mb::Exclamation);
        klassenNeuAnbieten();
        return;
    }
    // The text is stored first: when the user keeps a text stored elsewhere meanwhile, no plan is made and
    // the dialog stays as it is. A failure is reported by the viewer's opener like one of the plan.
    mOkLaeuft = true;
    bool gespeichert = true;
    std::exception_ptr fehler;
    try {
        mdlDatenAnzeigen::Verbindung v;
        gespeichert = Text_WP_Speichern();
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!gespeichert) {
        mOkLaeuft = false;
        return;
    }
    // The editor's text now belongs to the chosen key.
    if (!fehler) gedaechtnis().angezeigterSchluessel = cmbKlasseText->currentText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool klassenplan = gModusWochenplan;
    const bool ok = Bericht_Anzeigen([klassenplan, &fehler] {
        gListenNr = klassenplan ? 8 : 9;
        if (fehler) std::rethrow_exception(fehler);
        mdlDatenAnzeigen::Verbindung v;
        if (klassenplan) TagesplanDaten::Alle_Zeiten_feststellen(gDialogZustand.frmWochenplan.cmbTag);
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        if (klassenplan)
            TagesplanDaten::Wochenplan_Klasse_Daten();
        else if (gDialogZustand.frmWochenplan.chk2Tage)
            TagesplanDaten::Tagesplan_2Tage_Daten();
        else
            TagesplanDaten::Tagesplan_Daten();
    });
    mOkLaeuft = false;
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    IndexSpeichern();
    hide();
}

void frmWochenplan::cmdBeenden_Click() {
    IndexSpeichern();
    hide();
}

void frmWochenplan::Format_frmWochenplan() {
    if (gModusWochenplan) return;
    // The day plan: the page-break row stays hidden, "2 Tage / Blatt" is offered.
    setFixedSize(plat::twips(8655), plat::twips(6380));
    placeTwips(frmAnzeige, 360, 360, 7935, 1500);
    placeTwips(cmdBeenden, 480, 5520, 1815, 500);
    placeTwips(cmdOK, 6360, 5520, 1815, 500);
    for (QLabel* l : lblSeitenumbruch) l->setVisible(false);
    cmbSeitenumbruch->setVisible(false);
    chk2Tage->setVisible(true);
}

void frmWochenplan::IndexSpeichern() {
    Gedaechtnis& g = gedaechtnis();
    g.tag = cmbTag->currentIndex();
    g.stufe = cmbSchulstufe->currentIndex();
    g.klasse = cmbKlasse->currentText();
    g.schluessel = cmbKlasseText->currentIndex();
}
