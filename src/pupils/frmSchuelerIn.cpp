#include "pupils/frmSchuelerIn.h"

#include "pupils/frmSchuelerIn_intern.h"

#include "notes/frmSCH_Notiz.h"
#include "platform/database.h"
#include "platform/focusmark.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "platform/typedlist.h"
#include "platform/valuetext.h"
#include "pupils/Auswahlfeld.h"
#include "pupils/Bildknopf.h"
#include "pupils/mdlSchuelerDaten.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/schueler/Schuelerblatt.h"
#include "settings/mdlEinstellungen.h"
#include "shell/Datensatzsperre.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/mdlSortierenListView.h"
#include "shell/wochentage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>

#include <utility>

using namespace schuelerfenster;

// =====================================================================================================
// Building the window
// =====================================================================================================

frmSchuelerIn::frmSchuelerIn() {
    setCaption(QStringLiteral("Bearbeiten Stammdaten"));
    aufbauen();
    mUnveraendert = eingabeLesen();
}

frmSchuelerIn::~frmSchuelerIn() = default;

void frmSchuelerIn::aufbauen() {
    // Laid out to fit 1366 x 768 below the main window's menu bar: the buttons stand beside the two frames, and
    // the pupil list shows five whole rows. The list takes the room the window gets beyond that (see below).
    resize(plat::twips(15960), plat::twips(10220));

    lvwStammdaten = new plat::ListView(this);
    plat::placeTwips(lvwStammdaten, 120, 120, 15720, 2040);
    lvwStammdaten->setSelectionMode(QAbstractItemView::SingleSelection);

    // ---- Frame "SCHÜLER/IN" ----
    fraSchuelerIn = rahmen(this, QStringLiteral("SCHÜLER/IN"), 120, 2280, 5200, 2500);
    lblSCH_NN = label(fraSchuelerIn, QStringLiteral("Nachname:"), 120, 400, 1300);
    lblSCH_VN = label(fraSchuelerIn, QStringLiteral("Vorname:"), 120, 800, 1300);
    lblSCH_Geb = label(fraSchuelerIn, QStringLiteral("Geb.-Datum:"), 120, 1200, 1300);
    lblKlasse = label(fraSchuelerIn, QStringLiteral("Klasse:"), 120, 1600, 1300);
    for (int i = 0; i < 4; ++i) txtSCH[i] = textbox(fraSchuelerIn, 1440, 360 + 400 * i, 1800);
    Image1 = new pupils::Bildknopf(fraSchuelerIn);
    plat::placeTwips(Image1, 3360, 405, 300, 300);
    Image1->setBild(pupils::Bildknopf::bild(pupils::Bildknopf::Art::Lupe, plat::twips(300)));
    Image1->setToolTip(QStringLiteral("Suchen"));
    Image1->raise();
    // The label "Kennung:" of this frame is never shown; "Neu:" stands in its row.
    lblKZ = label(fraSchuelerIn, QStringLiteral("Kennung:"), 120, 2000, 1300);
    lblKZ->hide();
    lblNeu = label(fraSchuelerIn, QStringLiteral("Neu:"), 120, 2000, 1300);
    chkNeu = new QCheckBox(fraSchuelerIn);
    plat::placeTwips(chkNeu, 1440, 2000, 400, 300);

    // ---- Frame "KENNZEICHEN" ----
    Frame1 = rahmen(this, QStringLiteral("KENNZEICHEN"), 5440, 2280, 4400, 2500);
    lblKennung = label(Frame1, QStringLiteral("Kennung:"), 120, 400, 1300);
    txtKennung = textbox(Frame1, 1440, 360, 2700);
    lblBaustein = label(Frame1, QStringLiteral("Baustein:"), 120, 860, 1300);
    // A long block name shows from its start when the box has no focus, and whole in the list.
    cmbBaustein = new pupils::Auswahlfeld(Frame1);
    plat::placeTwips(cmbBaustein, 1440, 820, 2700, 375);
    lblSchwimmer = label(Frame1, QStringLiteral("Schwimmer:"), 120, 1320, 1300);
    chkSchwimmer = new QCheckBox(Frame1);
    plat::placeTwips(chkSchwimmer, 1440, 1300, 400, 300);
    lblNichtOG = label(Frame1, QStringLiteral("Nicht OG:"), 120, 1780, 1300);
    chkNichtOG = new QCheckBox(Frame1);
    plat::placeTwips(chkNichtOG, 1440, 1760, 400, 300);

    // ---- Tabs ----
    SSTab1 = new QTabWidget(this);
    plat::placeTwips(SSTab1, 120, 4900, 15720, 5200);
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    auto* tab2 = new QWidget;
    SSTab1->addTab(tab0, QStringLiteral("BETREUUNGSEINHEITEN"));
    SSTab1->addTab(tab1, QStringLiteral("KONTAKT"));
    SSTab1->addTab(tab2, QStringLiteral("BEITRÄGE"));
    aufbauenEinheiten(tab0);
    aufbauenKontakte(tab1);
    aufbauenBeitraege(tab2);
    // the remark box draws no focus frame of its own: Tab into it shows one
    plat::showFocusMark(rtfAnmerkung);

    // ---- Buttons ----
    cmdOK = new QPushButton(this);
    plat::placeTwips(cmdOK, 9960, 4330, 1800, 450);
    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    plat::placeTwips(cmdBeenden, 11880, 4330, 1800, 450);
    imgPrinter = new pupils::Bildknopf(this);
    plat::placeTwips(imgPrinter, 13920, 4330, 450, 450);
    imgPrinter->setBild(pupils::Bildknopf::bild(pupils::Bildknopf::Art::Drucker, plat::twips(450)));
    imgPrinter->setToolTip(QStringLiteral("Schülerblatt"));

    // Beside the buttons, above them: what another workstation stored in fields the user changed too.
    frmKonflikt = rahmen(this, QStringLiteral("AN ANDEREM ARBEITSPLATZ GEÄNDERT"), 9960, 2280, 5880, 1960);
    lblKonflikt = label(frmKonflikt, QString(), 120, 300, 5640, 1580);
    lblKonflikt->setWordWrap(true);
    lblKonflikt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette rot = lblKonflikt->palette();
    rot.setColor(QPalette::WindowText, QColor::fromRgb(FarbeRot));
    lblKonflikt->setPalette(rot);
    frmKonflikt->hide();

    Timer1 = new QTimer(this);

    // ---- Events ----
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    connect(imgPrinter, &pupils::Bildknopf::clicked, this, [this] { imgPrinter_Click(); });
    connect(Image1, &pupils::Bildknopf::clicked, this, [this] { Image1_Click(); });
    connect(chkNeu, &QCheckBox::stateChanged, this, [this](int) { chkNeu_Click(); });
    connect(chkNichtOG, &QCheckBox::stateChanged, this, [this](int) { chkNichtOG_Click(); });
    connect(chkZUe, &QCheckBox::stateChanged, this, [this](int) { chkZUe_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(lvwStammdaten, &plat::ListView::columnClicked, this, [this](int c) { lvwStammdaten_ColumnClick(c); });
    // A row chosen with the mouse (also where the window scrolled between the press and the release) or the keys.
    connect(lvwStammdaten, &plat::ListView::itemClicked1, this, [this](int) { lvwStammdaten_ItemClick(); });

    lvwStammdaten->installEventFilter(this);
    for (auto* t : txtSCH) t->installEventFilter(this);
    for (auto* t : txtBeitrag) t->installEventFilter(this);
    for (int i = 0; i < 10; ++i) {
        txtGV1[i]->installEventFilter(this);
        txtGV2[i]->installEventFilter(this);
        txtGV3[i]->installEventFilter(this);
    }
    txtNotfallRN->installEventFilter(this);

    namenVergeben();
    // The pupil list is the way in to the pupils: a taller window, opened on a taller screen or enlarged by
    // the user, shows more of its rows; the frames, tabs and buttons keep their place at the bottom.
    plat::growWithWindow(this, lvwStammdaten);
}

void frmSchuelerIn::namenVergeben() {
    const std::pair<QObject*, const char*> einzeln[] = {{lvwStammdaten, "lvwStammdaten"},
                                                        {fraSchuelerIn, "fraSchuelerIn"},
                                                        {lblSCH_NN, "lblSCH_NN"},
                                                        {lblSCH_VN, "lblSCH_VN"},
                                                        {lblSCH_Geb, "lblSCH_Geb"},
                                                        {lblKlasse, "lblKlasse"},
                                                        {chkNeu, "chkNeu"},
                                                        {lblNeu, "lblNeu"},
                                                        {lblKZ, "lblKZ"},
                                                        {Image1, "Image1"},
                                                        {Frame1, "Frame1"},
                                                        {txtKennung, "txtKennung"},
                                                        {lblKennung, "lblKennung"},
                                                        {cmbBaustein, "cmbBaustein"},
                                                        {lblBaustein, "lblBaustein"},
                                                        {chkSchwimmer, "chkSchwimmer"},
                                                        {lblSchwimmer, "lblSchwimmer"},
                                                        {chkNichtOG, "chkNichtOG"},
                                                        {lblNichtOG, "lblNichtOG"},
                                                        {SSTab1, "SSTab1"},
                                                        {frmGR1, "frmGR1"},
                                                        {frmGR2, "frmGR2"},
                                                        {frmGR3, "frmGR3"},
                                                        {frmGR4, "frmGR4"},
                                                        {frmGR5, "frmGR5"},
                                                        {frmGR6, "frmGR6"},
                                                        {frmGR7, "frmGR7"},
                                                        {frmUnterrichtsende, "frmUnterrichtsende"},
                                                        {frmUnterricht_NM, "frmUnterricht_NM"},
                                                        {frmAmpel, "frmAmpel"},
                                                        {chkZUe, "chkZUe"},
                                                        {frmGV1, "frmGV1"},
                                                        {frmGV2, "frmGV2"},
                                                        {frmGV3, "frmGV3"},
                                                        {frmDiverses, "frmDiverses"},
                                                        {txtNotfallRN, "txtNotfallRN"},
                                                        {lblNotfallRN, "lblNotfallRN"},
                                                        {rtfAnmerkung, "rtfAnmerkung"},
                                                        {lblAnmerkung, "lblAnmerkung"},
                                                        {frmFinanz, "frmFinanz"},
                                                        {Line1, "Line1"},
                                                        {frmKonflikt, "frmKonflikt"},
                                                        {lblKonflikt, "lblKonflikt"},
                                                        {cmdOK, "cmdOK"},
                                                        {cmdBeenden, "cmdBeenden"},
                                                        {imgPrinter, "imgPrinter"},
                                                        {Timer1, "Timer1"}};
    for (const auto& [objekt, name] : einzeln) objekt->setObjectName(QString::fromLatin1(name));

    plat::nameArray(txtSCH, QStringLiteral("txtSCH"));
    QComboBox** combos[7] = {cmbGR1, cmbGR2, cmbGR3, cmbGR4, cmbGR5, cmbGR6, cmbGR7};
    QLabel** tageLabels[7] = {lblGR1, lblGR2, lblGR3, lblGR4, lblGR5, lblGR6, lblGR7};
    pupils::Bildknopf** nMarken[7] = {N_GR1, N_GR2, N_GR3, N_GR4, N_GR5, N_GR6, N_GR7};
    pupils::Bildknopf** yMarken[7] = {Y_GR1, Y_GR2, Y_GR3, Y_GR4, Y_GR5, Y_GR6, Y_GR7};
    for (int g = 0; g < 7; ++g) {
        for (int d = 0; d < 5; ++d) {
            combos[g][d]->setObjectName(plat::arrayName(QStringLiteral("cmbGR%1").arg(g + 1), d));
            tageLabels[g][d]->setObjectName(plat::arrayName(QStringLiteral("lblGR%1").arg(g + 1), d));
            nMarken[g][d]->setObjectName(plat::arrayName(QStringLiteral("N_GR%1").arg(g + 1), d));
            yMarken[g][d]->setObjectName(plat::arrayName(QStringLiteral("Y_GR%1").arg(g + 1), d));
        }
    }
    plat::nameArray(txtU_Beginn, QStringLiteral("txtU_Beginn"));
    plat::nameArray(txtU_Ende, QStringLiteral("txtU_Ende"));
    plat::nameArray(txtU_BeginnNM, QStringLiteral("txtU_BeginnNM"));
    plat::nameArray(txtU_EndeNM, QStringLiteral("txtU_EndeNM"));
    plat::nameArray(lblAmpel, QStringLiteral("lblAmpel"));
    plat::nameArray(chkUe_Nein, QStringLiteral("chkUe_Nein"));
    plat::nameArray(txtGV1, QStringLiteral("txtGV1"));
    plat::nameArray(txtGV2, QStringLiteral("txtGV2"));
    plat::nameArray(txtGV3, QStringLiteral("txtGV3"));
    plat::nameArray(lblGV1, QStringLiteral("lblGV1"));
    plat::nameArray(txtBeitrag, QStringLiteral("txtBeitrag"));
    plat::nameArray(lblBeitrag, QStringLiteral("lblBeitrag"));
}

QColor frmSchuelerIn::Hintergrund(const QWidget* w) {
    if (qobject_cast<const QLabel*>(w)) return w->palette().color(QPalette::Window);
    return w->palette().color(QPalette::Base);
}

QColor frmSchuelerIn::FarbeKnopfflaeche() { return QApplication::palette().color(QPalette::Button); }

void frmSchuelerIn::setzeHintergrund(QWidget* w, QRgb farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(farbe));
    w->setPalette(p);
}

void frmSchuelerIn::timerIntervall(int ms) {
    if (ms <= 0) {
        Timer1->stop();
    } else {
        Timer1->setInterval(ms);
        Timer1->start();
    }
}

void frmSchuelerIn::datenbankFehler(const QString& satz, const std::exception& e) {
    Datenbank_Schliessen();
    mdlFehler::Datenbankfehler_Melden(satz, e);
}

// =====================================================================================================
// Events of the window
// =====================================================================================================

bool frmSchuelerIn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type typ = event->type();
    if (typ == QEvent::FocusIn || typ == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or programs and message boxes move no focus inside the window.
        const bool fensterwechsel = grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
        if (watched == lvwStammdaten) {
            // A click on an item loads through the click itself.
            if (typ == QEvent::FocusIn && !fensterwechsel && grund != Qt::MouseFocusReason) lvwStammdaten_Event0();
            return false;
        }
        if (auto* t = qobject_cast<QLineEdit*>(watched)) {
            if (typ == QEvent::FocusIn) {
                QTimer::singleShot(0, t, [t] { t->selectAll(); });
            } else if (!fensterwechsel) {
                for (int i = 0; i < 4; ++i)
                    if (t == txtSCH[i]) txtSCH_LostFocus(i);
                for (int i = 0; i < 8; ++i)
                    if (t == txtBeitrag[i]) txtBeitrag_LostFocus(i);
            }
        }
        return false;
    }
    if (typ == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (!ke->text().isEmpty() && ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab) {
            for (int i = 0; i < 4; ++i)
                if (watched == txtSCH[i]) txtSCH_KeyPress(i);
            for (int i = 0; i < 8; ++i)
                if (watched == txtBeitrag[i]) txtBeitrag_KeyPress(i);
        }
    }
    return plat::Form::eventFilter(watched, event);
}

