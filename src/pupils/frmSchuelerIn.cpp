#include "pupils/frmSchuelerIn.h"

#include "notes/frmSCH_Notiz.h"
#include "platform/database.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/rtf.h"
#include "platform/valuetext.h"
#include "pupils/Bildknopf.h"
#include "pupils/mdlSchuelerDaten.h"
#include "reports/frmAnzeige_WEB_Browser.h"
#include "reports/schueler/Schuelerblatt.h"
#include "settings/mdlEinstellungen.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/mdlSortierenListView.h"
#include "shell/wochentage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

namespace mb = plat::mb;
using mdlAllgemein::Datenbank_Oeffnen;
using mdlAllgemein::Datenbank_Schliessen;

const QStringList& kTage = wochentage::Codes();

void links(QWidget* w, int left) { w->move(plat::twips(left), w->y()); }
void oben(QWidget* w, int top) { w->move(w->x(), plat::twips(top)); }
void breite(QWidget* w, int width) { w->resize(plat::twips(width), w->height()); }

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 300) {
    auto* l = new QLabel(text, parent);
    plat::placeTwips(l, left, top, width, height);
    return l;
}

QLineEdit* textbox(QWidget* parent, int left, int top, int width, int height = 375) {
    auto* t = new QLineEdit(parent);
    plat::placeTwips(t, left, top, width, height);
    return t;
}

QGroupBox* rahmen(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* g = new QGroupBox(caption, parent);
    plat::placeTwips(g, left, top, width, height);
    return g;
}

// The value of a check box as the original read it: 0 unticked, 1 ticked, 2 grey.
int wert(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// Sets the wait cursor on a window for the lifetime of the object.
class Sanduhr {
public:
    explicit Sanduhr(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~Sanduhr() { m_w->unsetCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    QWidget* m_w;
};

// A fee text that is an amount the currency columns can hold.
std::optional<double> betrag(const QString& text) {
    const auto v = plat::parseGermanNumber(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) >= 9.0e14) return std::nullopt;
    return v;
}

QString textOderLeer(const plat::Recordset& rs, int row, const QString& column, bool* vorhanden = nullptr) {
    const int c = rs.columnIndex(column);
    if (c < 0 || rs.at(row, c).isNull()) {
        if (vorhanden) *vorhanden = false;
        return QString();
    }
    if (vorhanden) *vorhanden = true;
    return rs.at(row, c).toString();
}

// Selects the last entry whose text equals value exactly. When no entry matches, the selection stays
// as it is and the stored value stands in the box's text field, so that saving keeps it.
void eintragWaehlen(QComboBox* c, const QString& value) {
    int treffer = -1;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == value) treffer = i;
    if (treffer < 0) {
        if (!value.isEmpty() && c->isEditable()) c->setEditText(value);
        return;
    }
    c->setCurrentIndex(treffer);
    if (c->currentText() != c->itemText(treffer)) c->setEditText(c->itemText(treffer));
}

const QString kContactColumns[10] = {
    QStringLiteral("GV_Name"), QStringLiteral("GV_Vorname"), QStringLiteral("Strasse"), QStringLiteral("PLZ"),
    QStringLiteral("Ort"),     QStringLiteral("Tel_privat"), QStringLiteral("Mobil"),   QStringLiteral("Tel_Dienst"),
    QStringLiteral("E_Mail"),  QStringLiteral("Verwandt")};

}  // namespace

// =====================================================================================================
// Building the window
// =====================================================================================================

frmSchuelerIn::frmSchuelerIn() {
    setCaption(QStringLiteral("Bearbeiten Stammdaten"));
    aufbauen();
}

frmSchuelerIn::~frmSchuelerIn() = default;

