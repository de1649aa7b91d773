#include "units/frmME_LZ_AG.h"

#include "platform/database.h"
#include "platform/focusmark.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/typedlist.h"
#include "platform/valuetext.h"
#include "shell/globals.h"
#include "shell/mdlAllgemein.h"
#include "shell/mdlFehler.h"
#include "shell/mdlSortierenListView.h"
#include "shell/uhrzeit.h"
#include "shell/wochentage.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

using mdlAllgemein::Datenbank_Oeffnen;
using mdlAllgemein::Datenbank_Schliessen;
using mdlEinheiten::Gruppe;

const QString kTitelPruefung = QStringLiteral("Überprüfung Eingabe");
const QString kFehlerLesen = QStringLiteral("Fehler beim Lesen der Daten aus der Datenbank!");

struct Modus {
    const char16_t* tag;
    Gruppe gruppe;
    int art;  // 0 Neu, 1 Korrektur, 2 Löschen
};
const Modus kModi[] = {
    {u"MensaNeu", Gruppe::Mensa, 0},
    {u"MensaKorrektur", Gruppe::Mensa, 1},
    {u"MensaLöschen", Gruppe::Mensa, 2},
    {u"LernzeitNeu", Gruppe::Lernzeit, 0},
    {u"LernzeitKorrektur", Gruppe::Lernzeit, 1},
    {u"LernzeitLöschen", Gruppe::Lernzeit, 2},
    {u"ArbeitsgruppeNeu", Gruppe::Arbeitsgruppe, 0},
    {u"ArbeitsgruppeKorrektur", Gruppe::Arbeitsgruppe, 1},
    {u"ArbeitsgruppeLöschen", Gruppe::Arbeitsgruppe, 2},
};

const Modus* modusVon(const QString& tag) {
    for (const Modus& m : kModi)
        if (tag == QString::fromUtf16(m.tag)) return &m;
    return nullptr;
}

void platz(QWidget* w, int left, int top, int width, int height) { plat::placeTwips(w, left, top, width, height); }

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
              bool rechts) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    platz(l, left, top, width, height);
    return l;
}

// The two small picture buttons under the weekday list: all days ticked, or none.
QPixmap auswahlBild(bool alle) {
    const int s = plat::twips(270);
    QPixmap p(s, s);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(80, 80, 80), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(1.5, 1.5, s - 3, s - 3));
    if (alle) {
        g.setPen(QPen(QColor(0, 128, 0), 2));
        g.drawLine(QPointF(s * 0.25, s * 0.5), QPointF(s * 0.45, s * 0.72));
        g.drawLine(QPointF(s * 0.45, s * 0.72), QPointF(s * 0.78, s * 0.28));
    }
    return p;
}

// The list headers per family: text, width in twips, centred.
struct Kopf {
    const char16_t* text;
    int breite;
    bool mitte;
};
const std::vector<Kopf>& koepfe(Gruppe g) {
    static const std::vector<Kopf> mensa = {{u"ID", 6, false},         {u"K_Name", 1000, false},
                                            {u"L_Name", 1600, false},  {u"Tag", 800, false},
                                            {u"Zeit_von", 1400, true}, {u"Zeit_bis", 1400, true},
                                            {u"Zeit", 1400, true},     {u"Unterrichtseinheit", 1500, true}};
    static const std::vector<Kopf> lernzeit = {{u"ID", 6, false},         {u"K_Name", 1000, false},
                                               {u"L_Name", 1600, false},  {u"Tag", 800, false},
                                               {u"Zeit_von", 1400, true}, {u"Zeit_bis", 1400, true},
                                               {u"Zeit", 1400, true},     {u"Unterrichtseinheit", 1400, true}};
    static const std::vector<Kopf> ag = {{u"ID", 6, false},
                                         {u"K_Name", 1000, false},
                                         {u"L_Name", 1600, false},
                                         {u"Tag", 800, false},
                                         {u"Zeit_von", 1400, true},
                                         {u"Zeit_bis", 1400, true},
                                         {u"Zeit", 1400, true},
                                         {u"Betreuer/in", 1400, false},
                                         {u"Ort", 1400, false},
                                         {u"Anmerkung", 2000, false},
                                         {u"Unterrichtseinheit", 1400, false}};
    switch (g) {
    case Gruppe::Mensa: return mensa;
    case Gruppe::Lernzeit: return lernzeit;
    case Gruppe::Arbeitsgruppe: break;
    }
    return ag;
}

}  // namespace

// =====================================================================================================
// Building the window
// =====================================================================================================

frmME_LZ_AG::frmME_LZ_AG() {
    setObjectName(QStringLiteral("frmME_LZ_AG"));
    aufbauen();
}

frmME_LZ_AG::~frmME_LZ_AG() = default;