void frmSchuelerIn::Form_Load() {
    // A note window still open from a pupil window closed by its close box stays above this one.
    if (plat::isLoaded<frmSCH_Notiz>()) plat::stayAboveOpener(plat::form<frmSCH_Notiz>(), this);
}

void frmSchuelerIn::Form_Activate() {
    const bool neueOeffnung = mOeffnung != gLvwIndex.oeffnung;
    mOeffnung = gLvwIndex.oeffnung;
    // The mode the main window has just set; other windows opened later clear the flags.
    if (neueOeffnung) mModus = Modus::ausGlobalen();
    if (!neueOeffnung && eingabeUngespeichert()) {
        // Back in the window with input not saved: it stays as it is; a note saved meanwhile shows.
        if (gehaltenerSchueler() <= 0) return;
        try {
            Datenbank_Oeffnen();
            NotizVorhanden_JaNein();
            Datenbank_Schliessen();
        } catch (const plat::DbError& e) {
            datenbankFehler(QStringLiteral("Die Notizen konnten nicht aus der Datenbank gelesen werden."), e);
        }
        return;
    }
    // Within the same opening the window loads again the pupil it held.
    if (!neueOeffnung && gehaltenerSchueler() > 0) gLvwIndex.merken(0, gehaltenerSchueler());
    // From here on the list's filling and focus load nothing: a button that gives up the focus when it
    // is disabled hands it to the list, which still shows the rows of the last opening.
    AktivierungAktiv = true;
    cmdBeenden->setEnabled(false);
    cmdOK->setEnabled(false);
    imgPrinter->setEnabled(false);

    lblKZ->hide();
    oben(lblNeu, 2000);
    oben(chkNeu, 2000);

    chkNichtOG->setChecked(false);
    chkSchwimmer->setChecked(false);

    if (mModus.Korrektur) {
        chkNeu->setChecked(false);
        cmdOK->setText(QStringLiteral("KORREKTUR"));
        frmAmpel->show();
    } else if (mModus.Neu) {
        chkNeu->setChecked(true);
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("NEU"));
        frmAmpel->show();
    } else if (mModus.Loeschen) {
        cmdOK->setText(QStringLiteral("LÖSCHEN"));
        frmAmpel->hide();
    } else if (mModus.Aktivieren) {
        // AKTIVIEREN stores input typed after the overlap check, as a correction does: the lights and the days
        // taken out of the check show, and the slot boxes offer the units.
        cmdOK->setText(QStringLiteral("AKTIVIEREN"));
        frmAmpel->show();
    } else if (mModus.SA_Neu) {
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("NEU"));
        frmAmpel->show();
    } else if (mModus.SA_Korrektur) {
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("KORREKTUR"));
        frmAmpel->show();
    } else if (mModus.SA_Loeschen) {
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("LÖSCHEN"));
        frmAmpel->hide();
    }

    Eingabefelder_Loeschen();
    ImgAlleNotizenAusblenden();
    SchuelerIn_N_Y_Felder_Position();
    SchuelerIn_GR_Combos_Position();

    bool gelesen = true;
    try {
        Datenbank_Oeffnen();
        Datensatzsperre::Ausstehende_Zurueckgeben();  // the pupil shown before, let go above
        // Optional marks as switched on in the settings store; a disabled mark stays visible.
        const mdlEinstellungen::SchuelerZusatz zusatz = mdlEinstellungen::SchuelerZusatz_Lesen();
        chkSchwimmer->setEnabled(zusatz.schwimmer);
        lblSchwimmer->setEnabled(zusatz.schwimmer);
        cmbBaustein->setEnabled(zusatz.baustein);
        lblBaustein->setEnabled(zusatz.baustein);
        txtKennung->setEnabled(zusatz.kennung);
        lblKennung->setEnabled(zusatz.kennung);
        Kontaktbezeichnungen_Laden();
        Beitragsfelder_Einrichten();

        auto alleGruppenFuellen = [this] {
            for (int n = 1; n <= 7; ++n) SchuelerIn_cmbGR_Fuellen(n);
        };
        if (mModus.Korrektur || mModus.Neu) {
            mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(lvwStammdaten);
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
            alleGruppenFuellen();
            mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
        } else if (mModus.Loeschen) {
            mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(lvwStammdaten);
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
            mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
        } else if (mModus.Aktivieren) {
            mdlSchuelerDaten::Stammdaten_Einlesen_Deaktiviert(lvwStammdaten);
            if (gAnzahlSchueler > 0) {
                mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
                alleGruppenFuellen();
                mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
            } else {
                mdlSchuelerDaten::Stammdaten_Liste_Leer_Anzeigen(*lvwStammdaten);
            }
        } else if (mModus.SA_Neu || mModus.SA_Korrektur || mModus.SA_Loeschen) {
            mdlSchuelerDaten::Stammdaten_Einlesen_Schulanfaenger(lvwStammdaten);
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
            alleGruppenFuellen();
            mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
        }
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        gelesen = false;
        datenbankFehler(QStringLiteral("Die Schülerliste konnte nicht aus der Datenbank gelesen werden."), e);
    }

    chkNeu->setChecked(mModus.SA_Neu);

    if (gelesen && !mModus.Neu) {
        // The remembered pupil, where another workstation may have moved it in the list meanwhile.
        if (gLvwIndex.id > 0)
            gLvwIndex.merken(lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(gLvwIndex.id)), gLvwIndex.id);
        if (gLvwIndex > 0) {
            Eintrag_MARKIEREN();
            ListViewStammdaten_Click();
        }
    }

    timerIntervall(gZeitUeberschneidungPruefen ? 500 : 0);
    mUnveraendert = eingabeLesen();
    AktivierungAktiv = false;

    cmdBeenden->setEnabled(true);
    cmdOK->setEnabled(true);
    imgPrinter->setEnabled(true);
}