void frmSchuelerIn::aufbauen() {
    resize(plat::twips(15960), plat::twips(11700));

    lvwStammdaten = new plat::ListView(this);
    plat::placeTwips(lvwStammdaten, 120, 120, 15720, 2400);
    lvwStammdaten->setSelectionMode(QAbstractItemView::SingleSelection);

    // ---- Frame "SCHÜLER/IN" ----
    fraSchuelerIn = rahmen(this, QStringLiteral("SCHÜLER/IN"), 120, 2640, 5200, 2800);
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
    lblKZ = label(fraSchuelerIn, QStringLiteral("Kennung:"), 120, 2000, 1300);
    lblNeu = label(fraSchuelerIn, QStringLiteral("Neu:"), 120, 2400, 1300);
    chkNeu = new QCheckBox(fraSchuelerIn);
    plat::placeTwips(chkNeu, 1440, 2400, 400, 300);

    // ---- Frame "KENNZEICHEN" ----
    Frame1 = rahmen(this, QStringLiteral("KENNZEICHEN"), 5440, 2640, 4400, 2800);
    lblKennung = label(Frame1, QStringLiteral("Kennung:"), 120, 400, 1300);
    txtKennung = textbox(Frame1, 1440, 360, 2700);
    lblBaustein = label(Frame1, QStringLiteral("Baustein:"), 120, 860, 1300);
    cmbBaustein = new QComboBox(Frame1);
    cmbBaustein->setEditable(true);
    cmbBaustein->setInsertPolicy(QComboBox::NoInsert);
    plat::placeTwips(cmbBaustein, 1440, 820, 2700, 375);
    lblSchwimmer = label(Frame1, QStringLiteral("Schwimmer:"), 120, 1320, 1300);
    chkSchwimmer = new QCheckBox(Frame1);
    plat::placeTwips(chkSchwimmer, 1440, 1300, 400, 300);
    lblNichtOG = label(Frame1, QStringLiteral("Nicht OG:"), 120, 1780, 1300);
    chkNichtOG = new QCheckBox(Frame1);
    plat::placeTwips(chkNichtOG, 1440, 1760, 400, 300);

    // ---- Tabs ----
    SSTab1 = new QTabWidget(this);
    plat::placeTwips(SSTab1, 120, 5560, 15720, 5400);
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    auto* tab2 = new QWidget;
    SSTab1->addTab(tab0, QStringLiteral("BETREUUNGSEINHEITEN"));
    SSTab1->addTab(tab1, QStringLiteral("KONTAKT"));
    SSTab1->addTab(tab2, QStringLiteral("BEITRÄGE"));

    // Tab 0: the seven group frames, lesson times and lights.
    const QString gruppenTitel[7] = {QStringLiteral("MENSA"),
                                     QStringLiteral("LERNZEIT"),
                                     QStringLiteral("1. ARBEITSGRUPPE"),
                                     QStringLiteral("2. ARBEITSGRUPPE"),
                                     QStringLiteral("3. ARBEITSGRUPPE"),
                                     QStringLiteral("4. ARBEITSGRUPPE"),
                                     QStringLiteral("5. ARBEITSGRUPPE")};
    const int gruppeLinks[7] = {60, 3360, 6660, 9960, 60, 3360, 6660};
    const int gruppeOben[7] = {60, 60, 60, 60, 2420, 2420, 2420};
    QGroupBox** frames[7] = {&frmGR1, &frmGR2, &frmGR3, &frmGR4, &frmGR5, &frmGR6, &frmGR7};
    QComboBox** combos[7] = {cmbGR1, cmbGR2, cmbGR3, cmbGR4, cmbGR5, cmbGR6, cmbGR7};
    QLabel** tageLabels[7] = {lblGR1, lblGR2, lblGR3, lblGR4, lblGR5, lblGR6, lblGR7};
    pupils::Bildknopf** nMarken[7] = {N_GR1, N_GR2, N_GR3, N_GR4, N_GR5, N_GR6, N_GR7};
    pupils::Bildknopf** yMarken[7] = {Y_GR1, Y_GR2, Y_GR3, Y_GR4, Y_GR5, Y_GR6, Y_GR7};
    const QPixmap bildNeu = pupils::Bildknopf::bild(pupils::Bildknopf::Art::NotizNeu, plat::twips(240));
    const QPixmap bildJa = pupils::Bildknopf::bild(pupils::Bildknopf::Art::NotizVorhanden, plat::twips(240));
    const int kombiOben[5] = {360, 720, 1080, 1440, 1800};
    const int markeOben[5] = {400, 765, 1125, 1485, 1845};
    for (int g = 0; g < 7; ++g) {
        QGroupBox* f = rahmen(tab0, gruppenTitel[g], gruppeLinks[g], gruppeOben[g], 3240, 2300);
        *frames[g] = f;
        for (int d = 0; d < 5; ++d) {
            tageLabels[g][d] = label(f, kTage.at(d) + QLatin1Char(':'), 120, kombiOben[d] + 40, 600);
            auto* c = new QComboBox(f);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            plat::placeTwips(c, (g == 3 && d == 4) ? 840 : 800, kombiOben[d], 1500, 360);
            combos[g][d] = c;
            auto* n = new pupils::Bildknopf(f);
            plat::placeTwips(n, 2400, markeOben[d], 240, 240);
            n->setBild(bildNeu);
            n->setToolTip(QStringLiteral("Neue Notiz"));
            nMarken[g][d] = n;
            auto* y = new pupils::Bildknopf(f);
            plat::placeTwips(y, 2760, markeOben[d], 240, 240);
            y->setBild(bildJa);
            y->setToolTip(QStringLiteral("Notiz"));
            yMarken[g][d] = y;
            const int gruppe = g + 1;
            connect(c, &QComboBox::currentIndexChanged, this, [this, gruppe, d](int) { cmbGR_Click(gruppe, d); });
            connect(n, &pupils::Bildknopf::clicked, this, [this, gruppe, d] { N_GR_Click(gruppe, d); });
            connect(y, &pupils::Bildknopf::clicked, this, [this, gruppe, d] { Y_GR_Click(gruppe, d); });
        }
    }

    // Wide enough for their captions: the lesson times share the bottom right, the lights sit top right.
    frmUnterrichtsende = rahmen(tab0, QStringLiteral("UNTERRICHT VORMITTAG"), 9960, 2420, 2780, 2300);
    frmUnterricht_NM = rahmen(tab0, QStringLiteral("UNTERRICHT NACHMITTAG"), 12800, 2420, 2800, 2300);
    QGroupBox* zeitRahmen[2] = {frmUnterrichtsende, frmUnterricht_NM};
    QLineEdit** beginn[2] = {txtU_Beginn, txtU_BeginnNM};
    QLineEdit** ende[2] = {txtU_Ende, txtU_EndeNM};
    for (int r = 0; r < 2; ++r) {
        const int x = 360;  // the rows stand in the middle of the frame
        label(zeitRahmen[r], QStringLiteral("BEGINN"), x + 600, 250, 700, 240);
        label(zeitRahmen[r], QStringLiteral("ENDE"), x + 1320, 250, 600, 240);
        for (int d = 0; d < 5; ++d) {
            label(zeitRahmen[r], kTage.at(d) + QLatin1Char(':'), x + 120, 540 + 340 * d, 480, 300);
            beginn[r][d] = textbox(zeitRahmen[r], x + 600, 510 + 340 * d, 660, 330);
            ende[r][d] = textbox(zeitRahmen[r], x + 1290, 510 + 340 * d, 660, 330);
            beginn[r][d]->setEnabled(false);
            ende[r][d]->setEnabled(false);
        }
    }

    frmAmpel = rahmen(tab0, QStringLiteral("ZEITÜBERSCHNEIDUNGEN"), 13230, 60, 2400, 2300);
    chkZUe = new QCheckBox(QStringLiteral("PRÜFEN"), frmAmpel);
    plat::placeTwips(chkZUe, 600, 230, 1400, 280);
    // The switch starts as the setting stands; start-up sets it again while gProgrammStart is set.
    chkZUe->setChecked(gZeitUeberschneidungPruefen);
    for (int d = 0; d < 5; ++d) {
        lblAmpel[d] = new QLabel(frmAmpel);
        plat::placeTwips(lblAmpel[d], 720, 530 + 340 * d, 300, 300);
        lblAmpel[d]->setAutoFillBackground(true);
        lblAmpel[d]->setFrameShape(QFrame::Box);
        setzeAmpel(d, FarbeKnopfflaeche());
        chkUe_Nein[d] = new QCheckBox(frmAmpel);
        plat::placeTwips(chkUe_Nein[d], 1200, 540 + 340 * d, 400, 300);
        chkUe_Nein[d]->setToolTip(QStringLiteral("Tag nicht prüfen"));
    }

    // Tab 1: contacts, emergency number and remark.
    frmGV1 = rahmen(tab1, QStringLiteral("KONTAKT 1"), 60, 60, 3900, 4500);
    frmGV2 = rahmen(tab1, QStringLiteral("KONTAKT 2"), 4020, 60, 2400, 4500);
    frmGV3 = rahmen(tab1, QStringLiteral("KONTAKT  3"), 6480, 60, 2400, 4500);
    const QString kontaktLabels[10] = {QStringLiteral("Nachname:"), QStringLiteral("Vorname:"),
                                       QStringLiteral("Strasse:"),  QStringLiteral("PLZ:"),
                                       QStringLiteral("Ort:"),      QStringLiteral("Tel. Privat:"),
                                       QStringLiteral("Mobil:"),    QStringLiteral("Tel. Arbeit:"),
                                       QStringLiteral("E-Mail:"),   QStringLiteral("Verw. Verh.:")};
    for (int i = 0; i < 10; ++i) {
        lblGV1[i] = label(frmGV1, kontaktLabels[i], 120, 340 + 400 * i, 1400);
        txtGV1[i] = textbox(frmGV1, 1560, 300 + 400 * i, 2000, 360);
        txtGV2[i] = textbox(frmGV2, 180, 300 + 400 * i, 2000, 360);
        txtGV3[i] = textbox(frmGV3, 180, 300 + 400 * i, 2000, 360);
    }
    frmDiverses = rahmen(tab1, QStringLiteral("ZUSATZ"), 8940, 60, 6660, 4500);
    lblNotfallRN = label(frmDiverses, QStringLiteral("Notfall-RN:"), 120, 340, 1300);
    txtNotfallRN = textbox(frmDiverses, 1440, 300, 2600, 360);
    lblAnmerkung = label(frmDiverses, QStringLiteral("Anmerkung:"), 120, 780, 1300);
    rtfAnmerkung = new QTextEdit(frmDiverses);
    rtfAnmerkung->setAcceptRichText(true);
    plat::placeTwips(rtfAnmerkung, 120, 1080, 6400, 3300);

    // Tab 2: fees.
    frmFinanz = rahmen(tab2, QStringLiteral("BEITRÄGE IN EUR"), 60, 60, 5600, 4760);
    for (int i = 0; i < 8; ++i) {
        txtBeitrag[i] = textbox(frmFinanz, 240, i < 7 ? 400 + 500 * i : 4100, 960, 375);
        txtBeitrag[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblBeitrag[i] = label(frmFinanz, i < 7 ? QString() : QStringLiteral("SUMME"), 1320,
                              i < 7 ? 500 + 500 * i : 4200, 4000, 280);
    }
    QFont fett = txtBeitrag[7]->font();
    fett.setBold(true);
    txtBeitrag[7]->setFont(fett);
    Line1 = new QFrame(frmFinanz);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setGeometry(plat::twips(240), plat::twips(3920), plat::twips(5280 - 240), 1);

    // ---- Buttons ----
    cmdOK = new QPushButton(this);
    plat::placeTwips(cmdOK, 120, 11100, 1800, 450);
    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    plat::placeTwips(cmdBeenden, 2040, 11100, 1800, 450);
    imgPrinter = new pupils::Bildknopf(this);
    plat::placeTwips(imgPrinter, 4080, 11100, 450, 450);
    imgPrinter->setBild(pupils::Bildknopf::bild(pupils::Bildknopf::Art::Drucker, plat::twips(450)));
    imgPrinter->setToolTip(QStringLiteral("Schülerblatt"));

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
    // A click on an item, or moving the selection with the keys.
    connect(lvwStammdaten, &plat::ListView::itemClicked1, this, [this](int) { lvwStammdaten_ItemClick(); });

    // Tab runs down one contact and then on to the next.
    QWidget* vorige = txtGV1[0];
    for (QLineEdit** kontakt : {txtGV1, txtGV2, txtGV3})
        for (int i = 0; i < 10; ++i) {
            if (kontakt[i] != vorige) setTabOrder(vorige, kontakt[i]);
            vorige = kontakt[i];
        }
    setTabOrder(vorige, txtNotfallRN);
    setTabOrder(txtNotfallRN, rtfAnmerkung);

    // On a small screen the window scrolls, so that its buttons stay reachable.
    plat::scrollWhenTooLarge(this);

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

QComboBox* frmSchuelerIn::cmbGR(int n, int d) const {
    if (d < 0 || d > 4) return nullptr;
    switch (n) {
    case 1: return cmbGR1[d];
    case 2: return cmbGR2[d];
    case 3: return cmbGR3[d];
    case 4: return cmbGR4[d];
    case 5: return cmbGR5[d];
    case 6: return cmbGR6[d];
    case 7: return cmbGR7[d];
    default: return nullptr;
    }
}

pupils::Bildknopf* frmSchuelerIn::N_GR(int n, int d) const {
    if (d < 0 || d > 4) return nullptr;
    switch (n) {
    case 1: return N_GR1[d];
    case 2: return N_GR2[d];
    case 3: return N_GR3[d];
    case 4: return N_GR4[d];
    case 5: return N_GR5[d];
    case 6: return N_GR6[d];
    case 7: return N_GR7[d];
    default: return nullptr;
    }
}

pupils::Bildknopf* frmSchuelerIn::Y_GR(int n, int d) const {
    if (d < 0 || d > 4) return nullptr;
    switch (n) {
    case 1: return Y_GR1[d];
    case 2: return Y_GR2[d];
    case 3: return Y_GR3[d];
    case 4: return Y_GR4[d];
    case 5: return Y_GR5[d];
    case 6: return Y_GR6[d];
    case 7: return Y_GR7[d];
    default: return nullptr;
    }
}

QGroupBox* frmSchuelerIn::frmGR(int n) const {
    switch (n) {
    case 1: return frmGR1;
    case 2: return frmGR2;
    case 3: return frmGR3;
    case 4: return frmGR4;
    case 5: return frmGR5;
    case 6: return frmGR6;
    case 7: return frmGR7;
    default: return nullptr;
    }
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

void frmSchuelerIn::setzeAmpel(int d, const QColor& farbe) {
    QPalette p = lblAmpel[d]->palette();
    p.setColor(QPalette::Window, farbe);
    lblAmpel[d]->setPalette(p);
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
    // nothing to do when the window is loaded
}

void frmSchuelerIn::Form_Activate() {
    cmdBeenden->setEnabled(false);
    cmdOK->setEnabled(false);
    imgPrinter->setEnabled(false);

    lblKZ->hide();
    oben(lblNeu, 2000);
    oben(chkNeu, 2000);

    chkNichtOG->setChecked(false);
    chkSchwimmer->setChecked(false);

    if (gModusKorrektur) {
        chkNeu->setChecked(false);
        cmdOK->setText(QStringLiteral("KORREKTUR"));
        frmAmpel->show();
    } else if (gModusNeu) {
        chkNeu->setChecked(true);
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("NEU"));
        frmAmpel->show();
    } else if (gModusLoeschen) {
        cmdOK->setText(QStringLiteral("LÖSCHEN"));
        frmAmpel->hide();
    } else if (gModusAktivieren) {
        cmdOK->setText(QStringLiteral("AKTIVIEREN"));
        frmAmpel->hide();
    } else if (gModusSA_Neu) {
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("NEU"));
        frmAmpel->show();
    } else if (gModusSA_Korrektur) {
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("KORREKTUR"));
        frmAmpel->show();
    } else if (gModusSA_Loeschen) {
        txtSCH[0]->setFocus();
        cmdOK->setText(QStringLiteral("LÖSCHEN"));
        frmAmpel->hide();
    }

    AktivierungAktiv = true;
    Eingabefelder_Loeschen();
    ImgAlleNotizenAusblenden();
    SchuelerIn_N_Y_Felder_Position();
    SchuelerIn_GR_Combos_Position();

    bool gelesen = true;
    try {
        Datenbank_Oeffnen();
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
        if (gModusKorrektur || gModusNeu) {
            mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(lvwStammdaten);
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
            alleGruppenFuellen();
            mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
        } else if (gModusLoeschen) {
            mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(lvwStammdaten);
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
            mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
        } else if (gModusAktivieren) {
            mdlSchuelerDaten::Stammdaten_Einlesen_Deaktiviert(lvwStammdaten);
            if (gAnzahlSchueler > 0) {
                mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
                mdlSchuelerDaten::Bausteine_Combo_Fuellen(*cmbBaustein);
            } else {
                mdlSchuelerDaten::Stammdaten_Liste_Leer_Anzeigen(*lvwStammdaten);
            }
        } else if (gModusSA_Neu || gModusSA_Korrektur || gModusSA_Loeschen) {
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

    chkNeu->setChecked(gModusSA_Neu);

    if (gelesen && gLvwIndex > 0 && !gModusNeu) {
        Eintrag_MARKIEREN();
        ListViewStammdaten_Click();
    }

    timerIntervall(gZeitUeberschneidungPruefen ? 500 : 0);
    AktivierungAktiv = false;

    cmdBeenden->setEnabled(true);
    cmdOK->setEnabled(true);
    imgPrinter->setEnabled(true);
}

bool frmSchuelerIn::QueryUnload(int /*unloadMode*/) {
    sperreFreigeben();
    return false;
}

void frmSchuelerIn::Form_Unload() { sperreFreigeben(); }

void frmSchuelerIn::cmdBeenden_Click() {
    sperreFreigeben();
    hide();
}

void frmSchuelerIn::gehaltenLoesen() {
    if (mGehaltenID > 0 && gDatensatzID == mGehaltenID) gDatensatzID = 0;
    mGehaltenID = 0;
    mGehaltenStempel.clear();
}

void frmSchuelerIn::sperreFreigeben() {
    schuelerVergessen();
    if (mFreigeben <= 0) return;
    const int id = mFreigeben;
    mFreigeben = 0;
    try {
        Datenbank_Oeffnen();
        mdlAllgemein::Sperre_Freigeben(id);
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Sperre des zuletzt geladenen Datensatzes konnte nicht aufgehoben werden."),
                        e);
    }
}

void frmSchuelerIn::schuelerVergessen() {
    if (mGehaltenID > 0) mFreigeben = mGehaltenID;
    gehaltenLoesen();
}

void frmSchuelerIn::Eingabefelder_Loeschen() {
    // Empty fields show no pupil: nothing may be written to the pupil shown before.
    schuelerVergessen();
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
    if (gModusNeu && AktivierungAktiv) chkNeu->setChecked(true);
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
    if (v == 1 && !gModusNeu) {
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

// Opens the note window on the booking of group n and weekday d of the pupil this window holds.
// The note window keeps pupil, group, day and slot; after saving it shows this window again, whose
// activation loads the pupil at gLvwIndex anew and so redraws the marks.
static void notizFensterOeffnen(frmSchuelerIn* w, int n, int d, bool vorhanden) {
    if (w->gehaltenerSchueler() <= 0 || !w->cmbGR(n, d)) return;
    gNotizVorhanden = vorhanden;
    gNotizTag = mdlAllgemein::Tag_Kuerzel(d);
    gLvwIndex = w->ListenIndex;
    auto* notiz = plat::form<frmSCH_Notiz>();
    notiz->SchuelerFensterZeigen = [] {
        auto* schueler = plat::form<frmSchuelerIn>();
        schueler->show();
        schueler->raise();
        schueler->activateWindow();
    };
    notiz->Oeffnen(
        {w->gehaltenerSchueler(), QStringLiteral("GR%1").arg(n), gNotizTag, w->cmbGR(n, d)->currentText(), vorhanden});
}

void frmSchuelerIn::N_GR_Click(int n, int d) { notizFensterOeffnen(this, n, d, false); }

void frmSchuelerIn::Y_GR_Click(int n, int d) { notizFensterOeffnen(this, n, d, true); }

void frmSchuelerIn::txtSCH_KeyPress(int index) {
    if (index >= 0 && index < 4) setzeHintergrund(txtSCH[index], FarbeWeiss);
}

void frmSchuelerIn::txtBeitrag_KeyPress(int index) {
    if (index >= 0 && index < 8) setzeHintergrund(txtBeitrag[index], FarbeWeiss);
}

// =====================================================================================================
// Layout of the slot fields and the fillers of the weekday boxes
// =====================================================================================================

void frmSchuelerIn::SchuelerIn_GR_Combos_Breite() {
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n) breite(cmbGR(n, d), 1740);
    // The search icon keeps its place right of the surname box, where it can be clicked.
    for (auto* t : txtSCH) breite(t, 1800);
    for (int i = 0; i < 5; ++i) breite(txtGV1[i], 2000);
}

void frmSchuelerIn::SchuelerIn_N_Y_Felder_Position() {
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n) {
            links(N_GR(n, d), 2900);
            links(Y_GR(n, d), 2900);
        }
}

void frmSchuelerIn::SchuelerIn_GR_Combos_Position() {
    for (int d = 0; d < 5; ++d)
        for (int n = 1; n <= 7; ++n) {
            breite(cmbGR(n, d), 2200);
            links(cmbGR(n, d), 540);
        }
}

void frmSchuelerIn::SchuelerIn_cmbGR_Fuellen(int n) {
    if (n < 1 || n > 7) return;
    const QString tabelle = QStringLiteral("GR%1").arg(n);
    Sanduhr uhr(this);
    QCoreApplication::processEvents();
    // Read all five weekdays first, so that a failing query leaves the boxes as they were.
    std::vector<QStringList> tage(5);
    for (int d = 0; d < 5; ++d) {
        const plat::Recordset rs = gConn.query(
            QStringLiteral("SELECT Zeit_K_Name FROM %1 WHERE Tag = ? ORDER BY Zeit_von ASC, rowid ASC").arg(tabelle),
            {kTage.at(d)});
        for (int r = 0; r < rs.count(); ++r)
            if (!rs.at(r, 0).isNull()) tage[d].append(rs.at(r, 0).toString());
    }
    for (int d = 0; d < 5; ++d) {
        QComboBox* c = cmbGR(n, d);
        c->clear();
        c->addItem(QString());
        c->addItems(tage[d]);
        c->setCurrentIndex(0);
        c->setEditText(QString());
    }
}

// =====================================================================================================
// Weekday boxes: the guarded change
// =====================================================================================================

void frmSchuelerIn::cmbGR_Click(int n, int d) {
    QComboBox* c = cmbGR(n, d);
    if (!c) return;
    const int i = c->currentIndex();
    if (i < 0) return;  // the box was emptied; no entry chosen
    const bool markeSichtbar = !Y_GR(n, d)->isHidden();
    int& alt = GR_IndexAlt[n][d];
    if (markeSichtbar && i != alt && !SpeichernAktiv && !LadenAktiv) {
        c->setCurrentIndex(alt);
        QString gruppe;
        if (n == 1)
            gruppe = QStringLiteral("MENSA");
        else if (n == 2)
            gruppe = QStringLiteral("LERNZEITEN");
        else
            gruppe = QStringLiteral("ARBEITSGRUPPEN");
        plat::MsgBox(QStringLiteral("Die %1-Zeit kann erst nach Löschen der Notiz geändert werden. Klicken Sie "
                                    "zum Löschen der Notiz auf den grünen Haken!")
                         .arg(gruppe));
        return;
    }
    alt = i;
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

    LadenAktiv = true;
    auto ende = qScopeGuard([this] { LadenAktiv = false; });
    Eingabefelder_Loeschen();

    try {
        Datenbank_Oeffnen();
        if (mFreigeben > 0) {
            mdlAllgemein::Sperre_Freigeben(mFreigeben);
            mFreigeben = 0;
        }
        ListenIndex = auswahl;

        QString halter;
        if (!mdlAllgemein::Sperre_Setzen(id, &halter)) {
            Datenbank_Schliessen();
            ImgAlleNotizenAusblenden();
            if (halter.isEmpty())
                plat::MsgBox(QStringLiteral("Der Datensatz wurde nicht gefunden. Er wurde inzwischen gelöscht!"));
            else
                plat::MsgBox(QStringLiteral("Der Datensatz kann nicht bearbeitet werden. Er wird gerade von ") +
                             halter + QStringLiteral(" bearbeitet!"));
            return;
        }
        mGehaltenID = id;
        mGehaltenStempel =
            gConn.scalar(QStringLiteral("SELECT ZeitStempel FROM Stammdaten WHERE ID = ?"), {id}).toString();
        gDatensatzID = id;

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
            QLineEdit** kontakte[3] = {txtGV1, txtGV2, txtGV3};
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 10; ++i) {
                    QString v = text(kContactColumns[i] + QString::number(k + 1));
                    if (i == 3) v = v.trimmed();
                    kontakte[k][i]->setText(v);
                }
            for (int i = 0; i < 8; ++i) {
                const int c = rs.columnIndex(QStringLiteral("Beitrag_%1").arg(i));
                if (c < 0 || rs.at(0, c).isNull()) continue;
                const plat::Value& v = rs.at(0, c);
                if (v.type() == plat::Value::Type::Text && !plat::isNumeric(v.toString())) continue;
                const double betragWert = v.type() == plat::Value::Type::Currency
                                              ? static_cast<double>(v.currencyTenThousandths()) / 10000.0
                                              : v.toDouble();
                txtBeitrag[i]->setText(plat::formatFixed(betragWert, 2));
            }
            txtNotfallRN->setText(text(QStringLiteral("NotfallRN")));
            const QString anmerkung = text(QStringLiteral("Anmerkung"));
            if (!anmerkung.isEmpty()) plat::rtfToDocument(anmerkung, rtfAnmerkung->document());
            for (int n = 1; n <= 7; ++n)
                for (int d = 0; d < 5; ++d) {
                    const QString wertText =
                        textOderLeer(rs, 0, QStringLiteral("GR%1_%2").arg(n).arg(kTage.at(d)), &vorhanden);
                    if (vorhanden) eintragWaehlen(cmbGR(n, d), wertText);
                }
            // A long name or address shows its beginning, not its end.
            for (QLineEdit* t : txtSCH) t->setCursorPosition(0);
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 10; ++i) kontakte[k][i]->setCursorPosition(0);
            txtNotfallRN->setCursorPosition(0);
        }

        const bool nichtOG = wert(chkNichtOG) == 1;
        frmGR1->setEnabled(!nichtOG);
        frmGR2->setEnabled(!nichtOG);

        if (!txtSCH[0]->text().isEmpty()) {
            ImgKeineNotizenAnzeigen();
            NotizVorhanden_JaNein();
        }
        Unterrichtszeiten_Einlesen();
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
    gLvwIndex = lvw_Search_NN(*lvwStammdaten, txtSCH[0]->text(), 1);
    if (gLvwIndex > 0) Eintrag_MARKIEREN();
}