void frmME_LZ_AG::aufbauen() {
    resize(plat::twips(9975), plat::twips(6570));
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }

    lvwME_LZ_AG = new plat::ListView(this);
    lvwME_LZ_AG->setObjectName(QStringLiteral("lvwME_LZ_AG"));
    platz(lvwME_LZ_AG, 240, 240, 9495, 2295);
    QFont listenSchrift(QStringLiteral("Arial"));
    listenSchrift.setPointSizeF(9);
    lvwME_LZ_AG->setFont(listenSchrift);
    lvwME_LZ_AG->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwME_LZ_AG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwME_LZ_AG->setRootIsDecorated(false);
    lvwME_LZ_AG->setAllColumnsShowFocus(true);
    connect(lvwME_LZ_AG, &plat::ListView::itemClicked1, this, [this](int i) { lvwME_LZ_AG_ItemClick(i); });
    connect(lvwME_LZ_AG, &plat::ListView::columnClicked, this, [this](int c) { lvwME_LZ_AG_ColumnClick(c); });

    frmMensa = new QFrame(this);
    frmMensa->setObjectName(QStringLiteral("frmMensa"));
    frmMensa->setFrameShape(QFrame::Box);
    frmMensa->setFrameShadow(QFrame::Sunken);
    platz(frmMensa, 240, 2640, 9495, 2895);

    QFont feldSchrift = font();
    feldSchrift.setPointSizeF(9.75);

    // The fields, their labels (right-aligned) and positions in the frame. The labels of the right column all
    // end where the design's do, wide enough for their whole text.
    struct Feld {
        const char* label;
        const char16_t* text;
        int lx, ly, lb;
        int fx, fy, fb;
    };
    const Feld felder[7] = {
        {"lblFeld(0)", u"Kurz-Name:", 120, 360, 1095, 1440, 300, 1380},
        {"lblFeld(1)", u"Lang-Name:", 4200, 360, 2055, 6480, 360, 2415},
        {"lblFeld(2)", u"Tag:", 360, 1320, 855, 1440, 1260, 1095},
        {"lblFeld(3)", u"Zeit von:", 360, 840, 855, 1440, 780, 1095},
        {"lblFeld(4)", u"Zeit bis:", 4200, 840, 2055, 6480, 780, 1095},
        {"lblFeld(5)", u"BetreuerIn:", 4200, 1800, 2055, 6480, 1740, 2415},
        {"lblFeld(6)", u"Ort:", 4200, 2280, 2055, 6480, 2220, 2415},
    };
    for (int i = 0; i < 7; ++i) {
        const Feld& f = felder[i];
        lblFeld[i] = label(frmMensa, f.label, QString::fromUtf16(f.text), f.lx, f.ly, f.lb, 255, true);
        auto* t = new QLineEdit(frmMensa);
        t->setObjectName(QStringLiteral("txtME_LZ_AG(%1)").arg(i));
        t->setFont(feldSchrift);
        platz(t, f.fx, f.fy, f.fb, 375);
        t->installEventFilter(this);
        txtME_LZ_AG[i] = t;
    }
    // The short-name box shows six characters whole (one too many is seen as typed); its hint stands beside it.
    lblKurzName = label(frmMensa, "lblKurzName", QStringLiteral("max. 5-stellig"), 2940, 360, 1260, 255, false);
    lblZeitVon = label(frmMensa, "lblZeitVon", QStringLiteral("hh:mm"), 2640, 840, 1095, 255, false);
    lblZeitBis = label(frmMensa, "lblZeitBis", QStringLiteral("hh:mm"), 7680, 840, 1095, 255, false);
    lblTag = label(frmMensa, "lblTag", QStringLiteral("MO, DI usw."), 2640, 1320, 1095, 255, false);
    lblUE = label(frmMensa, "lblUE", QStringLiteral("Unterrichtseinheit:"), 4200, 1320, 2055, 255, true);

    cmbUE = new QComboBox(frmMensa);
    cmbUE->setObjectName(QStringLiteral("cmbUE"));
    cmbUE->setEditable(true);
    cmbUE->setInsertPolicy(QComboBox::NoInsert);
    cmbUE->setFont(feldSchrift);
    platz(cmbUE, 6480, 1260, 1695, 360);

    lstME_LZ_AG = new QListWidget(frmMensa);
    lstME_LZ_AG->setObjectName(QStringLiteral("lstME_LZ_AG"));
    lstME_LZ_AG->setSelectionMode(QAbstractItemView::MultiSelection);
    platz(lstME_LZ_AG, 1440, 1680, 1095, 735);

    imgAuswahlAlle = new QToolButton(frmMensa);
    imgAuswahlAlle->setObjectName(QStringLiteral("imgAuswahlAlle"));
    imgAuswahlAlle->setIcon(auswahlBild(true));
    imgAuswahlAlle->setToolTip(QStringLiteral("Alle Tage auswählen"));
    imgAuswahlAlle->setAutoRaise(true);
    platz(imgAuswahlAlle, 1440, 2500, 270, 270);
    connect(imgAuswahlAlle, &QToolButton::clicked, this, [this] { Tag_AlleAuswaehlen(); });
    imgAuswahlKeine = new QToolButton(frmMensa);
    imgAuswahlKeine->setObjectName(QStringLiteral("imgAuswahlKeine"));
    imgAuswahlKeine->setIcon(auswahlBild(false));
    imgAuswahlKeine->setToolTip(QStringLiteral("Keinen Tag auswählen"));
    imgAuswahlKeine->setAutoRaise(true);
    platz(imgAuswahlKeine, 2085, 2500, 270, 270);
    connect(imgAuswahlKeine, &QToolButton::clicked, this, [this] { Tag_KeineAuswaehlen(); });
    for (QToolButton* b : {imgAuswahlAlle, imgAuswahlKeine}) {
        b->setIconSize(QSize(plat::twips(270), plat::twips(270)));
        // the picture fills the button: a frame shows that Tab stopped on it
        plat::showFocusMark(b);
    }

    QFont knopfSchrift = font();
    knopfSchrift.setBold(true);
    cmdBeenden = new QPushButton(QStringLiteral("BEENDEN"), this);
    cmdBeenden->setObjectName(QStringLiteral("cmdBeenden"));
    cmdBeenden->setFont(knopfSchrift);
    platz(cmdBeenden, 480, 5760, 1815, 500);
    connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
    cmdOK = new QPushButton(QStringLiteral("O K"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(knopfSchrift);
    platz(cmdOK, 7680, 5760, 1815, 500);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Tab order as the window reads: the list, the fields row by row (the day field or, in its place, the weekday
    // list with its two picture buttons, left of the lesson unit, supervisor and place), BEENDEN, OK.
    QWidget* folge[] = {lvwME_LZ_AG, txtME_LZ_AG[0], txtME_LZ_AG[1],  txtME_LZ_AG[3], txtME_LZ_AG[4], txtME_LZ_AG[2],
                        lstME_LZ_AG, imgAuswahlAlle, imgAuswahlKeine, cmbUE,          txtME_LZ_AG[5], txtME_LZ_AG[6],
                        cmdBeenden,  cmdOK};
    for (size_t i = 1; i < std::size(folge); ++i) setTabOrder(folge[i - 1], folge[i]);

    lstME_LZ_AG_Fuellen();
    std::vector<QWidget*> eingaben(std::begin(txtME_LZ_AG), std::end(txtME_LZ_AG));
    eingaben.push_back(cmbUE);
    eingaben.push_back(lstME_LZ_AG);
    m_gesetzt.setControls(eingaben);
}

QColor frmME_LZ_AG::Hintergrund(const QWidget* w) { return w->palette().color(QPalette::Base); }

void frmME_LZ_AG::markieren(QWidget* w, bool fehler) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(fehler ? FarbeFehler : FarbeWeiss));
    w->setPalette(p);
}