void frmSchuelerIn::Eingabefelder_Loeschen() {
    // Empty fields show no pupil: the window lets the pupil shown before go (its stamp goes on the next
    // connection the window opens), and nothing may be written to it.
    schuelerLoslassen();
    konflikteVergessen();
    for (auto* t : txtSCH) {
        t->clear();
        setzeHintergrund(t, FarbeWeiss);
    }
    chkNeu->setChecked(false);
    chkNichtOG->setChecked(false);
    chkSchwimmer->setChecked(false);
    cmbBaustein->setEditText(QString());
    txtKennung->clear();
    for (int i = 0; i < 10; ++i) {
        for (QLineEdit* t : {txtGV1[i], txtGV2[i], txtGV3[i]}) {
            t->clear();
            setzeHintergrund(t, FarbeWeiss);
        }
    }
    for (auto* t : txtBeitrag) {
        t->clear();
        setzeHintergrund(t, FarbeWeiss);
    }
    txtNotfallRN->clear();
    setzeHintergrund(txtNotfallRN, FarbeWeiss);
    rtfAnmerkung->clear();
    // The box keeps the format at its cursor through clear(): the next remark starts plain.
    rtfAnmerkung->setCurrentCharFormat(QTextCharFormat());
    setzeHintergrund(rtfAnmerkung, FarbeWeiss);
    for (auto* c : chkUe_Nein) c->setChecked(false);
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n) cmbGR(n, d)->setEditText(QString());
    // Lesson times belong to the pupil shown: none is shown now.
    for (int d = 0; d < 5; ++d) {
        txtU_Beginn[d]->clear();
        txtU_Ende[d]->clear();
        txtU_BeginnNM[d]->clear();
        txtU_EndeNM[d]->clear();
    }
}

