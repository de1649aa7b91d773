/*
 * The program's main window: it builds the menu bar and a start area with a left-hand panel of
 * eight clickable labels, and Form_Load runs the start-up. The start-up reads the database folder
 * from a settings file, checks that the database file exists and can be written, then updates the
 * schema and reads the start values through Start_Datenbank, retrying while another workstation
 * holds the database. If any step fails, Datenbank_Fehlt_Anzeigen switches off the menus and
 * buttons, and only the settings and info stay usable. Each menu entry and button runs through
 * sicher, so an error it does not handle becomes a German message. The openers set shared globals
 * (gModus…, gListenNr, gME_LZ_Listenart) and the target window's Tag, and several first ask
 * Neue_Oeffnung_Erlaubt so that unsaved input is not overwritten; closing defers to a requested
 * end while a nested loop runs.
 */
#include "app/frmStart.h"

#include "app/app.h"
#include "app/mdlLayout.h"
#include "backup/mdlDatensicherung.h"
#include "classes/frmBaustein.h"
#include "classes/frmKlassenNeuLoeschen.h"
#include "classes/frmUnterrichtseinheiten.h"
#include "classes/frmUnterrichtszeiten.h"
#include "import/frmExcelInfo.h"
#include "import/mdlExcelImport.h"
#include "notes/frmWP_Notizen.h"
#include "platform/database.h"
#include "platform/ending.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/valuetext.h"
#include "pupils/frmSchuelerIn.h"
#include "pupils/mdlSchuelerDaten.h"
#include "reports/ag/ListeAG.h"
#include "reports/ag/frmAG_Anzeigen.h"
#include "reports/bausteine/ListeBausteine.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/listentexte/frmListentext.h"
#include "reports/mdlDatenAnzeigen.h"
#include "reports/mensa/frmME_LZ_Anzeigen.h"
#include "reports/mensa/mdlListeMensa.h"
#include "reports/notizen/ListeNotizen.h"
#include "reports/notizen/frmListeNotizen.h"
#include "reports/schueler/Schuelerlisten.h"
#include "reports/schueler/frmDialog.h"
#include "reports/statistik/Statistik.h"
#include "reports/statistik/frmME_Individuell.h"
#include "reports/statistik/frmME_jeSchueler.h"
#include "reports/tagesplan/TagesplanHTML.h"
#include "reports/tagesplan/ZeitUeberschneidungen.h"
#include "reports/tagesplan/frmWochenplan.h"
#include "schema/mdlDatenbank.h"
#include "schema/mdlVers111.h"
#include "settings/frmEinstellungen.h"
#include "settings/mdlEinstellungen.h"
#include "shell/frmInfo.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/mdlFileOpenSave.h"
#include "shell/version.h"
#include "units/frmBelegungsplan_ME_LZ.h"
#include "units/frmKlassenZuweisung.h"
#include "units/frmME_LZ_AG.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>

#include <functional>
#include <optional>

using namespace mdlAllgemein;

namespace {

// The line break used in message texts; two in a row give an empty line between paragraphs.
const QString kCRLF = QStringLiteral("\r\n");

// The lines of a settings file. The program writes it in the ANSI code page; a file saved by an
// editor in UTF-8 (with or without its byte order mark) is read as UTF-8, so that a folder with
// umlauts survives. std::nullopt when the file cannot be read.
std::optional<QStringList> einstellungenLesen(const QString& pfad) {
    QFile f(pfad);
    // A file that cannot be opened gives std::nullopt; the caller turns that into a message and
    // leaves gDBPfad untouched.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    // An error during the read counts as unreadable too, so a partly read file never supplies a
    // path.
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    QString text = plat::decodeText(bytes);
    // CRLF is replaced first and lone CR second, so a Windows line end becomes one break, not two:
    // "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // A final line end leaves an empty last part, which is dropped: "x\n" splits to ["x", ""] and
    // gives ["x"]. An empty file splits to [""] and gives an empty list.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty()) zeilen.removeLast();
    return zeilen;
}

// Runs the action of a menu entry or start button. An error that the action does not handle itself
// is shown as a German message; the program goes on.
void sicher(const std::function<void()>& aktion) {
    try {
        // The action runs synchronously inside the try, so anything it throws is caught here
        // rather than by the menu or label that triggered it.
        aktion();
    } catch (const std::exception& e) {
        // A standard exception passes its detail on, so that Fehler_Melden can log and show it.
        velmora::Fehler_Melden(&e);
    } catch (...) {
        // Anything else is reported as an unknown error (nullptr).
        velmora::Fehler_Melden(nullptr);
    }
}

// Shows a window that other code may have loaded hidden; its activation runs again.
void zeigen(QWidget* w) {
    // The three steps are needed for a window that is already visible behind others: show alone
    // would leave it there, while raise and activateWindow bring it to the front and give it the
    // focus.
    w->show();
    w->raise();
    w->activateWindow();
}

// The pupil window may be opened anew: it is not loaded, or the user gives up the input it holds.
bool schuelerfensterFrei() {
    // isLoaded is asked first, so a pupil window that does not exist counts as free without being
    // created through plat::form just to be asked.
    return !plat::isLoaded<frmSchuelerIn>() || plat::form<frmSchuelerIn>()->Neue_Oeffnung_Erlaubt();
}

}  // namespace

// ---- StartButton ----

StartButton::StartButton(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // The label never takes keyboard focus, so a click on it leaves the focus in whatever window
    // had it.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void StartButton::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // A click counts only for the left button, only on an enabled label (Datenbank_Fehlt_Anzeigen
    // disables them), and only when the release lands inside the label. Pressing and then dragging
    // off the label cancels it.
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// ---- The window ----

frmStart::frmStart() {
    setCaption(QStringLiteral("Velmora"));
    // The other windows open below this window's menu bar.
    plat::setMainWindow(this);
    // Inner area 16695 x 10740 twips, centred on the screen.
    int left = 0, top = 0;
    // With no primary screen, left and top stay 0 and the window opens in the top-left corner.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        // The screen centre is converted to twips and half the inner size is subtracted. With a
        // centre at 12000 twips, left = 12000 - 8347 = 3653; the integer halving of 16695 gives
        // 8347.
        left = plat::toTwips(g.center().x()) - 16695 / 2;
        top = plat::toTwips(g.center().y()) - 10740 / 2;
    }
    // A screen narrower than the window would give a negative origin: with a centre at 6000 twips,
    // left = 6000 - 8347 becomes 0, so the menu bar stays reachable.
    setTwipsGeometry(std::max(0, left), std::max(0, top), 16695, 10740);
    // Both builders must run before Form_Load, because Datenbank_Fehlt_Anzeigen and
    // Start_Datenbank reach the menu actions, buttons and lblVersion they create.
    buildMenus();
    buildStartPicture();
    // A class created anywhere (classes window, pupil store) shows at once in the classes window's list;
    // registered once, after whatever was registered before.
    static const bool angemeldet = [] {
        // The previous handler is captured by value and called first, so the handlers registered
        // before this one keep working.
        KlassenGeaendert = [vorher = KlassenGeaendert] {
            if (vorher) vorher();
            // Only a classes window that is already loaded is refreshed; one that was never opened
            // is not created for this.
            if (plat::isLoaded<frmKlassenNeuLoeschen>()) plat::form<frmKlassenNeuLoeschen>()->Liste_Fuellen();
        };
        return true;
    }();
    (void)angemeldet;
}

// The left panel follows the start area's height and keeps its own width, so it always reaches the
// bottom edge.
void Startflaeche::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // leiste is null until buildStartPicture sets it, so a resize before then does nothing.
    if (leiste) leiste->resize(leiste->width(), height());
}