bool frmME_LZ_AG::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* t = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, t, [t] { t->selectAll(); });
    return plat::Form::eventFilter(watched, event);
}

// =====================================================================================================
// Mode and layout
// =====================================================================================================

bool frmME_LZ_AG::istNeu() const {
    const Modus* m = modusVon(Tag);
    return m && m->art == 0;
}
bool frmME_LZ_AG::istKorrektur() const {
    const Modus* m = modusVon(Tag);
    return m && m->art == 1;
}
bool frmME_LZ_AG::istLoeschen() const {
    const Modus* m = modusVon(Tag);
    return m && m->art == 2;
}
Gruppe frmME_LZ_AG::gruppe() const {
    const Modus* m = modusVon(Tag);
    return m ? m->gruppe : Gruppe::Mensa;
}

void frmME_LZ_AG::lstME_LZ_AG_Fuellen() {
    lstME_LZ_AG->clear();
    lstME_LZ_AG->addItems(wochentage::Codes());
}

void frmME_LZ_AG::ME_LZ_AG_Format() {
    lstME_LZ_AG_Fuellen();
    const bool ag = gruppe() == Gruppe::Arbeitsgruppe;
    for (int i : {5, 6}) {
        txtME_LZ_AG[i]->setVisible(ag);
        lblFeld[i]->setVisible(ag);
    }
    const bool neu = istNeu();
    txtME_LZ_AG[2]->setVisible(!neu);
    lblTag->setVisible(!neu);
    lstME_LZ_AG->setVisible(neu);
    imgAuswahlAlle->setVisible(neu);
    imgAuswahlKeine->setVisible(neu);
    // In place of the day field, tall enough for the five days and clear of the two picture buttons.
    if (neu) platz(lstME_LZ_AG, 1440, 1260, 1095, 1215);
}

// =====================================================================================================
// Activation, list and fields
// =====================================================================================================