void frmSchuelerIn::chkNeu_Click() {
    if (mModus.Neu && AktivierungAktiv) chkNeu->setChecked(true);
}

void frmSchuelerIn::chkNichtOG_Click() {
    if (LadenAktiv) return;
    auto leeren = [this] {
        frmGR1->setEnabled(false);
        frmGR2->setEnabled(false);
        for (int d = 0; d < 5; ++d) {
            cmbGR1[d]->setEditText(QString());
            cmbGR2[d]->setEditText(QString());
        }
    };
    const int v = wert(chkNichtOG);
    if (v == 1 && !mModus.Neu) {
        gMsgStil = QStringLiteral("36");
        gMsgTitel = QStringLiteral("Ändern auf Nicht OG-Schüler");
        gMsgText = QStringLiteral(
            "Wenn Sie den Status auf nicht OG-Schüler ändern, werden sämtliche ME- und LZ-Daten gelöscht. "
            "Änderung durchführen?");
        mdlAllgemein::Meldung_Anzeigen();
        if (gMsgAntwort != mb::No)
            leeren();
        else
            chkNichtOG->setChecked(false);
    } else if (v == 1) {
        leeren();
    } else if (v == 0) {
        frmGR1->setEnabled(true);
        frmGR2->setEnabled(true);
    }
}