void frmStart::buildStartPicture() {
    auto* flaeche = new Startflaeche(this);
    setCentralWidget(flaeche);

    // Frame1 is the left-hand panel holding the start buttons: 2900 twips wide and the full inner
    // height of 10740 twips.
    Frame1 = new QFrame(flaeche);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    plat::placeTwips(Frame1, 0, 0, 2900, 10740);
    // Handing the panel to the start area lets Startflaeche::resizeEvent stretch it when the
    // window grows.
    flaeche->leiste = Frame1;

    // One row per start button: the member pointer that receives the button, its object name, its
    // caption and the member function it runs.
    struct Knopf {
        StartButton** ziel;
        const char* name;
        const char16_t* caption;
        void (frmStart::*aktion)();
    };
    const Knopf knoepfe[] = {
        {&SchuelerNeu, "SchuelerNeu", u"Schüler Neu", &frmStart::Schueler_Neu_Aufrufen},
        {&SchuelerKorrektur, "SchuelerKorrektur", u"Schüler Korrektur", &frmStart::Schueler_Korrektur_Aufrufen},
        {&SchuelerLoeschen, "SchuelerLoeschen", u"Schüler Löschen", &frmStart::Schueler_Loeschen_Aufrufen},
        {&ListeSchueler, "ListeSchueler", u"Liste Schüler", &frmStart::Schuelerliste_Aufrufen},
        {&Liste_Arbeitsgruppe, "Liste_Arbeitsgruppe", u"Liste Arbeitsgruppe", &frmStart::Liste_AG_Aufrufen},
        {&Liste_Tagesplan, "Liste_Tagesplan", u"Liste Tagesplan", &frmStart::Tagesplan_Aufrufen},
        {&Belegug_Mensa, "Belegug_Mensa", u"Belegung Mensa", &frmStart::Belegug_Mensa_Click},
        {&Belegug_Lernzeit, "Belegug_Lernzeit", u"Belegung Lernzeit", &frmStart::Belegug_Lernzeit_Click},
    };
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(9.75);
    schrift.setBold(true);
    // The buttons start at 600 twips and are 700 apart, so the eighth sits at 600 + 7 × 700 =
    // 5500.
    int oben = 600;
    for (const Knopf& k : knoepfe) {
        // Each button is a child of Frame1, so it moves and is deleted with the panel.
        auto* b = new StartButton(QString::fromUtf16(k.caption), Frame1);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setFont(schrift);
        plat::placeTwips(b, 240, oben, 2420, 375);
        // The member function pointer is copied into the connection, and the call goes through
        // sicher, so a failing action shows a message and the window stays usable.
        connect(b, &StartButton::clicked, this, [this, aktion = k.aktion] { sicher([&] { (this->*aktion)(); }); });
        *k.ziel = b;
        // A separator is drawn below every button except the last, at oben < 5500, which gives
        // seven lines. The first lies at 600 + 510 = 1110, between the first button's bottom edge
        // at 975 and the second button at 1300.
        if (oben < 5500) {
            auto* linie = new QFrame(Frame1);
            linie->setFrameShape(QFrame::HLine);
            plat::placeTwips(linie, 120, oben + 510, 2660, 30);
        }
        oben += 700;
    }

    // The logo is a text label in a large bold font, centred in the free area to the right of the
    // panel.
    imgLogo1 = new QLabel(flaeche);
    imgLogo1->setObjectName(QStringLiteral("imgLogo1"));
    imgLogo1->setAlignment(Qt::AlignCenter);
    QFont logo(QStringLiteral("Arial"));
    logo.setPointSize(36);
    logo.setBold(true);
    imgLogo1->setFont(logo);
    imgLogo1->setText(QStringLiteral("VELMORA"));
    plat::placeTwips(imgLogo1, 6345, 3000, 6000, 1500);

    // lblVersion stays empty until Start_Datenbank writes the version into it. A failed start
    // clears it again, so a version shows only when the database could be used.
    lblVersion = new QLabel(flaeche);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    plat::placeTwips(lblVersion, 6345, 4800, 6000, 375);
}