int frmSchuelerIn::lvw_Search_NN(const plat::ListView& lvw, const QString& nn, int start) {
    const QString key = nn.toLower();
    const int n = lvw.itemCount();
    for (int i = std::max(start, 1); i <= n; ++i) {
        if (lvw.itemText(i).toLower().contains(key)) return i;
        const int spalten = lvw.columnHeaderCount();
        for (int j = 1; j < spalten; ++j)
            if (lvw.subItem(i, j).toLower().contains(key)) return i;
    }
    return 0;
}

int frmSchuelerIn::lvw_Search_NN_VN(const plat::ListView& lvw, const QString& nn, const QString& vn, int start) {
    const QString kn = nn.toLower();
    const QString kv = vn.toLower();
    const int n = lvw.itemCount();
    for (int i = std::max(start, 1); i <= n; ++i) {
        if (lvw.itemText(i).toLower().contains(kn)) return i;
        const int spalten = lvw.columnHeaderCount();
        for (int j = 1; j < spalten; ++j) {
            if (!lvw.subItem(i, j).toLower().contains(kn)) continue;
            for (int k = j; k < spalten; ++k)
                if (lvw.subItem(i, k).toLower().contains(kv)) return i;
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
// Saving
// =====================================================================================================

void frmSchuelerIn::Eingaben_Ueberpruefen() {
    EingabeUnvollstaendig = false;
    std::vector<int> pflicht = {0, 1};
    if (!gModusSchulanfaenger) pflicht.push_back(3);
    for (int i : pflicht) {
        if (txtSCH[i]->text().isEmpty()) {
            setzeHintergrund(txtSCH[i], FarbeFehler);
            if (!EingabeUnvollstaendig) txtSCH[i]->setFocus();
            EingabeUnvollstaendig = true;
        }
    }

    const QString geb = txtSCH[2]->text().trimmed();
    if (geb.isEmpty()) {
        GeburtsdatumOK = true;
        setzeHintergrund(txtSCH[2], FarbeWeiss);
    } else {
        GeburtsdatumOK = mdlAllgemein::Datum_Pruefen(geb, QStringLiteral("dd.mm.yyyy"), true);
        if (!GeburtsdatumOK) setzeHintergrund(txtSCH[2], FarbeFehler);
    }

    const QString klasse = txtSCH[3]->text();
    if (!gModusSchulanfaenger)
        KlasseOK = mdlAllgemein::Klassenname_Pruefen(klasse);
    else
        KlasseOK = klasse.isEmpty() || mdlAllgemein::KlassenNR_Pruefen(klasse);
    if (!KlasseOK) setzeHintergrund(txtSCH[3], FarbeFehler);
}

void frmSchuelerIn::Namensgleichheit_Ueberpruefen() {
    SchuelerVorhanden = false;
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT aktiv FROM Stammdaten WHERE SCH_Name = ? AND SCH_Vorname = ? ORDER BY ID"),
                    {txtSCH[0]->text(), txtSCH[1]->text()});
    if (rs.count() > 0) {
        SchuelerVorhanden = true;
        SchuelerAktiv = rs.at(0, 0).toBool();
    }
}

bool frmSchuelerIn::Beitraege_Pruefen() {
    for (int i = 0; i < 8; ++i) {
        const QString t = txtBeitrag[i]->text();
        if (t.isEmpty() || betrag(t)) continue;
        setzeHintergrund(txtBeitrag[i], FarbeFehler);
        SSTab1->setCurrentIndex(2);
        mBeitragMeldung = true;
        txtBeitrag[i]->setFocus();
        plat::MsgBox(QStringLiteral("Ungültiger Eintrag!"));
        mBeitragMeldung = false;
        return false;
    }
    return true;
}

QString frmSchuelerIn::beitragText(int i) const { return txtBeitrag[i]->text(); }

void frmSchuelerIn::cmdOK_Click() {
    if (SpeichernAktiv) return;
    SpeichernAktiv = true;
    auto ende = qScopeGuard([this] { SpeichernAktiv = false; });

    if (!gModusLoeschen && !gModusSA_Loeschen) {
        Eingaben_Ueberpruefen();
        if (EingabeUnvollstaendig) {
            plat::MsgBox(QStringLiteral("Eingabe unvollständig!"));
            return;
        }
        if (!GeburtsdatumOK) {
            plat::MsgBox(QStringLiteral("Feld Geburtsdatum: das Format entspricht nicht der Form TT.MM.JJJJ!"));
            return;
        }
        if (!KlasseOK) {
            if (!gModusSchulanfaenger)
                plat::MsgBox(QStringLiteral("Feld Klasse: das Format entspricht nicht der Form 1a .... 99z!"));
            else
                plat::MsgBox(
                    QStringLiteral("Bei Schulanfängern sind im Feld KLASSE folgende Eingaben erlautbt: Leer, 0, 0a bis "
                                   "0z, a bis z !"));
            return;
        }
        if (!Beitraege_Pruefen()) return;
        if (gZeitUeberschneidungPruefen && !gModusAktivieren) {
            Check_ZeitUeberschneidungen_Vor_Datenuebernahme();
            if (UeberschneidungGefunden) {
                plat::MsgBox(QStringLiteral("Bei den Zeiten gibt es Überschneidungen."));
                SSTab1->setCurrentIndex(0);
                return;
            }
        }
    }

    const QString nachname = txtSCH[0]->text();
    const QString vorname = txtSCH[1]->text();

    int wiederLaden = 0;
    try {
        Datenbank_Oeffnen();
        if (!speichernAusfuehren(nachname, vorname, wiederLaden)) {
            Datenbank_Schliessen();
            return;
        }
        nachSpeichernAktualisieren();
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Daten wurden nicht gespeichert. Ihre Eingaben bleiben erhalten."), e);
        return;
    }

    // The saved pupil, found by its ID; after a deletion or re-activation the window holds none.
    gLvwIndex = wiederLaden > 0 ? lvwStammdaten->indexOfKey(mdlSchuelerDaten::Listenschluessel(wiederLaden)) : 0;
    if (gLvwIndex > 0) Eintrag_MARKIEREN();
}

// Runs the writer of the mode. False when the save stops here (refused, answered No, or the writer
// failed and has said so); the fields then stay as they are. wiederLaden gets the ID of the pupil to
// load again after the refresh (0: none).
bool frmSchuelerIn::speichernAusfuehren(const QString& nachname, const QString& vorname, int& wiederLaden) {
    mdlSchuelerDaten::SchuelerEingabe e;
    for (int i = 0; i < 4; ++i) e.txtSCH[static_cast<size_t>(i)] = txtSCH[i]->text();
    e.chkNeu = wert(chkNeu);
    e.chkNichtOG = wert(chkNichtOG);
    e.chkSchwimmer = wert(chkSchwimmer);
    e.cmbBaustein = cmbBaustein->currentText();
    e.txtKennung = txtKennung->text();
    for (int i = 0; i < 8; ++i) e.txtBeitrag[static_cast<size_t>(i)] = beitragText(i);
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d)
            e.cmbGR[static_cast<size_t>(n - 1)][static_cast<size_t>(d)] = cmbGR(n, d)->currentText();
    QLineEdit** kontakte[3] = {txtGV1, txtGV2, txtGV3};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 10; ++i) e.txtGV[static_cast<size_t>(k)][static_cast<size_t>(i)] = kontakte[k][i]->text();
    e.txtNotfallRN = txtNotfallRN->text();
    e.rtfAnmerkung = plat::documentToRtf(rtfAnmerkung->document());

    auto doppelt = [this]() {
        Namensgleichheit_Ueberpruefen();
        if (SchuelerVorhanden && SchuelerAktiv) {
            plat::MsgBox(QStringLiteral("Schüler/Schülerin ist bereits vorhanden!"));
            return true;
        }
        if (SchuelerVorhanden) {
            plat::MsgBox(
                QStringLiteral("Schüler/Schülerin ist in Datenbank vorhanden, wurde aber deaktiviert/gelöscht!"));
            return true;
        }
        return false;
    };
    auto keinSchueler = [] { plat::MsgBox(QStringLiteral("Kein Schüler bzw. Schülerin ausgewählt!")); };
    auto frage = [](const QString& titel) {
        gMsgStil = QStringLiteral("36");
        gMsgTitel = titel;
        gMsgText = QStringLiteral("Wollen Sie die Daten wirklich löschen?");
        mdlAllgemein::Meldung_Anzeigen();
        return gMsgAntwort != mb::No;
    };
    const int id = mGehaltenID;
    const QString stempel = mGehaltenStempel;
    // The lock was given back by the correction, or goes with the deletion or re-activation.
    auto erledigt = [this] {
        gehaltenLoesen();
        mFreigeben = 0;
    };
    // A deletion or re-activation: the writers run together, only while the lock is held; the
    // lock is given back with them.
    auto unterSperre = [&](const std::function<bool()>& schreiben) {
        plat::Transaction t(gConn);
        if (!mdlSchuelerDaten::Sperre_Gehalten(id, stempel) || !schreiben()) return false;
        mdlAllgemein::Sperre_Freigeben(id);
        t.commit();
        erledigt();
        return true;
    };

    if (!gModusSchulanfaenger) {
        if (gModusNeu) {
            if (doppelt()) return false;
            return mdlSchuelerDaten::SchuelerIn_Daten_NEU(e, &wiederLaden);
        }
        if (gModusKorrektur) {
            if (id <= 0) {
                keinSchueler();
                return false;
            }
            if (!mdlSchuelerDaten::SchuelerIn_Daten_KORREKTUR(id, stempel, e)) return false;
            erledigt();
            wiederLaden = id;
            return true;
        }
        if (gModusLoeschen) {
            if (nachname.isEmpty() || vorname.isEmpty() || id <= 0) {
                keinSchueler();
                return false;
            }
            if (!frage(QStringLiteral("Schüler löschen"))) return false;
            return unterSperre([id] {
                return mdlSchuelerDaten::SchuelerIn_DEAKTIVIEREN(id) && mdlSchuelerDaten::SCH_Notizen_LOESCHEN(id);
            });
        }
        if (gModusAktivieren) {
            if (id <= 0) {
                keinSchueler();
                return false;
            }
            return unterSperre([id] { return mdlSchuelerDaten::SchuelerIn_AKTIVIEREN(id); });
        }
        return true;
    }

    if (gModusSA_Neu) {
        if (doppelt()) return false;
        return mdlSchuelerDaten::Schulanfaenger_Daten_NEU(e, &wiederLaden);
    }
    if (gModusSA_Korrektur) {
        if (id <= 0) {
            keinSchueler();
            return false;
        }
        const bool ok = mdlSchuelerDaten::Schulanfaenger_Daten_KORREKTUR(id, stempel, e);
        txtSCH[3]->setText(e.txtSCH[3]);
        if (!ok) return false;
        erledigt();
        wiederLaden = id;
        return true;
    }
    if (gModusSA_Loeschen) {
        if (nachname.isEmpty() || vorname.isEmpty() || id <= 0) {
            plat::MsgBox(QStringLiteral("Kein Schulanfänger ausgewählt!"));
            return false;
        }
        if (!frage(QStringLiteral("Schulanfänger löschen"))) return false;
        return unterSperre([id] { return mdlSchuelerDaten::Schulanfaenger_LOESCHEN(id); });
    }
    return true;
}