void frmSchuelerIn::imgPrinter_Click() {
    // The icon takes no focus: a text still being typed into a list picks its entry here.
    if (!plat::endTyping(this)) return;
    if (txtSCH[0]->text().isEmpty()) {
        plat::MsgBox(QStringLiteral("Es wurde kein Schüler, keine Schülerin ausgewählt!"));
        return;
    }
    // The sheet shows what the fields hold at this moment, saved or not.
    Schuelerblatt::Schuelerblatt b;
    b.Nachname = txtSCH[0]->text();
    b.Vorname = txtSCH[1]->text();
    b.Geburtsdatum = txtSCH[2]->text();
    b.Klasse = txtSCH[3]->text();
    b.Neu = chkNeu->isChecked();
    b.NichtOG = chkNichtOG->isChecked();
    b.Schwimmer = chkSchwimmer->isChecked();
    b.Baustein = cmbBaustein->currentText();
    b.Kennung = txtKennung->text();
    for (size_t i = 0; i < 10; ++i) {
        b.KontaktBezeichnung[i] = lblGV1[i]->text();
        b.Kontakt[0][i] = txtGV1[i]->text();
        b.Kontakt[1][i] = txtGV2[i]->text();
        b.Kontakt[2][i] = txtGV3[i]->text();
    }
    b.NotfallRN = txtNotfallRN->text();
    b.AnmerkungRtf = plat::documentToRtf(rtfAnmerkung->document());
    for (size_t i = 0; i < 7; ++i) {
        b.BeitragBezeichnung[i] = lblBeitrag[i]->text();
        b.Beitrag[i] = txtBeitrag[i]->text();
    }
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n)
            b.Buchung[static_cast<size_t>(d)][static_cast<size_t>(n - 1)] = cmbGR(n, d)->currentText();
    Bericht_Anzeigen([b] { Schuelerblatt::Schuelerblatt_Daten(b); });
}