void frmME_LZ_AG::Form_Activate() {
    // Back in the window in the mode it was prepared for, with input not yet saved: everything stays as it is.
    if (Tag == m_vorbereitet && Eingaben_Ungespeichert()) return;
    ME_LZ_AG_Format();
    const bool neu = istNeu(), korrektur = istKorrektur();
    const bool ag = gruppe() == Gruppe::Arbeitsgruppe;
    cmdOK->setText(neu ? QStringLiteral("O K") : korrektur ? QStringLiteral("KORREKTUR") : QStringLiteral("LÖSCHEN"));
    // Fields 0 to 4 by mode; field 5, field 6, the lesson unit and the weekday list are never disabled.
    for (int i = 0; i <= 4; ++i) {
        bool an = true;
        if (korrektur)
            an = ag ? i >= 2 : i >= 3;
        else if (!neu)
            an = false;
        txtME_LZ_AG[i]->setEnabled(an);
    }
    txtME_LZ_AG[5]->setEnabled(true);

    ME_LZ_AG_EingabefelderLoeschen();
    try {
        Datenbank_Oeffnen();
        DatenEinlesen();
        DatenAnzeigen();
        Datenbank_Schliessen();
        Zeiten_Unterrichtseinheiten_Einlesen();
    } catch (const plat::DbError& e) {
        Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(kFehlerLesen, e, plat::mb::Exclamation);
    }
    cmbUE->setCurrentIndex(cmbUE->count() > 0 ? 0 : -1);
    m_gesetzt.keep();
    m_vorbereitet = Tag;
    if (txtME_LZ_AG[0]->isEnabled()) txtME_LZ_AG[0]->setFocus();
}

bool frmME_LZ_AG::Eingaben_Ungespeichert() const { return m_gesetzt.changed(); }

void frmME_LZ_AG::Eingaben_Aufgeben() { m_gesetzt.restore(); }

bool frmME_LZ_AG::QueryUnload(int unloadMode) {
    return unloadMode == 0 && !mdlAllgemein::Fenster_Eingaben_Verwerfen(this);
}

void frmME_LZ_AG::DatenEinlesen() {
    setCursor(Qt::WaitCursor);
    lvwME_LZ_AG->clearItems();
    try {
        Einheiten = mdlEinheiten::Einheiten_Einlesen(gruppe());
    } catch (...) {
        unsetCursor();
        throw;
    }
    unsetCursor();
}

void frmME_LZ_AG::DatenAnzeigen() {
    lvwME_LZ_AG->clearItems();
    lvwME_LZ_AG->clearColumnHeaders();
    const std::vector<Kopf>& k = koepfe(gruppe());
    for (const Kopf& kopf : k)
        lvwME_LZ_AG->addColumnHeader(QString::fromUtf16(kopf.text), kopf.breite,
                                     kopf.mitte ? Qt::AlignHCenter : Qt::AlignLeft);
    const int spalten = static_cast<int>(k.size());
    // A header is never cut: a column is at least as wide as its text (the hidden ID column stays narrow).
    const QFontMetrics fm(lvwME_LZ_AG->header()->font());
    for (int c = 1; c < spalten; ++c)
        lvwME_LZ_AG->setColumnWidth(
            c, std::max(lvwME_LZ_AG->columnWidth(c), fm.horizontalAdvance(lvwME_LZ_AG->columnHeaderText(c)) + 16));
    for (const mdlEinheiten::EinheitZeile& z : Einheiten) {
        const std::int64_t id = z[0].toLongLong();
        const int i = lvwME_LZ_AG->addItem(QStringLiteral("A") + plat::formatNumberPattern(id, QStringLiteral("00000")),
                                           plat::formatNumberPattern(id, QStringLiteral("0000")));
        for (int c = 1; c < spalten; ++c) lvwME_LZ_AG->setSubItem(i, c, z[static_cast<size_t>(c)]);
    }
}

void frmME_LZ_AG::Zeiten_Unterrichtseinheiten_Einlesen() {
    cmbUE->clear();
    cmbUE->addItem(QString());
    mdlAllgemein::UE_Zeiten_Einlesen();
    for (int i = 1; i <= gAnzahlUE_Zeiten && i < static_cast<int>(gUE_Zeiten.size()); ++i)
        cmbUE->addItem(gUE_Zeiten[static_cast<size_t>(i)]);
}

void frmME_LZ_AG::ME_LZ_AG_EingabefelderLoeschen() {
    for (QLineEdit* t : txtME_LZ_AG) {
        t->clear();
        markieren(t, false);
    }
    // The lesson unit is emptied with the other fields: a unit entered next would otherwise take it unseen.
    cmbUE->setCurrentIndex(cmbUE->count() > 0 ? 0 : -1);
    cmbUE->setEditText(QString());
    markieren(cmbUE, false);
    lstME_LZ_AG->clearSelection();
    m_gesetzt.keep();
}