// The list and the slot choices after a save (gConn open).
void frmSchuelerIn::nachSpeichernAktualisieren() {
    if (!gModusSchulanfaenger) {
        Eingabefelder_Loeschen();
        if (gModusAktivieren)
            mdlSchuelerDaten::Stammdaten_Einlesen_Deaktiviert(lvwStammdaten);
        else
            mdlSchuelerDaten::Stammdaten_Einlesen_Aktiv(lvwStammdaten);
        if (gAnzahlSchueler > 0)
            mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
        else
            mdlSchuelerDaten::Stammdaten_Liste_Leer_Anzeigen(*lvwStammdaten);
    } else {
        mdlSchuelerDaten::Stammdaten_Einlesen_Schulanfaenger(lvwStammdaten);
        mdlSchuelerDaten::Stammdaten_ListView_Fuellen(*lvwStammdaten);
    }
    for (int n = 1; n <= 7; ++n) SchuelerIn_cmbGR_Fuellen(n);
}

// =====================================================================================================
// Fees and contact labels
// =====================================================================================================

void frmSchuelerIn::Kontaktbezeichnungen_Laden() {
    const std::array<QString, 10> bezeichnungen = mdlEinstellungen::Kontakt_Bezeichnungen_Lesen();
    for (int i = 0; i < 10; ++i) lblGV1[i]->setText(bezeichnungen[static_cast<size_t>(i)]);
}