void frmSchuelerIn::txtSCH_KeyPress(int index) {
    if (index >= 0 && index < 4) setzeHintergrund(txtSCH[index], FarbeWeiss);
}

// =====================================================================================================
// Loading a pupil under the record lock
// =====================================================================================================

void frmSchuelerIn::ListViewStammdaten_Click() {
    ++mLadeZaehler;
    if (lvwStammdaten->itemCount() == 0) return;
    const int auswahl = lvwStammdaten->selectedIndex();
    if (auswahl <= 0) return;
    bool zahl = false;
    const int id = lvwStammdaten->itemText(auswahl).trimmed().toInt(&zahl);
    if (!zahl || id <= 0) return;  // the notice of an empty list is no pupil
    if (!Eingaben_Verwerfen()) {
        gehaltenenMarkieren();
        return;
    }

    // A list that is no longer true is read anew, drawn while it is read: another window's activation waits.
    const plat::ActivationHold lesen;
    LadenAktiv = true;
    auto ende = qScopeGuard([this] {
        LadenAktiv = false;
        mUnveraendert = eingabeLesen();
    });
    Eingabefelder_Loeschen();

    try {
        Datenbank_Oeffnen();
        ListenIndex = auswahl;

        QString halter;
        QString veraltet;
        if (!schuelerNehmen(id, halter, veraltet)) {
            if (!veraltet.isEmpty()) {
                // The list the user chose from is no longer true: it shows what stands in it now.
                ListenIndex = 0;
                listeNeuEinlesen();
            }
            Datenbank_Schliessen();
            ImgAlleNotizenAusblenden();
            // The empty fields as the mode opens with them: a new pupil's Neu ticked, and no frame left
            // disabled by a pupil outside the all-day school shown before.
            leereFelderVorgeben();
            if (!veraltet.isEmpty())
                plat::MsgBox(veraltet, mb::Exclamation);
            else if (halter.isEmpty())
                plat::MsgBox(QStringLiteral("Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!"));
            else
                plat::MsgBox(QStringLiteral("Der Datensatz kann nicht bearbeitet werden. Er wird gerade von ") +
                             halter + QStringLiteral(" bearbeitet!"));
            return;
        }

        const plat::Recordset rs = gConn.query(QStringLiteral("SELECT * FROM Stammdaten WHERE ID = ?"), {id});
        if (rs.count() > 0) {
            auto text = [&rs](const QString& col) { return textOderLeer(rs, 0, col); };
            auto flag = [&rs](const QString& col) {
                const int c = rs.columnIndex(col);
                return c >= 0 && !rs.at(0, c).isNull() && rs.at(0, c).toBool();
            };
            txtSCH[0]->setText(text(QStringLiteral("SCH_Name")));
            txtSCH[1]->setText(text(QStringLiteral("SCH_Vorname")));
            txtSCH[2]->setText(text(QStringLiteral("SCH_Geb")).trimmed());
            txtSCH[3]->setText(text(QStringLiteral("Klasse")));
            chkNeu->setChecked(flag(QStringLiteral("Neu")));
            chkNichtOG->setChecked(flag(QStringLiteral("NichtOG")));
            chkSchwimmer->setChecked(text(QStringLiteral("Schwimmer")) == QLatin1String("JA"));
            txtKennung->setText(text(QStringLiteral("Kennung")));
            bool vorhanden = false;
            const QString baustein = textOderLeer(rs, 0, QStringLiteral("Baustein"), &vorhanden);
            if (vorhanden) eintragWaehlen(cmbBaustein, baustein);
            kontakteAnzeigen(rs);
            beitraegeAnzeigen(rs);
            for (int n = 1; n <= 7; ++n)
                for (int d = 0; d < 5; ++d) {
                    const QString wertText =
                        textOderLeer(rs, 0, QStringLiteral("GR%1_%2").arg(n).arg(kTage.at(d)), &vorhanden);
                    if (vorhanden) eintragWaehlen(cmbGR(n, d), wertText);
                }
            // A long name or address shows its beginning, not its end.
            for (QLineEdit* t : txtSCH) t->setCursorPosition(0);
            // What the user saw: the save writes only the fields changed since.
            mGeladeneZeile = mdlSchuelerDaten::Zeile_Aus(rs, 0);
            mGeladeneEingabe = eingabeLesen();
        }

        const bool nichtOG = wert(chkNichtOG) == 1;
        frmGR1->setEnabled(!nichtOG);
        frmGR2->setEnabled(!nichtOG);

        if (!txtSCH[0]->text().isEmpty()) {
            ImgKeineNotizenAnzeigen();
            NotizVorhanden_JaNein();
        }
        Unterrichtszeiten_Einlesen(txtSCH[3]->text());
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Der Schüler / die Schülerin konnte nicht geladen werden."), e);
    }
}