void frmME_LZ_AG::ME_LZ_AG_FelderFuellen(const mdlEinheiten::EinheitFelder& f) {
    txtME_LZ_AG[0]->setText(f.kName);
    txtME_LZ_AG[1]->setText(f.lName);
    txtME_LZ_AG[2]->setText(f.tag);
    txtME_LZ_AG[3]->setText(f.von);
    txtME_LZ_AG[4]->setText(f.bis);
    cmbUE->setCurrentIndex(0);
    const int ue = f.ueZeit.isEmpty() ? -1 : cmbUE->findText(f.ueZeit, Qt::MatchExactly);
    if (ue >= 0) cmbUE->setCurrentIndex(ue);
    cmbUE->setEditText(cmbUE->itemText(cmbUE->currentIndex()));
    if (gruppe() == Gruppe::Arbeitsgruppe) {
        txtME_LZ_AG[5]->setText(f.betreuer);
        txtME_LZ_AG[6]->setText(f.ort);
    }
    // a long name shows from its start, not scrolled to its end
    for (QLineEdit* t : txtME_LZ_AG) t->setCursorPosition(0);
}

void frmME_LZ_AG::Tag_AlleAuswaehlen() {
    for (int i = 0; i < lstME_LZ_AG->count(); ++i) lstME_LZ_AG->item(i)->setSelected(true);
}

void frmME_LZ_AG::Tag_KeineAuswaehlen() {
    for (int i = 0; i < lstME_LZ_AG->count(); ++i) lstME_LZ_AG->item(i)->setSelected(false);
}

void frmME_LZ_AG::lvwME_LZ_AG_ItemClick(int index) {
    // The row's values would replace what was typed: asked first; Nein keeps the input and the row chosen before.
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) {
        gewaehlteZeileMarkieren();
        return;
    }
    ME_LZ_AG_EingabefelderLoeschen();
    if (index < 1 || index > lvwME_LZ_AG->itemCount()) return;
    // The row's ID stays in this window: gDatensatzID names the pupil whose lock other windows write.
    DatensatzID = lvwME_LZ_AG->itemText(index).toLongLong();
    try {
        Datenbank_Oeffnen();
        const auto f = mdlEinheiten::Einheit_Lesen(gruppe(), DatensatzID);
        EinheitGesehen = f.value_or(mdlEinheiten::EinheitFelder{});
        if (f) ME_LZ_AG_FelderFuellen(*f);
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(kFehlerLesen, e, plat::mb::Exclamation);
    }
    ZeitAlt = mdlEinheiten::Zeit_Text(txtME_LZ_AG[3]->text(), txtME_LZ_AG[4]->text());
    TagAlt = txtME_LZ_AG[2]->text();
    ZeitKNameAlt = mdlEinheiten::Slot_Text(ZeitAlt, txtME_LZ_AG[0]->text());
    m_gesetzt.keep();
}

void frmME_LZ_AG::gewaehlteZeileMarkieren() {
    const QString schluessel = QStringLiteral("A") + plat::formatNumberPattern(DatensatzID, QStringLiteral("00000"));
    lvwME_LZ_AG->selectIndex(DatensatzID > 0 ? lvwME_LZ_AG->indexOfKey(schluessel) : 0);
}

void frmME_LZ_AG::lvwME_LZ_AG_ColumnClick(int column) {
    const QString kopf = lvwME_LZ_AG->columnHeaderText(column);
    int art = -1;
    if (kopf == QLatin1String("ID") || kopf == QLatin1String("Zeit_von") || kopf == QLatin1String("Zeit_bis") ||
        kopf == QLatin1String("Zeit"))
        art = 1;
    else if (kopf == QLatin1String("K_Name") || kopf == QLatin1String("L_Name") || kopf == QLatin1String("Tag"))
        art = 0;
    if (art >= 0) SortiereListView(column, *lvwME_LZ_AG, art);
}

mdlEinheitenSchreiben::EinheitEingabe frmME_LZ_AG::Eingabe() const {
    mdlEinheitenSchreiben::EinheitEingabe e;
    e.kName = txtME_LZ_AG[0]->text();
    e.lName = txtME_LZ_AG[1]->text();
    e.tag = txtME_LZ_AG[2]->text();
    e.von = txtME_LZ_AG[3]->text();
    e.bis = txtME_LZ_AG[4]->text();
    e.betreuer = txtME_LZ_AG[5]->text();
    e.ort = txtME_LZ_AG[6]->text();
    e.ueZeit = cmbUE->currentText();
    for (int i = 0; i < lstME_LZ_AG->count() && i < 5; ++i)
        e.tage[static_cast<size_t>(i)] = lstME_LZ_AG->item(i)->isSelected();
    return e;
}

// =====================================================================================================
// OK and closing
// =====================================================================================================