void frmSchuelerIn::Beitragsfelder_Einrichten() {
    int aktiv[7] = {};
    QString bezeichnung[7];
    for (int i = 0; i < 7; ++i) {
        const plat::Recordset rs =
            gConn.query(QStringLiteral("SELECT BeitragAktiv, BeitragBezeichnung FROM Einstellungen WHERE Feld = ?"),
                        {QStringLiteral("Beitrag_%1").arg(i)});
        if (rs.count() == 0) continue;  // no settings row: the fee is not shown
        aktiv[i] = rs.at(0, 0).isNull() ? 0 : static_cast<int>(rs.at(0, 0).toLong());
        if (!rs.at(0, 1).isNull()) bezeichnung[i] = rs.at(0, 1).toString();
    }
    int t = 400;
    int l = 500;
    for (int i = 0; i < 7; ++i) {
        if (aktiv[i] == 1) {
            oben(txtBeitrag[i], t);
            oben(lblBeitrag[i], l);
            txtBeitrag[i]->show();
            lblBeitrag[i]->show();
            lblBeitrag[i]->setText(bezeichnung[i]);
            t += 500;
            l += 500;
        } else {
            txtBeitrag[i]->hide();
            lblBeitrag[i]->hide();
        }
    }
    oben(Line1, t + 20);
    oben(txtBeitrag[7], l + 100);
    oben(lblBeitrag[7], l + 160);
}