// =====================================================================================================
// The list: sorting, clicks, focus, search and marking
// =====================================================================================================

void frmSchuelerIn::lvwStammdaten_ColumnClick(int column) {
    if (column < 0 || column >= lvwStammdaten->columnHeaderCount()) return;
    const QString kopf = lvwStammdaten->columnHeaderText(column);
    static const QStringList zahlen = {QStringLiteral("ID"), QStringLiteral("PLZ")};
    static const QStringList texte = {QStringLiteral("Schüler NN"),
                                      QStringLiteral("Schüler VN"),
                                      QStringLiteral("KL"),
                                      QStringLiteral("GV NN"),
                                      QStringLiteral("GV VN"),
                                      QStringLiteral("Straße"),
                                      QStringLiteral("Ort"),
                                      QStringLiteral("Tel. Privat"),
                                      QStringLiteral("Tel.dienst.Mutter"),
                                      QStringLiteral("Tel.dienst.Vater"),
                                      QStringLiteral("Handy Mutter"),
                                      QStringLiteral("Handy Vater"),
                                      QStringLiteral("Mitgl.Beitr. €"),
                                      QStringLiteral("Betr.Beitr. €")};
    int art = -1;
    if (zahlen.contains(kopf)) {
        art = 1;
    } else if (kopf == QLatin1String("Geb. Datum")) {
        art = 2;
    } else if (texte.contains(kopf)) {
        art = 0;
    } else {
        for (const char* g : {"ME-", "LZ-", "1.AG-", "2.AG-"})
            for (const QString& t : kTage)
                if (kopf == QLatin1String(g) + t) art = 0;
    }
    if (art < 0) return;
    SortiereListView(column, *lvwStammdaten, art);
}