void frmME_LZ_AG::cmdOK_Click() {
    // The click comes before the end of the typing that the focus change brings: a lesson unit typed is read as the
    // entry it names.
    if (!plat::endTyping(this)) return;
    EingabeFehler = false;
    Eingaben_ME_LZ_AG_ueberpruefen();
    if (EingabeFehler) return;
    if (istLoeschen()) {
        gMsgStil = QStringLiteral("36");
        gMsgText = QStringLiteral("Wollen Sie die Daten wirklich löschen?");
        gMsgTitel = QStringLiteral("vorhandene Zeiten löschen");
        mdlAllgemein::Meldung_Anzeigen();
        if (gMsgAntwort == plat::mb::No) return;
    }
    mdlEinheitenSchreiben::Ueberschreibungen erlaubt;
    if (!verlegenErlaubt(erlaubt, QString())) return;
    try {
        Datenbank_Oeffnen();
        auto ergebnis = schreiben(erlaubt);
        // Another workstation booked on the new day after the question: asked anew, nothing written yet.
        while (ergebnis == mdlEinheitenSchreiben::Ergebnis::BuchungenVeraendert) {
            Datenbank_Schliessen();
            if (!verlegenErlaubt(erlaubt, mdlEinheitenSchreiben::Hinweis_Buchungen_Veraendert(Eingabe().tag))) return;
            Datenbank_Oeffnen();
            ergebnis = schreiben(erlaubt);
        }
        // Written, or the chosen row changed elsewhere meanwhile: either way the list is read again and the
        // row must be chosen anew. A failed write keeps the input.
        if (ergebnis != mdlEinheitenSchreiben::Ergebnis::Fehler) {
            DatenEinlesen();
            DatenAnzeigen();
            ME_LZ_AG_EingabefelderLoeschen();
            auswahlVergessen();
        }
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(
            QStringLiteral("Fehler beim Zugriff auf die Datenbank!\nIhre Eingaben bleiben erhalten."), e,
            plat::mb::Exclamation);
    }
}

// A work group moved to another weekday replaces what its pupils hold there in the same slots: the user is
// told how many lose which booking and decides (No the default). True to go on; `erlaubt` then holds the
// bookings agreed to. The input stays either way.
bool frmME_LZ_AG::verlegenErlaubt(mdlEinheitenSchreiben::Ueberschreibungen& erlaubt, const QString& hinweis) {
    namespace s = mdlEinheitenSchreiben;
    erlaubt.clear();
    if (!istKorrektur() || gruppe() != Gruppe::Arbeitsgruppe) return true;
    const s::EinheitEingabe e = Eingabe();
    const s::GewaehlteEinheit u = gewaehlt();
    s::Ueberschreibungen v;
    try {
        Datenbank_Oeffnen();
        v = s::AG_Verlegung_Ueberschreibt(e, u);
        Datenbank_Schliessen();
    } catch (const plat::DbError& f) {
        Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(kFehlerLesen + QStringLiteral("\nIhre Eingaben bleiben erhalten."), f,
                                          plat::mb::Exclamation);
        return false;
    }
    if (v.empty()) return true;
    const int antwort = plat::MsgBox(hinweis + s::Frage_Buchungen_Ueberschreiben(e, u, v),
                                     plat::mb::YesNo + plat::mb::Question + plat::mb::DefaultButton2,
                                     s::Titel_Buchungen_Ueberschreiben());
    if (antwort != plat::mb::Yes) return false;
    erlaubt = v;
    return true;
}

mdlEinheitenSchreiben::GewaehlteEinheit frmME_LZ_AG::gewaehlt() const {
    return {DatensatzID, ZeitAlt, TagAlt, ZeitKNameAlt, EinheitGesehen};
}

mdlEinheitenSchreiben::Ergebnis frmME_LZ_AG::schreiben(const mdlEinheitenSchreiben::Ueberschreibungen& erlaubt) {
    namespace s = mdlEinheitenSchreiben;
    const s::EinheitEingabe e = Eingabe();
    const s::GewaehlteEinheit u = gewaehlt();
    const Gruppe g = gruppe();
    if (istNeu()) {
        const bool gut = g == Gruppe::Arbeitsgruppe ? s::AG_Daten_NEU(e) : s::ME_LZ_Daten_NEU(g, e);
        return gut ? s::Ergebnis::Geschrieben : s::Ergebnis::Fehler;
    }
    if (istKorrektur())
        return g == Gruppe::Arbeitsgruppe ? s::AG_Daten_KORREKTUR(e, u, erlaubt) : s::ME_LZ_Daten_KORREKTUR(g, e, u);
    if (istLoeschen())
        return g == Gruppe::Arbeitsgruppe ? s::AG_Daten_LOESCHEN(e, u) : s::ME_LZ_Daten_LOESCHEN(g, e, u);
    return s::Ergebnis::Fehler;
}

// After a write the values kept from the chosen row are out of date.
void frmME_LZ_AG::auswahlVergessen() {
    DatensatzID = 0;
    EinheitGesehen = {};
    ZeitAlt.clear();
    TagAlt.clear();
    ZeitKNameAlt.clear();
}