void frmSchuelerIn::txtBeitrag_LostFocus(int /*index*/) {
    // Leaving a fee box for the save button: the save checks the fees and reports a bad one once.
    Beitraege_Pruefen_Summieren(QApplication::focusWidget() != cmdOK);
}

void frmSchuelerIn::Beitraege_Pruefen_Summieren(bool melden) {
    // The messages below move the focus from fee box to fee box: those moves start no second round.
    if (mBeitragMeldung) return;
    mBeitragMeldung = true;
    auto frei = qScopeGuard([this] { mBeitragMeldung = false; });
    std::int64_t summe = 0;  // ten-thousandths, exact
    for (int i = 0; i < 7; ++i) {
        const QString t = txtBeitrag[i]->text();
        if (t.isEmpty()) continue;
        const auto v = betrag(t);
        if (v) {
            summe += std::llround(*v * 10000.0);
            txtBeitrag[i]->setText(plat::formatFixed(*v, 2));
        } else {
            // one message per bad box, in box order; the focus ends in the last of them
            setzeHintergrund(txtBeitrag[i], FarbeFehler);
            if (!melden) continue;
            txtBeitrag[i]->setFocus();
            plat::MsgBox(QStringLiteral("Ungültiger Eintrag!"));
        }
    }
    txtBeitrag[7]->setText(plat::formatFixed(static_cast<double>(summe) / 10000.0, 2));
}