void frmSchuelerIn::lvwStammdaten_ItemClick() { ListViewStammdaten_Click(); }

void frmSchuelerIn::lvwStammdaten_Event0() {
    if (!AktivierungAktiv) ListViewStammdaten_Click();
}

void frmSchuelerIn::Image1_Click() { Search_Nachname_Schueler(); }

void frmSchuelerIn::Search_Nachname_Schueler() {
    const int position = lvw_Search_NN(*lvwStammdaten, txtSCH[0]->text(), 1);
    if (position > 0) {
        // The surname box holds the word searched for: only other input counts as not saved.
        mdlSchuelerDaten::SchuelerEingabe e = eingabeLesen();
        e.txtSCH[0] = mUnveraendert.txtSCH[0];
        if (!verwerfenFragen(getippt(e))) return;
        mUnveraendert = eingabeLesen();
    }
    gLvwIndex.merken(position, position > 0 ? lvwStammdaten->itemText(position).trimmed().toInt() : 0);
    if (gLvwIndex > 0) Eintrag_MARKIEREN();
}

// The searches compare texts by what they show, as the register's names are compared (mdlSchuelerDaten::Namensform):
// a zero-width space typed into the search or stored in a name hides no pupil.
int frmSchuelerIn::lvw_Search_NN(const plat::ListView& lvw, const QString& nn, int start) {
    using mdlSchuelerDaten::Namensform;
    const QString key = Namensform(nn);
    const int n = lvw.itemCount();
    for (int i = std::max(start, 1); i <= n; ++i) {
        if (Namensform(lvw.itemText(i)).contains(key)) return i;
        const int spalten = lvw.columnHeaderCount();
        for (int j = 1; j < spalten; ++j)
            if (Namensform(lvw.subItem(i, j)).contains(key)) return i;
    }
    return 0;
}

int frmSchuelerIn::lvw_Search_NN_VN(const plat::ListView& lvw, const QString& nn, const QString& vn, int start) {
    using mdlSchuelerDaten::Namensform;
    const QString kn = Namensform(nn);
    const QString kv = Namensform(vn);
    const int n = lvw.itemCount();
    for (int i = std::max(start, 1); i <= n; ++i) {
        if (Namensform(lvw.itemText(i)).contains(kn)) return i;
        const int spalten = lvw.columnHeaderCount();
        for (int j = 1; j < spalten; ++j) {
            if (!Namensform(lvw.subItem(i, j)).contains(kn)) continue;
            for (int k = j; k < spalten; ++k)
                if (Namensform(lvw.subItem(i, k)).contains(kv)) return i;
        }
    }
    return 0;
}

void frmSchuelerIn::Eintrag_MARKIEREN() {
    if (gLvwIndex >= 1 && gLvwIndex <= lvwStammdaten->itemCount()) lvwStammdaten->selectIndex(gLvwIndex, true);
    const int vorher = mLadeZaehler;
    lvwStammdaten->setFocus(Qt::OtherFocusReason);
    // Where the focus change loads nothing (the list had the focus already, or the window is not the
    // active one), the marked pupil is loaded here.
    if (mLadeZaehler == vorher) lvwStammdaten_Event0();
}

// =====================================================================================================
// Live overlap check and lesson times
// =====================================================================================================