void frmME_LZ_AG::cmdBeenden_Click() {
    if (!mdlAllgemein::Fenster_Eingaben_Verwerfen(this)) return;
    hide();
}

// =====================================================================================================
// Input checks
// =====================================================================================================

void frmME_LZ_AG::pruefMeldung(const QString& text) {
    gMsgStil = QStringLiteral("0");
    gMsgTitel = kTitelPruefung;
    gMsgText = text;
    mdlAllgemein::Meldung_Anzeigen();
}

void frmME_LZ_AG::Eingaben_ME_LZ_AG_ueberpruefen() {
    if (Pflichtfelder_Ueberpruefen()) {
        pruefMeldung(QStringLiteral("Bitte die gekennzeichneten Felder füllen!"));
        return;
    }
    if (istNeu()) {
        if (lstME_LZ_AG->selectedItems().isEmpty()) {
            pruefMeldung(QStringLiteral("Es wurde kein Tag ausgewählt. Korrigieren Sie Ihre Eingabe"));
            EingabeFehler = true;
        }
        try {
            Datenbank_Oeffnen();
            Eintraege_Vorhanden_Ueberpruefen();
            Datenbank_Schliessen();
            if (EintragVorhanden) {
                pruefMeldung(QStringLiteral("Eintrag für folgende Tage ") + QStringLiteral("* ") + VorhandeneTage +
                             QStringLiteral(" *") + QStringLiteral(" bereits vorhanden. Überprüfen Sie Ihre Eingabe"));
                EingabeFehler = true;
            }
        } catch (const plat::DbError& e) {
            Datenbank_Schliessen();
            mdlFehler::Datenbankfehler_Melden(kFehlerLesen, e, plat::mb::Exclamation);
            EingabeFehler = true;
        }
    }
    auto pruefe = [this](int feld, bool gut) {
        markieren(txtME_LZ_AG[feld], !gut);
        if (!gut) EingabeFehler = true;
    };
    pruefe(0, KurzName_Laenge_Ueberpruefen(txtME_LZ_AG[0]->text()));
    // A new long name must fit the lists and reports whole; a stored one is never cut.
    if (istNeu() && txtME_LZ_AG[1]->text().size() > LangNameMaxLaenge) {
        pruefe(1, false);
        pruefMeldung(QStringLiteral("Der Lang-Name darf höchstens %1 Zeichen lang sein.").arg(LangNameMaxLaenge));
    }
    if (!istNeu()) {
        bool tagGut = Tag_Ueberpruefen(txtME_LZ_AG[2]->text());
        // A work group moves its pupils' bookings to the new day: only days with booking columns.
        if (istKorrektur() && gruppe() == Gruppe::Arbeitsgruppe)
            tagGut = tagGut && wochentage::IstCode(txtME_LZ_AG[2]->text());
        pruefe(2, tagGut);
    }
    // A time the user can change is named with its field; the mark alone would leave OK silent.
    std::vector<uhrzeit::Falsch> zeitFehler;
    for (int feld : {3, 4}) {
        const QString zeit = txtME_LZ_AG[feld]->text();
        const bool gut = Zeit_Ueberpruefen(zeit);
        pruefe(feld, gut);
        if (!gut && txtME_LZ_AG[feld]->isEnabled())
            zeitFehler.push_back({zeit, feld == 3 ? QStringLiteral("Zeit von") : QStringLiteral("Zeit bis")});
    }
    if (!zeitFehler.empty()) pruefMeldung(uhrzeit::Meldung(zeitFehler));
    Ende_Nach_Beginn_Ueberpruefen();
    // The lesson unit: an entry of its list or nothing. A text that names none is named with its field, as a
    // wrong time is, and stays for correcting.
    const QString ue = cmbUE->currentText();
    const bool ueGut = ue.isEmpty() || cmbUE->findText(ue, Qt::MatchExactly) >= 0;
    markieren(cmbUE, !ueGut);
    if (!ueGut) {
        EingabeFehler = true;
        pruefMeldung(Meldung_Unterrichtseinheit_Fehlt(ue));
    }
    if (istKorrektur() && !EingabeFehler) Slot_Frei_Ueberpruefen();
}

// Two units of one day with one slot text could no longer be told apart in their pupils' columns: a correction
// that would give the chosen unit another unit's slot is refused, and the fields it can change are marked.
void frmME_LZ_AG::Slot_Frei_Ueberpruefen() {
    std::optional<mdlEinheiten::EinheitAmTag> andere;
    try {
        Datenbank_Oeffnen();
        andere = mdlEinheitenSchreiben::Korrektur_Trifft_Andere_Einheit(gruppe(), Eingabe(), gewaehlt());
        Datenbank_Schliessen();
    } catch (const plat::DbError& e) {
        Datenbank_Schliessen();
        mdlFehler::Datenbankfehler_Melden(kFehlerLesen + QStringLiteral("\nIhre Eingaben bleiben erhalten."), e,
                                          plat::mb::Exclamation);
        EingabeFehler = true;
        return;
    }
    if (!andere) return;
    for (int feld : {2, 3, 4})
        if (txtME_LZ_AG[feld]->isEnabled()) markieren(txtME_LZ_AG[feld], true);
    mdlEinheitenSchreiben::Slot_Vorhanden_Melden(*andere);
    EingabeFehler = true;
}