// =====================================================================================================
// Note marks
// =====================================================================================================

void frmSchuelerIn::ImgAlleNotizenAusblenden() {
    for (int n = 1; n <= 7; ++n)
        for (int d = 0; d < 5; ++d) {
            N_GR(n, d)->hide();
            Y_GR(n, d)->hide();
        }
}

void frmSchuelerIn::ImgKeineNotizenAnzeigen() {
    for (int d = 0; d < 5; ++d) {
        for (int n = 1; n <= 7; ++n) N_GR(n, d)->setVisible(!cmbGR(n, d)->currentText().isEmpty());
        for (int n = 1; n <= 7; ++n) Y_GR(n, d)->hide();
    }
}

void frmSchuelerIn::NotizVorhanden_JaNein() {
    ImgKeineNotizenAnzeigen();
    if (mGehaltenID <= 0) return;
    const plat::Recordset rs =
        gConn.query(QStringLiteral("SELECT GR, Tag_Zahl, Zeit_K_Name FROM SCH_Notiz WHERE SCH_ID = ?"), {mGehaltenID});
    for (int r = 0; r < rs.count(); ++r) {
        const QString gr = rs.at(r, 0).toString();
        int n = 0;
        for (int k = 1; k <= 7; ++k)
            if (gr == QStringLiteral("GR%1").arg(k)) n = k;
        if (n == 0 || rs.at(r, 1).isNull()) continue;
        const std::int64_t tag = rs.at(r, 1).toLong();
        const QString slot = rs.at(r, 2).toString();
        if (tag < 0 || tag > 4) continue;
        const int d = static_cast<int>(tag);
        const QString box = cmbGR(n, d)->currentText();
        if (!rs.at(r, 2).isNull() && slot == box) {
            Y_GR(n, d)->show();
            N_GR(n, d)->hide();
        } else if (box.isEmpty()) {
            N_GR(n, d)->hide();
        }
    }
}

// =====================================================================================================
// Live overlap check and lesson times
// =====================================================================================================