void frmStart::buildMenus() {
    QMenuBar* bar = menuBar();
    // A menu with a sub-menu: its action carries the menu.
    auto oben = [&](const char16_t* caption, const char* name) {
        QMenu* m = bar->addMenu(QString::fromUtf16(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m->menuAction();
    };
    // eltern must be an action that carries a menu, which means one returned by oben or unter; its
    // menu receives the new sub-menu.
    auto unter = [&](QAction* eltern, const char16_t* caption, const char* name) {
        QMenu* m = eltern->menu()->addMenu(QString::fromUtf16(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m->menuAction();
    };
    // An empty aktion gives an entry with no connection; only the two switched-off backup entries
    // are built that way.
    auto eintrag = [&](QAction* eltern, const char16_t* caption, const char* name, std::function<void()> aktion) {
        QAction* a = eltern->menu()->addAction(QString::fromUtf16(caption));
        a->setObjectName(QString::fromLatin1(name));
        // The std::function is copied into the connection, so the temporary passed to eintrag may
        // end; each call runs through sicher.
        if (aktion) connect(a, &QAction::triggered, this, [aktion] { sicher(aktion); });
        return a;
    };

    // 1. Datei
    mnuDatei = oben(u"&Datei", "mnuDatei");
    mnuImport = unter(mnuDatei, u"&Import", "mnuImport");
    mnuExcelDaten = eintrag(mnuImport, u"&Excel Daten", "mnuExcelDaten", [this] { mnuExcelDaten_Click(); });
    mnuSicherung = unter(mnuDatei, u"&Sicherung", "mnuSicherung");
    // No action here: this entry and the next carry no handler and are switched off at the end of
    // buildMenus.
    mnuDatensicherungErstellen = eintrag(mnuSicherung, u"&Datensicherung erstellen", "mnuDatensicherungErstellen", {});
    mnuDatenWiederherstellen = eintrag(mnuSicherung, u"&Daten wiederherstellen", "mnuDatenWiederherstellen", {});
    // The working backup entries: creating a backup and restoring one
    // (mnuDatenTXTwiederherstellen_Click).
    mnuDatensicherungTXTerstellen = eintrag(mnuSicherung, u"&Datensicherung erstellen", "mnuDatensicherungTXTerstellen",
                                            [this] { mnuDatensicherungTXTerstellen_Click(); });
    mnuDatenTXTwiederherstellen = eintrag(mnuSicherung, u"&Daten wiederherstellen", "mnuDatenTXTwiederherstellen",
                                          [this] { mnuDatenTXTwiederherstellen_Click(); });
    mnuBeenden = eintrag(mnuDatei, u"&Beenden", "mnuBeenden", [this] { mnuBeenden_Click(); });

    // 2. Bearbeiten
    mnuBearbeiten = oben(u"&Bearbeiten", "mnuBearbeiten");
    mnuSchuelerIn = unter(mnuBearbeiten, u"&SchülerIn", "mnuSchuelerIn");
    mnuSchuelerIn_Neu = eintrag(mnuSchuelerIn, u"&Neu", "mnuSchuelerIn_Neu", [this] { Schueler_Neu_Aufrufen(); });
    mnuSchuelerIn_Korrektur =
        eintrag(mnuSchuelerIn, u"&Korrektur", "mnuSchuelerIn_Korrektur", [this] { Schueler_Korrektur_Aufrufen(); });
    mnuSchuelerIn_Loeschen =
        eintrag(mnuSchuelerIn, u"&Löschen", "mnuSchuelerIn_Loeschen", [this] { Schueler_Loeschen_Aufrufen(); });
    mnuSchuelerInAktivieren =
        eintrag(mnuSchuelerIn, u"&Aktivieren", "mnuSchuelerInAktivieren", [this] { mnuSchuelerInAktivieren_Click(); });

    mnuMensa = unter(mnuBearbeiten, u"&Mensa", "mnuMensa");
    // The tag selects the mode of the shared unit editor frmME_LZ_AG and the second text becomes
    // its caption; see mnuUnit_Click.
    mnuMensaNeu = eintrag(mnuMensa, u"&Neu", "mnuMensaNeu",
                          [this] { mnuUnit_Click(QStringLiteral("MensaNeu"), QStringLiteral("MENSA NEU")); });
    mnuMensaKorrektur = eintrag(mnuMensa, u"&Korrektur", "mnuMensaKorrektur", [this] {
        mnuUnit_Click(QStringLiteral("MensaKorrektur"), QStringLiteral("MENSA KORREKTUR"));
    });
    mnuMensaLoeschen = eintrag(mnuMensa, u"&Löschen", "mnuMensaLoeschen", [this] {
        mnuUnit_Click(QStringLiteral("MensaLöschen"), QStringLiteral("MENSA LÖSCHEN"));
    });
    mnuBelegungplanME = eintrag(mnuMensa, u"Belegungsplan", "mnuBelegungplanME", [this] { mnuBelegungplanME_Click(); });

    mnuLernzeit = unter(mnuBearbeiten, u"&Lernzeit", "mnuLernzeit");
    mnuLernzeitNeu = eintrag(mnuLernzeit, u"&Neu", "mnuLernzeitNeu",
                             [this] { mnuUnit_Click(QStringLiteral("LernzeitNeu"), QStringLiteral("LERNZEIT NEU")); });
    mnuLernzeitKorrektur = eintrag(mnuLernzeit, u"&Korrektur", "mnuLernzeitKorrektur", [this] {
        mnuUnit_Click(QStringLiteral("LernzeitKorrektur"), QStringLiteral("LERNZEIT KORREKTUR"));
    });
    mnuLernzeitLoeschen = eintrag(mnuLernzeit, u"&Löschen", "mnuLernzeitLoeschen", [this] {
        mnuUnit_Click(QStringLiteral("LernzeitLöschen"), QStringLiteral("LERNZEIT LÖSCHEN"));
    });
    mnuBelegungsplanLZ =
        eintrag(mnuLernzeit, u"Belegungsplan", "mnuBelegungsplanLZ", [this] { mnuBelegungsplanLZ_Click(); });

    mnuArbeitsgruppen = unter(mnuBearbeiten, u"Arbeitsgruppen", "mnuArbeitsgruppen");
    mnuArbeitsgruppenNeu = eintrag(mnuArbeitsgruppen, u"&Neu", "mnuArbeitsgruppenNeu", [this] {
        mnuUnit_Click(QStringLiteral("ArbeitsgruppeNeu"), QStringLiteral("ARBEITSGRUPPE NEU"));
    });
    mnuArbeitsgruppenKorrektur = eintrag(mnuArbeitsgruppen, u"&Korrektur", "mnuArbeitsgruppenKorrektur", [this] {
        mnuUnit_Click(QStringLiteral("ArbeitsgruppeKorrektur"), QStringLiteral("ARBEITSGRUPPE KORREKTUR"));
    });
    mnuArbeitsgruppenLoeschen = eintrag(mnuArbeitsgruppen, u"&Löschen", "mnuArbeitsgruppenLoeschen", [this] {
        mnuUnit_Click(QStringLiteral("ArbeitsgruppeLöschen"), QStringLiteral("ARBEITSGRUPPE LÖSCHEN"));
    });

    mnuKlasse = unter(mnuBearbeiten, u"Klasse", "mnuKlasse");
    mnuKlasseNeuLoeschen =
        eintrag(mnuKlasse, u"Neu/Löschen", "mnuKlasseNeuLoeschen", [this] { mnuKlasseNeuLoeschen_Click(); });
    mnuUnterrichtBeginnEnde = eintrag(mnuKlasse, u"&Unterricht Beginn / Ende", "mnuUnterrichtBeginnEnde",
                                      [this] { mnuUnterrichtBeginnEnde_Click(); });
    mnuKlassen_Zuweisung = unter(mnuKlasse, u"&Zuweisung", "mnuKlassen_Zuweisung");
    // The same pattern for the class assignment window: the tag names the kind of unit, the text
    // becomes the caption.
    mnuZuweisungMensa = eintrag(mnuKlassen_Zuweisung, u"&Mensa", "mnuZuweisungMensa", [this] {
        mnuZuweisung_Click(QStringLiteral("Mensa"), QStringLiteral("Klassen-Zuweisung MENSA"));
    });
    mnuZuweisungLernzeiten = eintrag(mnuKlassen_Zuweisung, u"&Lernzeiten", "mnuZuweisungLernzeiten", [this] {
        mnuZuweisung_Click(QStringLiteral("Lernzeit"), QStringLiteral("Klassen-Zuweisung LERNZEIT"));
    });
    mnuZuweisungArbeitsgruppen =
        eintrag(mnuKlassen_Zuweisung, u"&Arbeitsgruppen", "mnuZuweisungArbeitsgruppen", [this] {
            mnuZuweisung_Click(QStringLiteral("Arbeitsgruppe"), QStringLiteral("Klassen-Zuweisung ARBEITSGRUPPE"));
        });

    mnuListentexte = unter(mnuBearbeiten, u"&Listentexte", "mnuListentexte");
    // The list text window gets only a tag; mnuListentext_Click sets it without asking first.
    mnuListentextMensa = eintrag(mnuListentexte, u"&Mensa", "mnuListentextMensa",
                                 [this] { mnuListentext_Click(QStringLiteral("Mensa")); });
    mnuListentextLernzeit = eintrag(mnuListentexte, u"&Lernzeit", "mnuListentextLernzeit",
                                    [this] { mnuListentext_Click(QStringLiteral("Lernzeit")); });
    mnuListentextArbeitsgruppe = eintrag(mnuListentexte, u"&Arbeitsgruppe", "mnuListentextArbeitsgruppe",
                                         [this] { mnuListentext_Click(QStringLiteral("Arbeitsgruppe")); });

    mnuWP_Notizen = unter(mnuBearbeiten, u"&Tagesplan Notizen", "mnuWP_Notizen");
    mnuWP_Notizen_Neu =
        eintrag(mnuWP_Notizen, u"&Neu", "mnuWP_Notizen_Neu", [this] { mnuWP_Notizen_Click(QStringLiteral("Neu")); });
    mnuWP_Notizen_Korrektur = eintrag(mnuWP_Notizen, u"&Korrektur", "mnuWP_Notizen_Korrektur",
                                      [this] { mnuWP_Notizen_Click(QStringLiteral("Korrektur")); });
    mnuWP_Notizen_Loeschen = eintrag(mnuWP_Notizen, u"&Löschen", "mnuWP_Notizen_Loeschen",
                                     [this] { mnuWP_Notizen_Click(QStringLiteral("Löschen")); });

    mnuUnterrichts_Einheiten = unter(mnuBearbeiten, u"&Unterrichtseinheiten", "mnuUnterrichts_Einheiten");
    mnuUnterrichtsEinheiten_Neu = eintrag(mnuUnterrichts_Einheiten, u"&Neu", "mnuUnterrichtsEinheiten_Neu",
                                          [this] { mnuUnterrichtsEinheiten_Click(0); });
    mnuUnterrichtsEinheiten_Korrektur =
        eintrag(mnuUnterrichts_Einheiten, u"&Korrektur", "mnuUnterrichtsEinheiten_Korrektur",
                [this] { mnuUnterrichtsEinheiten_Click(1); });
    mnuUnterrichtsEinheiten_Loeschen =
        eintrag(mnuUnterrichts_Einheiten, u"&Löschen", "mnuUnterrichtsEinheiten_Loeschen",
                [this] { mnuUnterrichtsEinheiten_Click(2); });

    mnuBaustein = unter(mnuBearbeiten, u"&Baustein", "mnuBaustein");
    mnuBausteinNeu =
        eintrag(mnuBaustein, u"&Neu", "mnuBausteinNeu", [this] { mnuBaustein_Click(QStringLiteral("Neu")); });
    mnuBausteinKorrektur = eintrag(mnuBaustein, u"&Korrektur", "mnuBausteinKorrektur",
                                   [this] { mnuBaustein_Click(QStringLiteral("Korrektur")); });
    mnuBausteinLoeschen = eintrag(mnuBaustein, u"&Löschen", "mnuBausteinLoeschen",
                                  [this] { mnuBaustein_Click(QStringLiteral("Löschen")); });

    // 3. Listen
    mnuListen = oben(u"&Listen", "mnuListen");
    mnuListeSchueler = unter(mnuListen, u"&Schüler", "mnuListeSchueler");
    mnuListeSchuelerErweiterteListe = eintrag(mnuListeSchueler, u"&Erweiterte Liste", "mnuListeSchuelerErweiterteListe",
                                              [this] { Schuelerliste_Aufrufen(); });
    mnuListeSchuelerNamensliste =
        eintrag(mnuListeSchueler, u"&Namensliste", "mnuListeSchuelerNamensliste", [this] { Namensliste_Aufrufen(); });
    mnuListeNeueSchueler =
        eintrag(mnuListeSchueler, u"&Neue Schüler", "mnuListeNeueSchueler", [this] { mnuListeNeueSchueler_Click(); });
    mnuListeNicht_OG_Schueler = eintrag(mnuListeSchueler, u"&Nicht OG Schüler", "mnuListeNicht_OG_Schueler",
                                        [this] { mnuListeNicht_OG_Schueler_Click(); });

    mnuListeMensa = unter(mnuListen, u"&Mensa", "mnuListeMensa");
    mnuListeMensaKlasse = eintrag(mnuListeMensa, u"&Klasse", "mnuListeMensaKlasse", [this] {
        // The layout number is set before the call because Liste_ME_LZ_Aufrufen reads
        // gME_LZ_Listenart to decide whether the dialog may switch. Klasse sets 3, Klassen
        // gruppiert sets 1 and the unit list sets 2.
        gME_LZ_Listenart = 3;
        Liste_Mensa_Aufrufen();
    });
    mnuListeMensaKlassenGruppiert =
        eintrag(mnuListeMensa, u"&Klassen gruppiert", "mnuListeMensaKlassenGruppiert", [this] {
            gME_LZ_Listenart = 1;
            Liste_Mensa_Aufrufen();
        });
    mnuListeMensaEinheit = eintrag(mnuListeMensa, u"&Mensa Einheit", "mnuListeMensaEinheit", [this] {
        gME_LZ_Listenart = 2;
        Liste_Mensa_Aufrufen();
    });
    mnuListeMensaNachKlasse = eintrag(mnuListeMensa, u"&Mensa nach Klasse", "mnuListeMensaNachKlasse",
                                      [this] { mnuListeMensaNachKlasse_Click(); });
    mnuMensaIndividuell =
        eintrag(mnuListeMensa, u"&Mensa Individuell", "mnuMensaIndividuell", [this] { mnuMensaIndividuell_Click(); });

    mnuListeLernzeit = unter(mnuListen, u"&Lernzeit", "mnuListeLernzeit");
    mnuListeLernzeitKlasse = eintrag(mnuListeLernzeit, u"&Klasse", "mnuListeLernzeitKlasse", [this] {
        // The study-time lists use the same layout numbers as the canteen lists: 3, then 1, then
        // 2.
        gME_LZ_Listenart = 3;
        Liste_Lernzeit_Aufrufen();
    });
    mnuListeLernzeitKlassenGruppiert =
        eintrag(mnuListeLernzeit, u"&Klassen gruppiert", "mnuListeLernzeitKlassenGruppiert", [this] {
            gME_LZ_Listenart = 1;
            Liste_Lernzeit_Aufrufen();
        });
    mnuListeLernzeit_Lernzeiten = eintrag(mnuListeLernzeit, u"&Lernzeiten", "mnuListeLernzeit_Lernzeiten", [this] {
        gME_LZ_Listenart = 2;
        Liste_Lernzeit_Aufrufen();
    });

    mnuListeArbeitsgruppen =
        eintrag(mnuListen, u"&Arbeitsgruppen", "mnuListeArbeitsgruppen", [this] { Liste_AG_Aufrufen(); });
    mnuTagesplan = eintrag(mnuListen, u"&Tagesplan", "mnuTagesplan", [this] { Tagesplan_Aufrufen(); });
    mnuNotizen = unter(mnuListen, u"&Notizen", "mnuNotizen");
    mnuListen_ME_LZ_AG = eintrag(mnuNotizen, u"&ME LZ AG", "mnuListen_ME_LZ_AG",
                                 [this] { mnuListeNotizen_Click(QStringLiteral("ME_LZ_AG")); });
    mnuNotizenTP =
        eintrag(mnuNotizen, u"&Tagesplan", "mnuNotizenTP", [this] { mnuListeNotizen_Click(QStringLiteral("TP")); });
    mnuListeUnterrichtszeiten = eintrag(mnuListen, u"&Unterrichtszeiten", "mnuListeUnterrichtszeiten",
                                        [this] { mnuListeUnterrichtszeiten_Click(); });
    mnuZeitueberschneidungen = eintrag(mnuListen, u"&Zeitüberschneidungen", "mnuZeitueberschneidungen",
                                       [this] { mnuZeitueberschneidungen_Click(); });
    mnuListeBausteine = eintrag(mnuListen, u"&Bausteine", "mnuListeBausteine", [this] { mnuListeBausteine_Click(); });

    // 4. Berichte
    mnuBerichte = oben(u"&Berichte", "mnuBerichte");
    mnuBerichtMensa = unter(mnuBerichte, u"&Mensa", "mnuBerichtMensa");
    mnuBerichtMensaGesamt =
        eintrag(mnuBerichtMensa, u"&Gesamt", "mnuBerichtMensaGesamt", [this] { mnuBerichtMensaGesamt_Click(); });
    mnuBerichtMensaAnzahlJeKlasse = eintrag(mnuBerichtMensa, u"&Anzahl je Klasse", "mnuBerichtMensaAnzahlJeKlasse",
                                            [this] { mnuBerichtMensaAnzahlJeKlasse_Click(); });
    mnuBelegungME = eintrag(mnuBerichtMensa, u"Belegung", "mnuBelegungME", [this] { mnuBelegungME_Click(); });
    mnuBerichtLernzeit = unter(mnuBerichte, u"&Lernzeit", "mnuBerichtLernzeit");
    mnuBerichtLernzeitGesamt = eintrag(mnuBerichtLernzeit, u"&Gesamt", "mnuBerichtLernzeitGesamt",
                                       [this] { mnuBerichtLernzeitGesamt_Click(); });
    mnuBerichtLernzeitNachKlassen = eintrag(mnuBerichtLernzeit, u"&Nach Klassen", "mnuBerichtLernzeitNachKlassen",
                                            [this] { mnuBerichtLernzeitNachKlassen_Click(); });
    mnuBelegungLZ = eintrag(mnuBerichtLernzeit, u"&Belegung", "mnuBelegungLZ", [this] { mnuBelegungLZ_Click(); });
    mnuBerichtArbeitsgruppen = unter(mnuBerichte, u"&Arbeitsgruppen", "mnuBerichtArbeitsgruppen");
    mnuBerichtArbeitsgruppenGesamt = eintrag(mnuBerichtArbeitsgruppen, u"&Gesamt", "mnuBerichtArbeitsgruppenGesamt",
                                             [this] { mnuBerichtArbeitsgruppenGesamt_Click(); });

    // 5. Schulanfänger
    mnuSchulanfaenger = oben(u"&Schulanfänger", "mnuSchulanfaenger");
    mnuSchulanfaenger_Neu =
        eintrag(mnuSchulanfaenger, u"&Neu", "mnuSchulanfaenger_Neu", [this] { mnuSchulanfaenger_Click(0); });
    mnuSchulanaenger_Korrektur =
        eintrag(mnuSchulanfaenger, u"&Korrektur", "mnuSchulanaenger_Korrektur", [this] { mnuSchulanfaenger_Click(1); });
    mnuSchulanfaenger_Loeschen =
        eintrag(mnuSchulanfaenger, u"&Löschen", "mnuSchulanfaenger_Loeschen", [this] { mnuSchulanfaenger_Click(2); });
    mnuSchulanfaenger_Liste =
        eintrag(mnuSchulanfaenger, u"&Liste", "mnuSchulanfaenger_Liste", [this] { mnuSchulanfaenger_Liste_Click(); });

    // 6. Extras
    mnuExtras = oben(u"&Extras", "mnuExtras");
    mnuWechselSchuljahr =
        eintrag(mnuExtras, u"&Wechsel Schuljahr", "mnuWechselSchuljahr", [this] { mnuWechselSchuljahr_Click(); });
    mnuEinstellungen = eintrag(mnuExtras, u"Einstellungen", "mnuEinstellungen", [this] { mnuEinstellungen_Click(); });

    // 7. Admin
    frmAdmin = oben(u"&Admin", "frmAdmin");
    mnuAdminDatenbankAktualsieren =
        eintrag(frmAdmin, u"&Datenbank für Version 1.1.x aktualisieren", "mnuAdminDatenbankAktualsieren",
                [this] { mnuAdminDatenbankAktualsieren_Click(); });

    // 8. ?
    mnuFragezeichen = oben(u"?", "mnuFragezeichen");
    mnuInfoDatenImport =
        eintrag(mnuFragezeichen, u"& Hinweis Import", "mnuInfoDatenImport", [this] { mnuInfoDatenImport_Click(); });
    mnuInfo = eintrag(mnuFragezeichen, u"&Info", "mnuInfo", [this] { mnuInfo_Click(); });

    // Switched off in the design; nothing switches them on.
    for (QAction* a : {mnuDatensicherungErstellen, mnuDatenWiederherstellen, mnuListentexte,
                       mnuListeSchuelerNamensliste, frmAdmin, mnuInfoDatenImport})
        a->setEnabled(false);
}

// ---- Start-up ----

void frmStart::Form_Load() {
    // The flag is set for the whole start-up and cleared only at the end of a Start_Datenbank that
    // succeeds; every early return or failure leaves it set.
    gProgrammStart = true;
    // The report families' writers, by report code.
    ListeBausteine::Registrieren();
    ListeAG::Registrieren();
    ListeNotizen::Registrieren();
    ListeMensa::Registrieren();
    Schuelerlisten::Registrieren();
    Statistik::Registrieren();
    ListeTagesplan::Registrieren();
    gPCName = ComputerName_Ermitteln();
    // The ProgramData folder must exist before DB_Pfad_auslesen_LFW_C, which may write the
    // settings file into it.
    Check_Folder_ProgramData();
    DB_Pfad_auslesen_LFW_C();

    // A folder not given in full (".", "daten") would mean whatever folder the program was started in.
    if (QDir::isRelativePath(gDBPfad)) {
        // The message names the path as it was read, so the user can see what to correct.
        plat::MsgBox(QStringLiteral("Der Datenbankpfad \"%1\" ist nicht vollständig. Bitte korrigieren Sie unter "
                                    "EXTRAS -> EINSTELLUNGEN den Datenbankpfad!")
                         .arg(gDBPfad),
                     plat::mb::Critical, QStringLiteral("Velmora"));
        // The start-up stops here; the menus stay off until the program is started again with a
        // corrected path.
        Datenbank_Fehlt_Anzeigen();
        return;
    }

    // The database file is looked for under the folder read above (gDBPfad), through
    // Datenbankdatei().
    if (!Datei_Vorhanden(Datenbankdatei())) {
        // The folder that was searched, after the notice, and into the log for whoever looks after the program.
        const QString pfad = QFileInfo(Datenbankdatei()).absolutePath();
        const QString ordner = QDir::toNativeSeparators(pfad);
        const QString gesucht = QStringLiteral("Gesucht wurde im Ordner „%1“.").arg(ordner);
        // The log tells the two cases apart: the folder exists but the file is missing from it, or
        // the folder itself is missing.
        mdlFehler::Fehlerprotokoll_Schreiben(
            QStringLiteral("Die Datenbank KORVIS_Daten.mdb wurde nicht gefunden. ") + gesucht,
            QFileInfo(pfad).isDir() ? QStringLiteral("Den Ordner gibt es, die Datei fehlt darin.")
                                    : QStringLiteral("Den Ordner gibt es nicht."));
        plat::MsgBox(QStringLiteral("Datenbank ***KORVIS_Daten.mdb*** wurde nicht gefunden. Bitte korrigieren Sie "
                                    "unter EXTRAS -> EINSTELLUNGEN den Datenbankpfad!") +
                         kCRLF + kCRLF + gesucht,
                     plat::mb::OKOnly, QStringLiteral("Velmora"));
        Datenbank_Fehlt_Anzeigen();
        return;
    }

    // Every pupil the program loads takes a record lock: a database that cannot be written is said
    // now, not at the first lock.
    const QFileInfo datei(Datenbankdatei());
    // Both the file and its folder must be writable. A writable file in a read-only folder is
    // refused as well, with the same message.
    if (!datei.isWritable() || !QFileInfo(datei.absolutePath()).isWritable()) {
        plat::MsgBox(QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(Datenbankdatei()) +
                         QStringLiteral(" ist schreibgeschützt: Die Datei oder ihr Ordner darf von diesem Arbeitsplatz "
                                        "aus nicht geändert werden.") +
                         kCRLF + kCRLF +
                         QStringLiteral("Bitte lassen Sie die Schreibrechte einrichten oder korrigieren Sie unter "
                                        "EXTRAS -> EINSTELLUNGEN den Datenbankpfad!"),
                     plat::mb::Critical, QStringLiteral("Velmora"));
        Datenbank_Fehlt_Anzeigen();
        return;
    }

    // The loop repeats only when the user chooses Retry on a busy database; success and every
    // other error leave it through return.
    for (;;) {
        try {
            // A start that succeeds returns at once; anything thrown on the way, from the schema
            // update to the start values, ends up in the handler below.
            Start_Datenbank();
            return;
        } catch (const std::exception& e) {
            // The connection that was half opened is closed first, so that a retry starts from a
            // clean state and a failed start holds nothing open.
            Datenbank_Schliessen();
            // Only a plat::DbError can report busy or full; any other exception leaves db null and
            // is treated as an unusable database.
            const auto* db = dynamic_cast<const plat::DbError*>(&e);
            if (db && db->busy()) {
                // Another workstation is writing (a save, the school-year change): no fault of the path.
                mdlFehler::Fehlerprotokoll_Schreiben(QStringLiteral("Start: die Datenbank ist belegt."), db->detail());
                const int antwort = plat::MsgBox(
                    QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(Datenbankdatei()) +
                        QStringLiteral(" wird gerade von einem anderen Arbeitsplatz benutzt (zum Beispiel beim "
                                       "Speichern oder beim Wechsel des Schuljahres).") +
                        kCRLF + kCRLF +
                        QStringLiteral("Mit \"Wiederholen\" versucht das Programm es noch einmal. Mit \"Abbrechen\" "
                                       "bleiben die Menüs gesperrt, bis das Programm neu gestartet wird."),
                    plat::mb::RetryCancel | plat::mb::Exclamation, QStringLiteral("Velmora"));
                // Retry goes through the whole of Start_Datenbank again, conversions included.
                if (antwort == plat::mb::Retry) continue;
                // Cancel clears the version and switches the menus off, as for a missing database,
                // with no hint about the path.
                lblVersion->clear();
                Datenbank_Fehlt_Anzeigen();
                return;
            }
            // The database cannot be used: the program stays in the state of a missing database, so
            // that the folder can be corrected in the settings. A full disk is no fault of the folder: the
            // message says what to do there instead.
            lblVersion->clear();
            const QString satz = QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(Datenbankdatei()) +
                                 QStringLiteral(" kann nicht verwendet werden.");
            // The error is logged, and the text returned for the message starts with satz.
            QString text = mdlFehler::Datenbankfehler_Protokollieren(satz, e);
            // The hint about the path is added for non-database errors and for every database
            // error except a full disk. Example: a DbError with full() set gives only the logged
            // text, without the settings hint.
            if (!db || !db->full())
                text += kCRLF + kCRLF +
                        QStringLiteral("Bitte korrigieren Sie unter EXTRAS -> EINSTELLUNGEN den Datenbankpfad!");
            plat::MsgBox(text, plat::mb::Critical, QStringLiteral("Velmora"));
            Datenbank_Fehlt_Anzeigen();
            return;
        }
    }
}

void frmStart::Start_Datenbank() {
    // Schema maintenance and the one-time conversions it asks for, on the connection it leaves open.
    mdlDatenbank::Datenbank_Aktualisieren();
    // Each conversion runs only when its flag is set.
    if (gKonvWP_Notiz) mdlDatenbank::Notizen_Konvertieren_SCH_WP();
    if (gKonvGV) mdlDatenbank::GV_Daten_Konvertieren();
    if (gKonvGR6_GR7) mdlDatenbank::Spalten_GR6_GR7_Anlegen();
    if (gKonvBeitraege) mdlDatenbank::Beitraege_Konvertieren();
    if (gKonvKategorieKontakte) mdlDatenbank::KategorieKontakte_Anlegen();

    // plat::form gives the pupil window, which from here on exists hidden; Startwerte_Einlesen
    // relies on this when it sets chkZUe.
    plat::form<frmSchuelerIn>()->SchuelerIn_GR_Combos_Breite();
    mdlLayout::Layout_Festlegen();
    // The version is shown only once the schema update and the conversions have succeeded; an
    // exception before this leaves the label empty.
    lblVersion->setText(QStringLiteral("Version   ") + velmora::versionText());

    Startwerte_Einlesen();

    // The GR6/GR7 data is taken over after the start values are read, on a connection of its own
    // that is closed again at once.
    if (gKonvGR6_GR7) {
        Datenbank_Oeffnen();
        mdlDatenbank::GR6_GR7_Daten_Uebernehmen();
        Datenbank_Schliessen();
    }
    // Reached only when every step above succeeded; it marks the start-up as over.
    gProgrammStart = false;
}

void frmStart::Startwerte_Einlesen() {
    // The classes are read, and the optional-field switches when the settings window is not
    // loaded, on one connection. The name formats and the check switch are read on a second one.
    Datenbank_Oeffnen();
    Klassenlisten_Einlesen();
    // The settings window, loaded hidden, shows the optional-field switches. A window loaded already reads the
    // store at its next activation, or keeps what was typed into it.
    if (!plat::isLoaded<frmEinstellungen>()) mdlEinstellungen::SchuelerZusatz_Einlesen();
    Datenbank_Schliessen();
    Datenbank_Oeffnen();

    // Name formats per list kind, entries 1 to 3; an entry without its row stays empty.
    const char16_t* const zeilen[] = {u"Name_Liste_ME_LZ", u"Name_Liste_AG", u"Name_Wochenplan"};
    // Entries 1 to 3 are filled; entry 0 is never touched. For example, i = 2 reads the row
    // "Name_Liste_AG" into gNamensKuerzung[2] and gNamensFolge[2].
    for (int i = 1; i <= 3; ++i) {
        // Both entries are cleared first, so a missing row gives empty values instead of those of
        // an earlier read, such as the one before a restore.
        gNamensKuerzung[static_cast<size_t>(i)].clear();
        gNamensFolge[static_cast<size_t>(i)].clear();
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT Feld, NameKurz, NameZuerst FROM Einstellungen WHERE Feld=?"),
                        {QString::fromUtf16(zeilen[i - 1])});
        if (!rs.empty()) {
            // Column 0 is Feld, used only for the match; column 1 is NameKurz and column 2 is
            // NameZuerst.
            gNamensKuerzung[static_cast<size_t>(i)] = rs.at(0, 1).toString();
            gNamensFolge[static_cast<size_t>(i)] = rs.at(0, 2).toString();
        }
    }

    // The live time-overlap check: on when Grösse is 1 (as text or as number).
    const plat::Recordset rs = gConn.query(QStringLiteral("SELECT Feld, Grösse FROM Einstellungen WHERE Feld=?"),
                                           {QStringLiteral("Ü-Zeitüberschneidung")});
    // A missing row, a null value or a Boolean value leaves the check off.
    bool pruefen = false;
    if (!rs.empty()) {
        const plat::Value& v = rs.at(0, 1);
        // A text value is read as a German number, so "1" turns the check on and "2" leaves it
        // off; a number value must be exactly 1.0.
        if (v.type() == plat::Value::Type::Text)
            pruefen = plat::parseGermanNumber(v.toString()) == std::optional<double>(1.0);
        else if (!v.isNull() && v.type() != plat::Value::Type::Boolean)
            pruefen = v.toDouble() == 1.0;
    }
    // The connection is closed before the window is touched, so nothing below holds it open.
    Datenbank_Schliessen();
    // The pupil window's switch shows the setting it was read from: nothing is written back.
    {
        // chkZUe is reached through plat::form; the pupil window was already created by
        // Start_Datenbank.
        QCheckBox* schalter = plat::form<frmSchuelerIn>()->chkZUe;
        // The blocker keeps the switch's own handlers silent while it is set, so reading the
        // setting does not trigger whatever a user's click would do.
        const QSignalBlocker still(schalter);
        schalter->setChecked(pruefen);
    }
    // The global that the time-overlap check reads, set only after the switch.
    gZeitUeberschneidungPruefen = pruefen;
}

void frmStart::Datenbank_Fehlt_Anzeigen() {
    // The flag records that the program runs without a usable database.
    m_datenbankFehlt = true;
    // Datei, Bearbeiten, Listen, Berichte, Schulanfänger, the Unterrichtseinheiten sub-menu, the
    // overlap list and the school-year change are switched off. Extras → Einstellungen and the ?
    // menu stay, so the path can still be corrected.
    for (QAction* a : {mnuDatei, mnuBearbeiten, mnuListen, mnuBerichte, mnuSchulanfaenger, mnuUnterrichts_Einheiten,
                       mnuZeitueberschneidungen, mnuWechselSchuljahr})
        a->setEnabled(false);
    // All eight start buttons are switched off too; StartButton emits clicked only while enabled.
    for (StartButton* b : {SchuelerNeu, SchuelerKorrektur, SchuelerLoeschen, ListeSchueler, Liste_Arbeitsgruppe,
                           Liste_Tagesplan, Belegug_Mensa, Belegug_Lernzeit})
        b->setEnabled(false);
}

void frmStart::Check_Folder_ProgramData() {
    const QString ordner = plat::programDataDir();
    // mkdir creates only the last level. When the parent is missing nothing is created, and the
    // later write of the settings file there shows its message.
    if (!QFileInfo(ordner).isDir()) QDir().mkdir(ordner);  // this level only
}

void frmStart::DB_Pfad_auslesen_LFW_C() {
    // The file in ProgramData is looked at first, then the one in the program's folder.
    const QString erste = plat::joinPath(plat::programDataDir(), QStringLiteral("einstellungen.txt"));
    const QString zweite = plat::joinPath(Programmordner(), QStringLiteral("einstellungen.txt"));

    auto lesen = [](const QString& datei) {
        const auto zeilen = einstellungenLesen(datei);
        if (!zeilen) {
            plat::MsgBox(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht gelesen werden."),
                         plat::mb::Critical, QStringLiteral("Velmora"));
            return false;
        }
        for (const QString& z : *zeilen) {
            // Both separators are accepted, and the 14 characters of "Datenbankpfad" plus the
            // separator are cut off: "Datenbankpfad=D:\Schule" gives "D:\Schule". When several
            // lines match, the last one wins; with none, gDBPfad keeps the value it had.
            if (z.startsWith(QLatin1String("Datenbankpfad;")) || z.startsWith(QLatin1String("Datenbankpfad=")))
                gDBPfad = z.mid(14);
        }
        return true;
    };
    auto schreiben = [&](const QString& zeile) {
        // A failed write is only reported; the path already read is still used for this run.
        if (!plat::writeLines(erste, {zeile}))
            plat::MsgBox(QStringLiteral("Die Datei ") + erste + QStringLiteral(" kann nicht geschrieben werden."),
                         plat::mb::Critical, QStringLiteral("Velmora"));
    };

    if (Datei_Vorhanden(erste)) {
        // The result is not needed here: an unreadable file has already shown its message, and
        // gDBPfad keeps the value it had.
        lesen(erste);
    } else if (Datei_Vorhanden(zweite)) {
        // A file that cannot be read is not copied: an empty folder in ProgramData would hide the
        // program folder's file at every later start.
        if (lesen(zweite)) schreiben(QStringLiteral("Datenbankpfad;") + gDBPfad);
    } else {
        // With neither file present, the default root becomes the path and is written with "="
        // into ProgramData.
        gDBPfad = plat::velmoraRoot();
        schreiben(QStringLiteral("Datenbankpfad=") + gDBPfad);
    }
}

// The folder choice is passed on to mdlFileOpenSave, with this window as the dialog's parent.
QString frmStart::BrowseForFolder(const QString& title) { return mdlFileOpenSave::Ordner_Auswaehlen(this, title); }

// ---- Exit ----

bool frmStart::QueryUnload(int unloadMode) {
    // The close box asks first when a window holds input not yet saved; Nein keeps the program running.
    if (unloadMode == 0 && !m_ohneRueckfrage && !Beenden_Bestaetigen()) return true;
    // Returning true keeps the window open; the end has been requested and happens once the nested
    // loops have returned.
    if (Beenden_Spaeter()) return true;
    // The guard exists for the whole unloading of the windows and is released on every way out of
    // this scope.
    const plat::EndUnderWay ende;
    // Every window is unloaded first; returning false then lets the main window close, which ends
    // the main loop in runProgram.
    Alle_Formulare_Entladen();
    return false;
}

// The menu's end always asks about unsaved input first, then follows the same path as the close
// box.
void frmStart::mnuBeenden_Click() {
    if (!Beenden_Bestaetigen()) return;
    if (Beenden_Spaeter()) return;
    const plat::EndUnderWay ende;
    Alle_Formulare_Entladen();
}

bool frmStart::Beenden_Spaeter() {
    // Inside a box, a dialog or a wait (a print being prepared) the windows cannot go yet: the end is requested,
    // the loops return, and the program's end unloads them.
    if (!plat::insideNestedLoop()) return false;
    plat::requestEnd();
    return true;
}

void frmStart::Beenden_Ohne_Rueckfrage() {
    // The flag makes QueryUnload skip the question about unsaved input.
    m_ohneRueckfrage = true;
    // When the close was refused because a nested loop runs, the flag is reset so that a later
    // close box asks again.
    if (!close()) m_ohneRueckfrage = false;
}

// ---- Openers ----

void frmStart::Schuelerfenster_Zeigen() {
    // gLvwIndex is told of the new opening before the window shows, so the activation that zeigen
    // triggers sees it.
    gLvwIndex.neueOeffnung();
    zeigen(plat::form<frmSchuelerIn>());
}

void frmStart::Schueler_Neu_Aufrufen() {
    // The order matters: first check that the window is free, then reset the shared selection and
    // mode flags, then set exactly one mode, and only then show it.
    if (!schuelerfensterFrei()) return;
    Auswahl_Zuruecksetzen();
    gModusNeu = true;
    Schuelerfenster_Zeigen();
}

void frmStart::Schueler_Korrektur_Aufrufen() {
    if (!schuelerfensterFrei()) return;
    Auswahl_Zuruecksetzen();
    gModusKorrektur = true;
    Schuelerfenster_Zeigen();
}

void frmStart::Schueler_Loeschen_Aufrufen() {
    if (!schuelerfensterFrei()) return;
    Auswahl_Zuruecksetzen();
    gModusLoeschen = true;
    Schuelerfenster_Zeigen();
}

void frmStart::mnuSchuelerInAktivieren_Click() {
    if (!schuelerfensterFrei()) return;
    Auswahl_Zuruecksetzen();
    gModusAktivieren = true;
    Schuelerfenster_Zeigen();
}

void frmStart::mnuSchulanfaenger_Click(int modus) {
    if (!schuelerfensterFrei()) return;
    Auswahl_Zuruecksetzen();
    gModusSchulanfaenger = true;
    // Exactly one sub-mode is set: modus 1 gives Korrektur only, with Neu and Löschen false.
    gModusSA_Neu = modus == 0;
    gModusSA_Korrektur = modus == 1;
    gModusSA_Loeschen = modus == 2;
    Schuelerfenster_Zeigen();
}

void frmStart::Namensliste_Aufrufen() {
    // frmDialog produces the list whose number is in gListenNr, so the number is set before the
    // dialog is shown.
    gListenNr = 111;
    zeigen(plat::form<frmDialog>());
}

void frmStart::Schuelerliste_Aufrufen() {
    gListenNr = 115;
    zeigen(plat::form<frmDialog>());
}

// The canteen or study-time list dialog for the layout gME_LZ_Listenart: a dialog that holds texts typed for
// another list asks first; Nein leaves it with its own list.
void frmStart::Liste_ME_LZ_Aufrufen(bool mensa) {
    frmME_LZ_Anzeigen* w = plat::form<frmME_LZ_Anzeigen>();
    // The target mode is built from the kind (canteen or study time) and the layout chosen by the
    // menu entry.
    if (!Neue_Oeffnung_Erlaubt(w, frmME_LZ_Anzeigen::Modus(mensa, gME_LZ_Listenart))) {
        // Nein keeps the dialog's current list; the return comes before gModusMensa and
        // gModusLernzeit change, so its mode stays consistent.
        w->Modus_Behalten();
        return;
    }
    // Exactly one of the two flags is true after this.
    gModusMensa = mensa;
    gModusLernzeit = !mensa;
    zeigen(w);
}

void frmStart::Liste_Mensa_Aufrufen() { Liste_ME_LZ_Aufrufen(true); }

void frmStart::Liste_Lernzeit_Aufrufen() { Liste_ME_LZ_Aufrufen(false); }

void frmStart::Liste_AG_Aufrufen() { zeigen(plat::form<frmAG_Anzeigen>()); }

void frmStart::Tagesplan_Aufrufen() {
    // The flags are reset before the day-plan mode is set, so no mode from an earlier opener is
    // left on.
    Auswahl_Zuruecksetzen();
    gModusTagesplan = true;
    zeigen(plat::form<frmWochenplan>());
}

void frmStart::mnuSchulanfaenger_Liste_Click() {
    gListenNr = 101;
    zeigen(plat::form<frmDialog>());
}

void frmStart::mnuUnterrichtsEinheiten_Click(int modus) {
    frmUnterrichtseinheiten* f = plat::form<frmUnterrichtseinheiten>();
    // The tags are built from UTF-8 because "Löschen" has an umlaut; callers pass only 0, 1 or 2.
    const char* const tags[3] = {"Neu", "Korrektur", "Löschen"};
    const QString tag = QString::fromUtf8(tags[modus]);
    // Asked before any shared state changes: Nein leaves everything as it was.
    if (!Neue_Oeffnung_Erlaubt(f, tag)) return;
    Auswahl_Zuruecksetzen();
    gModusUE_Neu = modus == 0;
    gModusUE_Korrektur = modus == 1;
    gModusUE_Loeschen = modus == 2;
    // Tag is set last, after the shared flags, once the window has agreed to open anew.
    f->Tag = tag;
    zeigen(f);
}

void frmStart::mnuListeMensaNachKlasse_Click() {
    Auswahl_Zuruecksetzen();
    zeigen(plat::form<frmME_jeSchueler>());
}

void frmStart::mnuMensaIndividuell_Click() {
    Auswahl_Zuruecksetzen();
    zeigen(plat::form<frmME_Individuell>());
}

void frmStart::mnuEinstellungen_Click() { zeigen(plat::form<frmEinstellungen>()); }

void frmStart::mnuInfo_Click() { zeigen(plat::form<frmInfo>()); }

void frmStart::mnuKlasseNeuLoeschen_Click() { zeigen(plat::form<frmKlassenNeuLoeschen>()); }

void frmStart::mnuUnterrichtBeginnEnde_Click() { zeigen(plat::form<frmUnterrichtszeiten>()); }

void frmStart::mnuBaustein_Click(const QString& tag) {
    frmBaustein* f = plat::form<frmBaustein>();
    // The window is asked with the new tag before its Tag changes, so Nein leaves both untouched.
    if (!Neue_Oeffnung_Erlaubt(f, tag)) return;
    f->Tag = tag;
    zeigen(f);
}

void frmStart::mnuWechselSchuljahr_Click() { mdlSchuelerDaten::Wechsel_Schuljahr_Abfragen(); }

// The unit editor, the class assignment and the maximum-places editor: Tag and caption, then show. A window that
// holds input not yet saved in another mode asks first (Neue_Oeffnung_Erlaubt); Nein leaves it as it is.
void frmStart::mnuUnit_Click(const QString& tag, const QString& caption) {
    frmME_LZ_AG* w = plat::form<frmME_LZ_AG>();
    // w->Tag still holds the old mode while it is asked, which lets the window compare the two.
    if (!Neue_Oeffnung_Erlaubt(w, tag)) return;
    w->Tag = tag;
    w->setCaption(caption);
    zeigen(w);
}

void frmStart::mnuZuweisung_Click(const QString& tag, const QString& caption) {
    frmKlassenZuweisung* w = plat::form<frmKlassenZuweisung>();
    if (!Neue_Oeffnung_Erlaubt(w, tag)) return;
    w->Tag = tag;
    w->setCaption(caption);
    zeigen(w);
}

void frmStart::mnuBelegungplanME_Click() {
    frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
    // The canteen and study-time occupancy plans share one window, which the tags "BelegungME" and
    // "BelegungLZ" tell apart.
    if (!Neue_Oeffnung_Erlaubt(w, QStringLiteral("BelegungME"))) return;
    w->Tag = QStringLiteral("BelegungME");
    zeigen(w);
}

void frmStart::mnuBelegungsplanLZ_Click() {
    frmBelegungsplan_ME_LZ* w = plat::form<frmBelegungsplan_ME_LZ>();
    if (!Neue_Oeffnung_Erlaubt(w, QStringLiteral("BelegungLZ"))) return;
    w->Tag = QStringLiteral("BelegungLZ");
    zeigen(w);
}

// Entries whose windows and reports come with their own parts of the program.
void frmStart::mnuExcelDaten_Click() { mdlExcelImport::Excel_Daten_Menue(this); }
void frmStart::mnuDatensicherungTXTerstellen_Click() { mdlDatensicherung::Datensicherung_Erstellen(this); }
void frmStart::mnuDatenTXTwiederherstellen_Click() {
    // A restore that wrote replaced the school: what start-up read of it is read again, so that every window offers
    // the restored classes, levels and settings at its next activation. One that failed changed nothing.
    if (!mdlDatensicherung::Daten_Wiederherstellen(this)) return;
    // Startwerte_Einlesen opens its own connections; a failure leaves one open, which is closed
    // below before the message.
    try {
        Startwerte_Einlesen();
    } catch (const std::exception& e) {
        Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(
            QStringLiteral("Die Daten wurden wiederhergestellt. Die Klassen und Einstellungen konnten aber nicht neu "
                           "gelesen werden; bitte starten Sie das Programm neu."),
            e, plat::mb::Critical);
        return;
    }
    // The classes window shows the restored classes at once.
    if (KlassenGeaendert) KlassenGeaendert();
}
void frmStart::mnuListentext_Click(const QString& tag) {
    // The list text window is given its tag directly, without asking Neue_Oeffnung_Erlaubt first.
    auto* w = plat::form<frmListentext>();
    w->Tag = tag;
    zeigen(w);
}
void frmStart::mnuWP_Notizen_Click(const QString& tag) {
    auto* w = plat::form<frmWP_Notizen>();
    w->Tag = tag;
    zeigen(w);
}
// These list entries hand the work straight to Schuelerlisten, which builds and shows the report.
void frmStart::mnuListeNeueSchueler_Click() { Schuelerlisten::NeueSchueler_Anzeigen(); }
void frmStart::mnuListeNicht_OG_Schueler_Click() { Schuelerlisten::NichtOG_Schueler_Anzeigen(); }
void frmStart::mnuListeNotizen_Click(const QString& tag) {
    frmListeNotizen* w = plat::form<frmListeNotizen>();
    w->Tag = tag;
    zeigen(w);
}
void frmStart::mnuListeUnterrichtszeiten_Click() { Schuelerlisten::Unterrichtszeiten_Anzeigen(); }
void frmStart::mnuZeitueberschneidungen_Click() {
    // The wait cursor stays for as long as Bericht_Anzeigen takes to build the overlap list.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Bericht_Anzeigen([] {
        // The list number is set first, so that Spaltenkopf_Festlegen and the overlap search work
        // for this list.
        gListenNr = 7;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
        ZeitUeberschneidungen::Zeitueberschneidungen_Ermitteln();
    });
    QGuiApplication::restoreOverrideCursor();
}
// The building function is passed directly, with no list number set here.
void frmStart::mnuListeBausteine_Click() { Bericht_Anzeigen(ListeBausteine::Liste_Bausteine_Daten); }
// The number tells Statistik which report to build; Gesamt and Anzahl je Klasse use 11 and 12, the
// study-time reports 21 and 22.
void frmStart::mnuBerichtMensaGesamt_Click() { Statistik::Statistik_Anzeigen(11); }
void frmStart::mnuBerichtMensaAnzahlJeKlasse_Click() { Statistik::Statistik_Anzeigen(12); }
void frmStart::mnuBerichtLernzeitGesamt_Click() { Statistik::Statistik_Anzeigen(21); }
void frmStart::mnuBerichtLernzeitNachKlassen_Click() { Statistik::Statistik_Anzeigen(22); }
// The occupancy reports use 13 for the canteen and 23 for study time, the same codes as the start
// buttons below.
void frmStart::mnuBelegungME_Click() { Statistik::Belegung_Anzeigen(13); }
void frmStart::mnuBelegungLZ_Click() { Statistik::Belegung_Anzeigen(23); }
void frmStart::mnuBerichtArbeitsgruppenGesamt_Click() {
    // The viewer builds the totals when it writes the report.
    Bericht_Anzeigen([] {
        gListenNr = 31;
        mdlDatenAnzeigen::Spaltenkopf_Festlegen();
    });
}
// Runs the schema update for 1.1.x; its menu entry is switched off in buildMenus.
void frmStart::mnuAdminDatenbankAktualsieren_Click() { mdlVers111::Datenbank_Aktualisieren_Vers111(); }
void frmStart::mnuInfoDatenImport_Click() { zeigen(plat::form<frmExcelInfo>()); }
// The start buttons call the same occupancy reports as the entries Berichte → Mensa/Lernzeit →
// Belegung.
void frmStart::Belegug_Mensa_Click() { Statistik::Belegung_Anzeigen(13); }
void frmStart::Belegug_Lernzeit_Click() { Statistik::Belegung_Anzeigen(23); }