// A unit ends after it begins. Only where the user can change the times (not when deleting, so that a unit
// stored the wrong way round can still go), and only when both are valid times: a wrong time is named above.
void frmME_LZ_AG::Ende_Nach_Beginn_Ueberpruefen() {
    if (!txtME_LZ_AG[3]->isEnabled() || !txtME_LZ_AG[4]->isEnabled()) return;
    const QString von = txtME_LZ_AG[3]->text(), bis = txtME_LZ_AG[4]->text();
    const auto beginn = mdlEinheiten::Zeit_Minuten(von);
    const auto ende = mdlEinheiten::Zeit_Minuten(bis);
    if (!beginn || !ende || *ende > *beginn) return;
    markieren(txtME_LZ_AG[3], true);
    markieren(txtME_LZ_AG[4], true);
    EingabeFehler = true;
    pruefMeldung(Meldung_Ende_Vor_Beginn(von, bis));
}

QString frmME_LZ_AG::Meldung_Ende_Vor_Beginn(const QString& von, const QString& bis) {
    return QStringLiteral(
               "Das Ende der Einheit muss nach ihrem Beginn liegen:\nim Feld „Zeit von“ steht %1, im Feld „Zeit "
               "bis“ %2.\nBitte korrigieren Sie Ihre Eingabe.")
        .arg(von, bis);
}

QString frmME_LZ_AG::Meldung_Unterrichtseinheit_Fehlt(const QString& ue) {
    return QStringLiteral(
               "Die Unterrichtseinheit „%1“ im Feld „Unterrichtseinheit“ steht nicht in der Liste.\nBitte wählen Sie "
               "eine Unterrichtseinheit aus der Liste aus oder lassen Sie das Feld leer.")
        .arg(ue);
}

bool frmME_LZ_AG::Pflichtfelder_Ueberpruefen() {
    bool leer = false;
    const std::vector<int> felder = istNeu() ? std::vector<int>{0, 1, 3, 4} : std::vector<int>{0, 1, 2, 3, 4};
    for (int i : felder) {
        const bool fehlt = txtME_LZ_AG[i]->text().isEmpty();
        markieren(txtME_LZ_AG[i], fehlt);
        if (fehlt) {
            leer = true;
            EingabeFehler = true;
        }
    }
    return leer;
}

void frmME_LZ_AG::Eintraege_Vorhanden_Ueberpruefen() {
    EintragVorhanden = false;
    VorhandeneTage.clear();
    if (!istNeu()) return;
    QStringList tage;
    for (QListWidgetItem* it : lstME_LZ_AG->selectedItems()) tage << it->text();
    // In list order, whatever order they were ticked in.
    QStringList geordnet;
    for (const QString& t : wochentage::Codes())
        if (tage.contains(t)) geordnet << t;
    const QString von = txtME_LZ_AG[3]->text(), bis = txtME_LZ_AG[4]->text();
    const QStringList gleich =
        mdlEinheiten::Vorhandene_Tage(gruppe(), txtME_LZ_AG[0]->text(), txtME_LZ_AG[1]->text(), von, bis, geordnet);
    // A day where a unit of another long name holds the slot text the new unit would get counts too: their
    // pupils could no longer be told apart.
    QStringList gefunden;
    const QString slot = mdlEinheiten::Slot_Text(von, bis, txtME_LZ_AG[0]->text());
    const bool zeiten = Zeit_Ueberpruefen(von) && Zeit_Ueberpruefen(bis);
    for (const QString& t : geordnet)
        if (gleich.contains(t) || (zeiten && mdlEinheiten::Andere_Einheit_Mit_Slot(gruppe(), t, slot, 0)))
            gefunden << t;
    EintragVorhanden = !gefunden.isEmpty();
    VorhandeneTage = gefunden.join(QStringLiteral(" + "));
}

bool frmME_LZ_AG::KurzName_Laenge_Ueberpruefen(const QString& text) { return text.size() < 6; }

bool frmME_LZ_AG::Tag_Ueberpruefen(const QString& tag) {
    static const QStringList tage{"MO", "DI", "MI", "DO", "FR", "SA", "SO"};
    return tage.contains(tag);
}

bool frmME_LZ_AG::Zeit_Ueberpruefen(const QString& text) { return mdlEinheiten::Zeit_Pruefen(text); }