bool frmSchuelerIn::Slotzeiten_Lesen(const QString& text, int& von, int& bis) {
    static const QRegularExpression zeit(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*-\\s*(\\d{1,2}):(\\d{2})"));
    const QRegularExpressionMatch m = zeit.match(text);
    if (!m.hasMatch()) return false;
    von = m.captured(1).toInt() * 60 + m.captured(2).toInt();
    bis = m.captured(3).toInt() * 60 + m.captured(4).toInt();
    return true;
}

int frmSchuelerIn::Uhrzeit_Minuten(const QString& text) {
    static const QRegularExpression zeit(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})"));
    const QRegularExpressionMatch m = zeit.match(text);
    if (!m.hasMatch()) return 0;
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

void frmSchuelerIn::GR_Von_Bis_Zeiten_ermitteln(int n) {
    if (n < 1 || n > 7) return;
    GR_Leer[n] = false;
    const QString text = cmbGR(n, PruefTag)->currentText();
    if (text.isEmpty()) {
        GR_Leer[n] = true;
        return;
    }
    int von = 0;
    int bis = 0;
    if (!Slotzeiten_Lesen(text, von, bis)) {
        // A text without readable times (typed by the user) takes no part in the check.
        GR_Leer[n] = true;
        return;
    }
    GR_Von[n] = von;
    GR_Bis[n] = bis;
}

void frmSchuelerIn::Zeitueberschneidungen_Ueberpruefen() {
    UeberschneidungGefunden = false;
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 7; ++j)
            if (!GR_Leer[i] && !GR_Leer[j] && GR_Von[j] < GR_Bis[i] && GR_Bis[j] > GR_Von[i])
                UeberschneidungGefunden = true;
}

void frmSchuelerIn::ZeitueberschneidungMitUnterrichtsbeginnUeberpruefen() {
    const int b = Uhrzeit_Minuten(txtU_Beginn[PruefTag]->text());
    for (int n = 1; n <= 7; ++n)
        if (!GR_Leer[n] && GR_Von[n] < b && b < GR_Bis[n]) UeberschneidungGefunden = true;
}

void frmSchuelerIn::ZeitueberschneidungMitUnterrichtsendeUeberpruefen() {
    const int b = Uhrzeit_Minuten(txtU_Beginn[PruefTag]->text());
    const int e = Uhrzeit_Minuten(txtU_Ende[PruefTag]->text());
    for (int n = 1; n <= 7; ++n)
        if (!GR_Leer[n] && b < GR_Bis[n] && e > GR_Von[n]) UeberschneidungGefunden = true;
}

void frmSchuelerIn::ZeitueberschneidungMitUnterrichtsbeginnNMUeberpruefen() {
    const int b = Uhrzeit_Minuten(txtU_BeginnNM[PruefTag]->text());
    for (int n = 1; n <= 7; ++n)
        if (!GR_Leer[n] && GR_Von[n] < b && b < GR_Bis[n]) UeberschneidungGefunden = true;
}

void frmSchuelerIn::ZeitueberschneidungMitUnterrichtsendeNMUeberpruefen() {
    const int b = Uhrzeit_Minuten(txtU_BeginnNM[PruefTag]->text());
    const int e = Uhrzeit_Minuten(txtU_EndeNM[PruefTag]->text());
    for (int n = 1; n <= 7; ++n)
        if (!GR_Leer[n] && b < GR_Bis[n] && e > GR_Von[n]) UeberschneidungGefunden = true;
}

void frmSchuelerIn::Check_ZeitUeberschneidungen_Vor_Datenuebernahme() {
    UeberschneidungGefunden = false;
    bool rot = false;
    for (int d = 0; d < 5; ++d) {
        PruefTag = d;
        for (int n = 1; n <= 7; ++n) GR_Von_Bis_Zeiten_ermitteln(n);
        Zeitueberschneidungen_Ueberpruefen();
        if (!txtU_Beginn[d]->text().isEmpty()) ZeitueberschneidungMitUnterrichtsbeginnUeberpruefen();
        if (!txtU_Ende[d]->text().isEmpty()) ZeitueberschneidungMitUnterrichtsendeUeberpruefen();
        if (!txtU_BeginnNM[d]->text().isEmpty()) ZeitueberschneidungMitUnterrichtsbeginnNMUeberpruefen();
        if (!txtU_EndeNM[d]->text().isEmpty()) ZeitueberschneidungMitUnterrichtsendeNMUeberpruefen();
        if (chkUe_Nein[d]->checkState() != Qt::Unchecked) {
            setzeAmpel(d, FarbeKnopfflaeche());
        } else if (UeberschneidungGefunden) {
            setzeAmpel(d, QColor::fromRgb(FarbeRot));
            rot = true;
        } else {
            setzeAmpel(d, QColor::fromRgb(FarbeGruen));
        }
    }
    UeberschneidungGefunden = rot;
}

void frmSchuelerIn::Timer1_Timer() { Check_ZeitUeberschneidungen_Vor_Datenuebernahme(); }

void frmSchuelerIn::Unterrichtszeiten_Einlesen(bool nurEnde) {
    QLineEdit** boxen[4] = {txtU_Beginn, txtU_Ende, txtU_BeginnNM, txtU_EndeNM};
    for (int k = 0; k < 4; ++k)
        if (!nurEnde || k == 1)
            for (int d = 0; d < 5; ++d) boxen[k][d]->clear();
    const plat::Recordset rs = gConn.query(
        QStringLiteral("SELECT Tag_Zahl, Unterrichtsbeginn, Unterrichtsende, UnterrichtsbeginnNM, UnterrichtsendeNM "
                       "FROM Klassen WHERE Klasse = ? ORDER BY Tag_Zahl, rowid"),
        {txtSCH[3]->text()});
    bool gesetzt[5] = {};
    for (int r = 0; r < rs.count(); ++r) {
        if (rs.at(r, 0).isNull()) continue;
        const std::int64_t tag = rs.at(r, 0).toLong();
        if (tag < 0 || tag > 4 || gesetzt[tag]) continue;
        gesetzt[tag] = true;
        for (int k = 0; k < 4; ++k) {
            if (nurEnde && k != 1) continue;
            const plat::Value& v = rs.at(r, k + 1);
            const QDateTime dt = v.toDateTime();
            boxen[k][tag]->setText(dt.isValid() ? dt.time().toString(QStringLiteral("hh:mm")) : QString());
        }
    }
}

void frmSchuelerIn::txtSCH_LostFocus(int index) {
    if (index != 3) return;
    const QString klasse = txtSCH[3]->text();
    if (klasse.isEmpty()) return;
    if (!mdlAllgemein::Klassenname_Pruefen(klasse)) {
        KlasseOK = false;
        return;
    }
    KlasseOK = true;
    try {
        Datenbank_Oeffnen();
        Unterrichtszeiten_Einlesen(true);  // the morning end times; the other rows come with a loaded pupil
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(QStringLiteral("Die Unterrichtszeiten der Klasse konnten nicht gelesen werden."), e);
    }
}

void frmSchuelerIn::chkZUe_Click() {
    if (gProgrammStart) return;
    const int v = wert(chkZUe);
    if (v == 2) return;
    const bool an = v == 1;
    try {
        Datenbank_Oeffnen();
        gConn.execute(QStringLiteral("UPDATE Einstellungen SET Grösse = ? WHERE Feld = ?"),
                      {an ? 1 : 0, QStringLiteral("Ü-Zeitüberschneidung")});
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        datenbankFehler(
            QStringLiteral("Die Einstellung \"PRÜFEN\" der Zeitüberschneidungen konnte nicht gespeichert werden."), e);
    }
    gZeitUeberschneidungPruefen = an;
    for (int d = 0; d < 5; ++d) {
        lblAmpel[d]->setVisible(an);
        chkUe_Nein[d]->setEnabled(an);
    }
    timerIntervall(an ? 500 : 0);
}
